// The program's own vector drawing: pages of layers holding polylines, circles and texts, the
// record every drawing is laid out into (section templates, rib sets, whatever comes next), and
// its one conversion into the module's plain C drawing (vector_drawing.h), which points into it.
// Positions have y up in the drawing's unit; stroke widths and text sizes are millimetres.
#pragma once

#include <string>
#include <vector>

#include "templates/vector_drawing.h"
#include "units/length.h"

namespace templates {

// The module's own point, so that a polyline's points cross the boundary as they are.
using DrawingPoint = ZephraPoint;

struct Box {
  double left = 0.0;
  double bottom = 0.0;
  double right = 0.0;
  double top = 0.0;
};

// Stroke widths, millimetres.
constexpr double kCutStroke = 0.2;
constexpr double kThinStroke = 0.1;
constexpr double kMeanLineStroke = 0.15;

struct Polyline {
  std::vector<DrawingPoint> points;
  bool closed = false;
  bool dashed = false;
  bool filled = false;  // a filled shape: closed, not stroked
  double width = kThinStroke;
};

// The straight line from (x1, y1) to (x2, y2), thin.
Polyline straightLine(double x1, double y1, double x2, double y2, bool dashed = false);

struct Circle {
  DrawingPoint centre{};
  double radius = 0.0;
  double width = kThinStroke;
};

enum class Anchor { kStart, kMiddle, kEnd };

struct Text {
  DrawingPoint at{};  // on the baseline
  std::string text;
  double size = 3.0;  // the em, millimetres
  Anchor anchor = Anchor::kStart;
  bool bold = false;
};

enum class LayerRole { kCut, kMark, kSheet };

struct Layer {
  std::string name;
  LayerRole role = LayerRole::kMark;
  bool clipped = false;  // shown only inside the page's window
  std::vector<Polyline> polylines;
  std::vector<Circle> circles;
  std::vector<Text> texts;
};

struct Page {
  Box box;  // the page, or a DXF drawing's extents
  Box window;
  std::vector<Layer> layers;
};

struct Drawing {
  units::Unit unit = units::Unit::kMillimetre;  // millimetres or inches
  std::string title;
  std::string creator;
  std::vector<Page> pages;
};

// The C records of a drawing, pointing into the drawing itself: valid while both live and the
// drawing is not changed.
struct VectorDrawing {
  ZephraDrawing drawing{};
  std::vector<ZephraPage> pages;
  std::vector<ZephraLayer> layers;
  std::vector<ZephraPolyline> polylines;
  std::vector<ZephraCircle> circles;
  std::vector<ZephraText> texts;
};

// Fills vector with drawing's C form. Reuses vector's storage.
void toVectorDrawing(const Drawing& drawing, VectorDrawing& vector);

}  // namespace templates
