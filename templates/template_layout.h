// Where each part of a PDF or SVG template goes, in millimetres on the template's own sheet
// (x to the right, y down, from its top left corner): the section with its chord line, ticks
// and circle, the station labels under it, the scale bar and its words, then the title block.
// The text widths come from the font the template is drawn with, measured by the caller.
#pragma once

#include <array>

#include "templates/template_drawing.h"
#include "templates/template_text.h"

namespace templates {

// Font sizes (the em), millimetres.
constexpr double kNameSize = 4.5;
constexpr double kTextSize = 3.0;
constexpr double kLargestStationSize = 2.5;
constexpr double kSmallestStationSize = 1.0;

// Stroke widths, millimetres.
constexpr double kOutlineStroke = 0.2;
constexpr double kThinStroke = 0.1;
constexpr double kMeanLineStroke = 0.15;

// How far the station ticks reach above and below the chord line, millimetres.
constexpr double kTickReach = 1.0;

// Widths of the texts at a font size of 1 (in ems): scale them by the size they are drawn at.
struct TextWidths {
  std::array<double, kTitleLineCount> title{};  // the name line in the bold face
  double scaleText = 0.0;
  std::array<double, 11> station{};  // "0 %" to "100 %"
};

struct TemplateLayout {
  double width = 0.0;  // the sheet, millimetres
  double height = 0.0;
  double scale = 1.0;    // millimetres per drawing unit
  double originX = 0.0;  // where the drawing's (0, 0), the leading edge, lies
  double originY = 0.0;
  double stationSize = kLargestStationSize;
  double stationBaseline = 0.0;
  double barLeft = 0.0;
  double barTop = 0.0;
  double barLength = 50.0;
  double barHeight = 2.0;
  int barSegments = 5;
  double barTextBaseline = 0.0;
  double titleLeft = 0.0;
  double titleTop = 0.0;
  double titleWidth = 0.0;
  double titleHeight = 0.0;
  double titleTextLeft = 0.0;
  std::array<double, kTitleLineCount> titleBaselines{};
};

// Lays the drawing out; every part lies inside [0, width] x [0, height].
// Requires: the drawing's lengths are finite, its chord above 0.
TemplateLayout layOutTemplate(const TemplateDrawing& drawing, const TextWidths& widths);

// The drawing point's place on the sheet, millimetres.
DrawingPoint onSheet(const TemplateLayout& layout, DrawingPoint point);

}  // namespace templates
