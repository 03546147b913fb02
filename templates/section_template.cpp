#include "templates/section_template.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "geometry/curve_sampling.h"
#include "geometry/leading_edge_circle.h"
#include "geometry/section_designation.h"
#include "geometry/section_families.h"
#include "geometry/section_properties.h"
#include "templates/template_text.h"

namespace templates {
namespace {

// The first pieces a stretch of curve between two stations is cut into, per unit of its
// parameter: enough that the halving in sampleCurve sees every bend.
constexpr double kPiecesPerUnit = 16.0;
// The station labels share the chord's tenths: as large as lets the widest fit in 80 % of one,
// between these sizes (the em, millimetres).
constexpr double kLargestStationSize = 2.5;
constexpr double kSmallestStationSize = 1.0;
// How far the ticks reach above and below the chord line, and the gap between the section and
// its station labels, millimetres.
constexpr double kTickReach = 1.0;
constexpr double kLabelGap = 3.0;

// Appends to line the curve from t0 to t1 within tolerance (its first point left out when line
// already ends there).
template <typename Curve>
void appendCurve(const Curve& curve, double t0, double t1, double tolerance,
                 std::vector<geometry::ExactPoint>& scratch, std::vector<DrawingPoint>& line) {
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(t1 - t0) * kPiecesPerUnit)));
  geometry::sampleCurve(curve, t0, t1, tolerance, scratch, pieces);
  for (std::size_t i = line.empty() ? 0 : 1; i < scratch.size(); ++i) {
    line.push_back({scratch[i].x, scratch[i].y});
  }
}

// The closed outline through every station's two points: the upper surface from the trailing
// edge to the leading edge, the lower back. Along each surface the parameter is sqrt(x), in
// which the leading edge's round nose is smooth.
Polyline outlineOf(const geometry::ExactShape& shape, std::span<const double> stations,
                   double length, double tolerance) {
  const auto surface = [&](bool upper) {
    return [&shape, length, upper](double u) {
      const geometry::StationPoints points = geometry::stationPoints(shape, u * u);
      const geometry::ExactPoint& point = upper ? points.upper : points.lower;
      return geometry::ExactPoint{point.x * length, point.y * length};
    };
  };
  Polyline outline;
  outline.closed = true;
  outline.width = kCutStroke;
  std::vector<geometry::ExactPoint> scratch;
  const auto upper = surface(true);
  const auto lower = surface(false);
  for (std::size_t i = stations.size() - 1; i > 0; --i) {
    appendCurve(upper, std::sqrt(stations[i]), std::sqrt(stations[i - 1]), tolerance, scratch,
                outline.points);
  }
  for (std::size_t i = 1; i < stations.size(); ++i) {
    appendCurve(lower, std::sqrt(stations[i - 1]), std::sqrt(stations[i]), tolerance, scratch,
                outline.points);
  }
  const DrawingPoint first = outline.points.front();
  const DrawingPoint last = outline.points.back();
  if (outline.points.size() > 1 && first.x == last.x && first.y == last.y) {
    outline.points.pop_back();
  }
  return outline;
}

Polyline meanLineOf(const geometry::ExactShape& shape, std::span<const double> stations,
                    double length, double tolerance) {
  const auto curve = [&shape, length](double x) {
    return geometry::ExactPoint{x * length, geometry::meanLine(shape, x).y * length};
  };
  Polyline mean;
  mean.dashed = true;
  mean.width = kMeanLineStroke;
  std::vector<geometry::ExactPoint> scratch;
  for (std::size_t i = 1; i < stations.size(); ++i) {
    appendCurve(curve, stations[i - 1], stations[i], tolerance, scratch, mean.points);
  }
  return mean;
}

}  // namespace

bool templateChordFits(const units::Length& chord) {
  const double millimetres = units::inMillimetres(chord);
  return std::isfinite(millimetres) && millimetres > 0.0 &&
         millimetres <= kLargestTemplateChordMillimetres;
}

void describeSection(const geometry::ExactShape& shape, std::span<const double> stations,
                     const units::Length& chord, Paper paper, const TextMetrics& metrics,
                     PartSet& set) {
  const units::Unit unit = units::drawingUnitOf(chord);
  const double length = units::convert(chord, unit);
  const double perMillimetre = 1.0 / units::millimetresPer(unit);
  const double tolerance = kCurveTolerance * perMillimetre;
  set.name = geometry::sectionName(shape);
  set.unit = unit;
  set.paper = paper;
  set.parts.assign(1, Part{});
  Part& part = set.parts.front();
  part.label = set.name;
  part.cuts.push_back(outlineOf(shape, stations, length, tolerance));

  const geometry::SectionCircle circle = geometry::sectionLeadingEdgeCircle(shape);
  const double reach = kTickReach * perMillimetre;
  double lowest = -reach;
  if (circle.radius > 0.0) {  // a sharp leading edge has none
    part.circles.push_back({{circle.centre.x * length, circle.centre.y * length},
                            circle.radius * length,
                            kThinStroke});
    lowest = std::min(lowest, (circle.centre.y - circle.radius) * length);
  }

  part.marks.push_back(straightLine(0.0, 0.0, length, 0.0));
  for (int tenth = 0; tenth <= 10; ++tenth) {
    const double x = length * tenth / 10.0;
    part.marks.push_back(straightLine(x, -reach, x, reach));
  }
  part.marks.push_back(meanLineOf(shape, stations, length, tolerance));

  // The station labels under everything else.
  for (const DrawingPoint& point : part.cuts.front().points) lowest = std::min(lowest, point.y);
  double widest = 0.0;
  for (int tenth = 0; tenth <= 10; ++tenth) {
    widest = std::max(widest, textWidth(metrics, stationLabel(tenth), 1.0));
  }
  const double tenthMillimetres = length / perMillimetre / 10.0;
  const double size =
      std::clamp(0.8 * tenthMillimetres / widest, kSmallestStationSize, kLargestStationSize);
  const double baseline = lowest - (kLabelGap + kAscent * size) * perMillimetre;
  for (int tenth = 0; tenth <= 10; ++tenth) {
    part.texts.push_back(
        {{length * tenth / 10.0, baseline}, stationLabel(tenth), size, Anchor::kMiddle});
  }

  // The figures in percent of chord: the camber found on the exact mean line, the radius the
  // circle's.
  const geometry::GreatestCamber camber = geometry::greatestCamber(shape);
  TitleBlock title;
  title.name = set.name;
  title.chord = units::withUnit(chord, units::Unit::kMillimetre);
  title.maxCamber = 100.0 * camber.camber;
  title.camberPosition = 100.0 * camber.position;
  title.thickness = shape.digits.thickness;
  title.leadingEdgeRadius = 100.0 * circle.radius;
  if (shape.digits.family != geometry::SectionFamily::kFourDigit) {
    title.family = std::string(geometry::familyName(shape.digits.family)) + ": " +
                   geometry::sectionParameters(shape);
  }
  set.titleLines = titleLines(title);
}

}  // namespace templates
