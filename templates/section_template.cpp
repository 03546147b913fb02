#include "templates/section_template.h"

#include <cmath>
#include <string>

#include "geometry/designation.h"
#include "geometry/leading_edge_circle.h"
#include "geometry/section_records.h"

namespace templates {

bool templateChordFits(const TemplateChord& chord) {
  const double millimetres = drawingLength(chord) * millimetresPer(drawingUnitOf(chord.unit));
  return std::isfinite(millimetres) && millimetres > 0.0 && millimetres <= kLargestTemplateChord;
}

LengthUnit drawingUnitOf(ChordUnit unit) {
  return unit == ChordUnit::kInch ? LengthUnit::kInch : LengthUnit::kMillimetre;
}

double drawingLength(const TemplateChord& chord) {
  return chord.unit == ChordUnit::kCentimetre ? chord.length * 10.0 : chord.length;
}

void describeSection(std::int32_t designation, const geometry::ExactShape& shape,
                     std::span<const double> stations, const TemplateChord& chord, Paper paper,
                     TemplateDrawing& drawing) {
  const double length = drawingLength(chord);
  drawing.unit = drawingUnitOf(chord.unit);
  drawing.chord = length;
  drawing.paper = paper;

  geometry::ExactSection section;
  geometry::computeExactSection(shape, stations, length, section);
  drawing.outline.clear();
  for (auto point = section.upper.rbegin(); point != section.upper.rend(); ++point) {
    drawing.outline.push_back({point->x, point->y});
  }
  for (std::size_t i = 1; i < section.lower.size(); ++i) {
    drawing.outline.push_back({section.lower[i].x, section.lower[i].y});
  }
  const DrawingPoint first = drawing.outline.front();
  const DrawingPoint last = drawing.outline.back();
  if (drawing.outline.size() > 1 && first.x == last.x && first.y == last.y) {
    drawing.outline.pop_back();
  }
  drawing.meanLine.clear();
  for (const double x : stations) {
    drawing.meanLine.push_back({x * length, geometry::meanLine(shape, x).y * length});
  }

  // The program's own figures, in percent of chord, as its report prints them.
  geometry::SectionParameters parameters;
  geometry::decodeDesignation(designation, parameters);
  const std::int32_t thicknessNumber = 10 * parameters.thicknessTens + parameters.thicknessUnits;
  parameters.leadingEdgeRadius = geometry::leadingEdgeRadius(thicknessNumber);
  parameters.leadingEdgeSlope =
      geometry::leadingEdgeSlope(parameters.maxCamber, parameters.camberPosition);
  geometry::CircleCentre centre;
  geometry::leadingEdgeCentre(parameters.leadingEdgeRadius, parameters.leadingEdgeSlope, centre);
  const double perPercent = length / 100.0;
  drawing.circleCentre = {centre.circleCentreX * perPercent, centre.circleCentreY * perPercent};
  drawing.circleRadius = parameters.leadingEdgeRadius * perPercent;

  drawing.title.name = geometry::sectionName(designation);
  drawing.title.chord = chord.length;
  drawing.title.chordUnit = chord.unit;
  drawing.title.maxCamber = parameters.camberDigit;
  drawing.title.camberPosition = 10.0 * parameters.positionDigit;
  drawing.title.thickness = thicknessNumber;
  drawing.title.leadingEdgeRadius = parameters.leadingEdgeRadius;
}

}  // namespace templates
