// A designation's template record: its exact section (the points the coordinate files hold)
// at the chord the user gave, its mean line at the same stations, the leading-edge circle of
// the program's own construction and the title block's figures.
#pragma once

#include <cstdint>
#include <span>

#include "geometry/exact_section.h"
#include "templates/template_drawing.h"

namespace templates {

// The chord a template is drawn at, in the unit the user gave it.
struct TemplateChord {
  double length = 100.0;
  ChordUnit unit = ChordUnit::kMillimetre;
};

// The longest chord a template is drawn at, millimetres: 10 m, far beyond any rib, and a sheet
// whose every coordinate the drawing library still holds exactly.
constexpr double kLargestTemplateChord = 10000.0;

// Whether a template can be drawn at chord: above 0, finite, at most kLargestTemplateChord.
bool templateChordFits(const TemplateChord& chord);

// The drawing unit of a chord (millimetres for mm and cm, inches for in), and its length in it.
LengthUnit drawingUnitOf(ChordUnit unit);
double drawingLength(const TemplateChord& chord);

// Fills drawing: the outline from the upper trailing edge round the leading edge to the lower
// trailing edge (a closed trailing edge's last point, the first again, left out), the mean line
// from leading to trailing edge, the circle of radius 110.19 t^2 % of chord centred one radius
// from the leading edge on the line of the leading-edge slope, the title figures and paper.
// Requires: decodeExactShape accepted designation into shape; stations from placeStations;
// chord.length > 0 and finite.
void describeSection(std::int32_t designation, const geometry::ExactShape& shape,
                     std::span<const double> stations, const TemplateChord& chord, Paper paper,
                     TemplateDrawing& drawing);

}  // namespace templates
