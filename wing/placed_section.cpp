#include "wing/placed_section.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wing {
namespace {

// The step of the outline's difference quotient: far above rounding, far below any bend.
constexpr double kTangentStep = 1e-6;
constexpr double kOutlineEnd = 2.0;

geometry::ExactPoint turned(const PlacedSection& section, const geometry::ExactPoint& p) {
  const double angle = section.twist * std::numbers::pi / 180.0;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double dx = p.x + section.leadingEdge - section.pivot.x;
  const double dy = p.y - section.pivot.y;
  return {section.pivot.x + c * dx - s * dy, section.pivot.y + s * dx + c * dy};
}

}  // namespace

PlacedSection placeSection(const Panel& panel, const PanelStation& station,
                           const SectionSource* first, double firstChord,
                           const SectionSource* second, double secondChord) {
  PlacedSection placed;
  placed.terms = {ScaledSource{first, firstChord}, ScaledSource{second, secondChord}};
  placed.leadingEdge = station.leadingEdge;
  placed.pivot = {station.leadingEdge + panel.twistAxis * station.chord, 0.0};
  placed.twist = station.twist;
  return placed;
}

geometry::StationPoints placedStation(const PlacedSection& section, double f) {
  geometry::StationPoints sum;
  for (const ScaledSource& term : section.terms) {
    if (term.source == nullptr) continue;
    const geometry::StationPoints points = sourceStation(*term.source, f);
    sum.upper.x += term.chord * points.upper.x;
    sum.upper.y += term.chord * points.upper.y;
    sum.lower.x += term.chord * points.lower.x;
    sum.lower.y += term.chord * points.lower.y;
  }
  return {turned(section, sum.upper), turned(section, sum.lower)};
}

geometry::ExactPoint placedChordPoint(const PlacedSection& section, double f) {
  double chord = 0.0;
  for (const ScaledSource& term : section.terms) {
    if (term.source != nullptr) chord += term.chord;
  }
  return turned(section, {f * chord, 0.0});
}

double stationOf(double q) { return (1.0 - q) * (1.0 - q); }
double upperParameter(double f) { return 1.0 - std::sqrt(f); }
double lowerParameter(double f) { return 1.0 + std::sqrt(f); }

geometry::ExactPoint outlinePoint(const PlacedSection& section, double q) {
  const geometry::StationPoints points = placedStation(section, stationOf(q));
  return q < 1.0 ? points.upper : points.lower;
}

geometry::ExactPoint outlineTangent(const PlacedSection& section, double q) {
  const double before = std::max(q - kTangentStep, 0.0);
  const double after = std::min(q + kTangentStep, kOutlineEnd);
  const geometry::ExactPoint a = outlinePoint(section, before);
  const geometry::ExactPoint b = outlinePoint(section, after);
  return {(b.x - a.x) / (after - before), (b.y - a.y) / (after - before)};
}

}  // namespace wing
