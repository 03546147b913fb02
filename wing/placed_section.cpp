#include "wing/placed_section.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wing {
namespace {

// The step of the outline's difference quotients: far above rounding (which leaves the
// curvature good to 1e-4 of itself), far below any bend.
constexpr double kTangentStep = 1e-6;
constexpr double kOutlineEnd = 2.0;

// The turn of the twist, its cosine and sine worked out once for the points it turns.
struct Turn {
  double c = 1.0;
  double s = 0.0;
};

Turn turnOf(const PlacedSection& section) {
  const double angle = section.twist * std::numbers::pi / 180.0;
  return {std::cos(angle), std::sin(angle)};
}

geometry::ExactPoint turned(const PlacedSection& section, const Turn& turn,
                            const geometry::ExactPoint& p) {
  const double dx = p.x + section.leadingEdge - section.pivot.x;
  const double dy = p.y - section.pivot.y;
  return {section.pivot.x + turn.c * dx - turn.s * dy, section.pivot.y + turn.s * dx + turn.c * dy};
}

}  // namespace

PlacedSection placeSection(const Panel& panel, const PanelStation& station,
                           const SectionSource* first, double firstChord,
                           const SectionSource* second, double secondChord) {
  PlacedSection placed;
  placed.terms = {ScaledSource{first, firstChord}, ScaledSource{second, secondChord}};
  for (const ScaledSource& term : placed.terms) {
    if (term.source != nullptr)
      placed.lastStation = std::min(placed.lastStation, term.source->lastStation);
  }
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
  const Turn turn = turnOf(section);
  return {turned(section, turn, sum.upper), turned(section, turn, sum.lower)};
}

geometry::ExactPoint placedChordPoint(const PlacedSection& section, double f) {
  double chord = 0.0;
  for (const ScaledSource& term : section.terms) {
    if (term.source != nullptr) chord += term.chord;
  }
  return turned(section, turnOf(section), {f * chord, 0.0});
}

double stationOf(const PlacedSection& section, double q) {
  return section.lastStation * (1.0 - q) * (1.0 - q);
}

double upperParameter(const PlacedSection& section, double f) {
  return std::max(1.0 - std::sqrt(f / section.lastStation), 0.0);
}

double lowerParameter(const PlacedSection& section, double f) {
  return std::min(1.0 + std::sqrt(f / section.lastStation), kOutlineEnd);
}

geometry::ExactPoint outlinePoint(const PlacedSection& section, double q) {
  const geometry::StationPoints points = placedStation(section, stationOf(section, q));
  return q < 1.0 ? points.upper : points.lower;
}

namespace {

// The derivatives at q of the parabola through three points of the outline a step apart,
// about q or, within a step of an end, next to it; and the point at q.
struct Stencil {
  geometry::ExactPoint first;
  geometry::ExactPoint second;
  geometry::ExactPoint at;
};

Stencil stencilAt(const PlacedSection& section, double q) {
  const double h = kTangentStep;
  const double middle = std::clamp(q, h, kOutlineEnd - h);
  const geometry::ExactPoint a = outlinePoint(section, middle - h);
  const geometry::ExactPoint b = outlinePoint(section, middle);
  const geometry::ExactPoint c = outlinePoint(section, middle + h);
  const double u = (q - middle) / h;
  Stencil stencil;
  stencil.second = {(a.x - 2.0 * b.x + c.x) / (h * h), (a.y - 2.0 * b.y + c.y) / (h * h)};
  stencil.first = {(c.x - a.x) / (2.0 * h) + u * h * stencil.second.x,
                   (c.y - a.y) / (2.0 * h) + u * h * stencil.second.y};
  stencil.at = q == middle ? b : outlinePoint(section, q);
  return stencil;
}

}  // namespace

OutlineFrame outlineFrame(const PlacedSection& section, double q) {
  const Stencil stencil = stencilAt(section, q);
  const double speed = std::hypot(stencil.first.x, stencil.first.y);
  OutlineFrame frame;
  frame.point = stencil.at;
  frame.direction = {stencil.first.x / speed, stencil.first.y / speed};
  frame.curvature = (stencil.first.x * stencil.second.y - stencil.first.y * stencil.second.x) /
                    (speed * speed * speed);
  return frame;
}

geometry::ExactPoint outlineTangent(const PlacedSection& section, double q) {
  return stencilAt(section, q).first;
}

}  // namespace wing
