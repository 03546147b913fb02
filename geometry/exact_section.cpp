#include "geometry/exact_section.h"

#include <cmath>
#include <numbers>

#include "geometry/designation.h"
#include "geometry/section_records.h"

namespace geometry {
namespace {

constexpr std::int32_t kLastDesignation = 9999;

double quarticCoefficient(TrailingEdge trailingEdge) {
  return trailingEdge == TrailingEdge::kClosed ? 0.1036 : 0.1015;
}

inline MeanLinePoint meanLineAt(const ExactShape& shape, double x) {
  const double m = shape.maxCamber;
  const double p = shape.camberPosition;
  // Both parabolas in factored form: the forward one is exactly 0 at x = 0 and the aft one
  // exactly 0 at x = 1, which the expanded sums are not once rounded.
  if (p > 0.0 && x <= p) {
    const double k = m / (p * p);
    return {k * x * (2.0 * p - x), 2.0 * k * (p - x)};
  }
  const double k = m / ((1.0 - p) * (1.0 - p));
  return {k * (1.0 - x) * (1.0 + x - 2.0 * p), 2.0 * k * (p - x)};
}

inline double halfThicknessAt(const ExactShape& shape, double x) {
  // The closed law's coefficients sum to zero; rounding would leave a few 1e-17 at x = 1.
  if (shape.trailingEdge == TrailingEdge::kClosed && x == 1.0) return 0.0;
  const double a = quarticCoefficient(shape.trailingEdge);
  const double polynomial =
      0.2969 * std::sqrt(x) + x * (-0.1260 + x * (-0.3516 + x * (0.2843 - a * x)));
  return 5.0 * shape.thickness * polynomial;
}

inline StationPoints stationPointsAt(const ExactShape& shape, double x) {
  const MeanLinePoint mean = meanLineAt(shape, x);
  const double yt = halfThicknessAt(shape, x);
  // cos and sin of atan(slope), without the two trigonometric calls.
  const double cosTheta = 1.0 / std::sqrt(1.0 + mean.slope * mean.slope);
  const double sinTheta = mean.slope * cosTheta;
  return {{x - yt * sinTheta, mean.y + yt * cosTheta}, {x + yt * sinTheta, mean.y - yt * cosTheta}};
}

}  // namespace

bool decodeExactShape(std::int32_t designation, TrailingEdge trailingEdge, ExactShape& shape) {
  if (designation < 1 || designation > kLastDesignation) return false;
  SectionParameters parameters;
  decodeDesignation(designation, parameters);
  const std::int32_t thickness = 10 * parameters.thicknessTens + parameters.thicknessUnits;
  if (thickness <= 0) return false;
  // From the digits rather than the single-precision members: P / 10 is not exact in single.
  shape.maxCamber = parameters.camberDigit / 100.0;
  shape.camberPosition = parameters.positionDigit / 10.0;
  shape.thickness = thickness / 100.0;
  shape.trailingEdge = trailingEdge;
  return true;
}

MeanLinePoint meanLine(const ExactShape& shape, double x) { return meanLineAt(shape, x); }

double halfThickness(const ExactShape& shape, double x) { return halfThicknessAt(shape, x); }

StationPoints stationPoints(const ExactShape& shape, double x) { return stationPointsAt(shape, x); }

void placeStations(int pointsPerSurface, PointSpacing spacing, std::vector<double>& stations) {
  const auto count = static_cast<std::size_t>(pointsPerSurface);
  const double last = pointsPerSurface - 1;
  stations.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double fraction = static_cast<double>(i) / last;
    stations[i] = spacing == PointSpacing::kUniform
                      ? fraction
                      : 0.5 * (1.0 - std::cos(std::numbers::pi * fraction));
  }
  // cos(pi) is -1 exactly, but the ends are stated, not left to the library.
  stations.front() = 0.0;
  stations.back() = 1.0;
}

void computeExactSection(const ExactShape& shape, std::span<const double> stations, double chord,
                         ExactSection& section) {
  section.upper.resize(stations.size());
  section.lower.resize(stations.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const StationPoints points = stationPointsAt(shape, stations[i]);
    section.upper[i] = {points.upper.x * chord, points.upper.y * chord};
    section.lower[i] = {points.lower.x * chord, points.lower.y * chord};
  }
}

}  // namespace geometry
