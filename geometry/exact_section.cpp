#include "geometry/exact_section.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/designation.h"
#include "geometry/section_records.h"

namespace geometry {
namespace {

constexpr std::int32_t kLastDesignation = 9999;

double quarticCoefficient(TrailingEdge trailingEdge) {
  return trailingEdge == TrailingEdge::kClosed ? 0.1036 : 0.1015;
}

inline MeanLinePoint fourDigitMeanLine(const ExactShape& shape, double x) {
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

MeanLinePoint fiveDigitMeanLine(const ExactShape& shape, double x) {
  const double r = shape.junction;
  const double k = shape.k1 / 6.0;
  if (x <= r) {
    // x (x^2 - 3rx + r^2 (3 - r)): exactly 0 at the leading edge.
    return {k * x * (x * (x - 3.0 * r) + r * r * (3.0 - r)),
            k * (x * (3.0 * x - 6.0 * r) + r * r * (3.0 - r))};
  }
  const double r3 = r * r * r;
  return {k * r3 * (1.0 - x), -k * r3};
}

MeanLinePoint reflexedMeanLine(const ExactShape& shape, double x) {
  const double r = shape.junction;
  const double k = shape.k1 / 6.0;
  const double ratio = shape.k2OverK1;
  const double r3 = r * r * r;
  const double tail = (1.0 - r) * (1.0 - r) * (1.0 - r);
  const double d = x - r;
  if (x <= r) {
    // (x - r)^3 + r^3 is exactly 0 at x = 0, the linear terms too.
    return {k * ((d * d * d + r3) - x * (ratio * tail + r3)),
            k * (3.0 * d * d - (ratio * tail + r3))};
  }
  // ratio ((x - r)^3 - (1 - r)^3 x) + r^3 (1 - x): exactly 0 at x = 1, where d is 1 - r.
  return {k * (ratio * (d * d * d - tail * x) + r3 * (1.0 - x)),
          k * (3.0 * ratio * d * d - (ratio * tail + r3))};
}

MeanLinePoint uniformMeanLine(const ExactShape& shape, double x) {
  const double k = shape.designLift / (4.0 * std::numbers::pi);
  if (x <= 0.0 || x >= 1.0) {
    if (k == 0.0) return {0.0, 0.0};
    const double infinity = std::numeric_limits<double>::infinity();
    return {0.0, x <= 0.0 ? infinity : -infinity};
  }
  // ln(1 - x) by log1p: near the leading edge 1 - x would lose x's low digits.
  const double lnAft = std::log1p(-x);
  const double lnFore = std::log(x);
  return {-k * ((1.0 - x) * lnAft + x * lnFore), k * (lnAft - lnFore)};
}

inline MeanLinePoint meanLineAt(const ExactShape& shape, double x) {
  switch (shape.meanLineKind) {
    case MeanLineKind::kFourDigit:
      return fourDigitMeanLine(shape, x);
    case MeanLineKind::kFiveDigit:
      return fiveDigitMeanLine(shape, x);
    case MeanLineKind::kReflexed:
      return reflexedMeanLine(shape, x);
    case MeanLineKind::kUniform:
      return uniformMeanLine(shape, x);
  }
  return {};
}

inline double fourDigitHalfThickness(const ExactShape& shape, double x) {
  // The closed law's coefficients sum to zero; rounding would leave a few 1e-17 at x = 1.
  if (shape.trailingEdge == TrailingEdge::kClosed && x == 1.0) return 0.0;
  const double a = quarticCoefficient(shape.trailingEdge);
  const double polynomial =
      0.2969 * std::sqrt(x) + x * (-0.1260 + x * (-0.3516 + x * (0.2843 - a * x)));
  return 5.0 * shape.thickness * polynomial;
}

double modifiedHalfThickness(const ModifiedThickness& law, double x) {
  if (x <= law.position) {
    const std::array<double, 4>& a = law.forward;
    return a[0] * std::sqrt(x) + x * (a[1] + x * (a[2] + x * a[3]));
  }
  // In powers of 1 - x: exactly d0 at the trailing edge.
  const std::array<double, 4>& d = law.aft;
  const double u = 1.0 - x;
  return d[0] + u * (d[1] + u * (d[2] + u * d[3]));
}

inline double halfThicknessAt(const ExactShape& shape, double x) {
  if (shape.thicknessKind == ThicknessKind::kModified) {
    return modifiedHalfThickness(shape.modified, x);
  }
  return fourDigitHalfThickness(shape, x);
}

// The half thickness yt laid off perpendicular to the mean line at x.
inline StationPoints layOff(double x, const MeanLinePoint& mean, double yt) {
  // cos and sin of atan(slope), without the two trigonometric calls.
  const double cosTheta = 1.0 / std::sqrt(1.0 + mean.slope * mean.slope);
  const double sinTheta = mean.slope * cosTheta;
  return {{x - yt * sinTheta, mean.y + yt * cosTheta}, {x + yt * sinTheta, mean.y - yt * cosTheta}};
}

bool isFourDigit(const ExactShape& shape) {
  return shape.meanLineKind == MeanLineKind::kFourDigit &&
         shape.thicknessKind == ThicknessKind::kFourDigit;
}

// The four-digit sections' own path, as fast as it was before there were other families.
inline StationPoints fourDigitStationPoints(const ExactShape& shape, double x) {
  return layOff(x, fourDigitMeanLine(shape, x), fourDigitHalfThickness(shape, x));
}

StationPoints anyStationPoints(const ExactShape& shape, double x) {
  const MeanLinePoint mean = meanLineAt(shape, x);
  const double yt = halfThicknessAt(shape, x);
  if (std::isinf(mean.slope)) return {{x, mean.y + yt}, {x, mean.y - yt}};
  return layOff(x, mean, yt);
}

template <typename Points>
void computeWith(const Points& points, std::span<const double> stations, double chord,
                 ExactSection& section) {
  section.upper.resize(stations.size());
  section.lower.resize(stations.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const StationPoints at = points(stations[i]);
    section.upper[i] = {at.upper.x * chord, at.upper.y * chord};
    section.lower[i] = {at.lower.x * chord, at.lower.y * chord};
  }
}

}  // namespace

bool decodeExactShape(std::int32_t designation, TrailingEdge trailingEdge, ExactShape& shape) {
  if (designation < 1 || designation > kLastDesignation) return false;
  SectionParameters parameters;
  decodeDesignation(designation, parameters);
  const std::int32_t thickness = 10 * parameters.thicknessTens + parameters.thicknessUnits;
  if (thickness <= 0) return false;
  shape = ExactShape{};
  // From the digits rather than the single-precision members: P / 10 is not exact in single.
  shape.maxCamber = parameters.camberDigit / 100.0;
  shape.camberPosition = parameters.positionDigit / 10.0;
  shape.thickness = thickness / 100.0;
  shape.trailingEdge = trailingEdge;
  shape.digits.first = parameters.camberDigit;
  shape.digits.second = parameters.positionDigit;
  shape.digits.thickness = thickness;
  return true;
}

MeanLinePoint meanLine(const ExactShape& shape, double x) { return meanLineAt(shape, x); }

double halfThickness(const ExactShape& shape, double x) { return halfThicknessAt(shape, x); }

StationPoints stationPoints(const ExactShape& shape, double x) {
  return isFourDigit(shape) ? fourDigitStationPoints(shape, x) : anyStationPoints(shape, x);
}

double leadingEdgeRadiusOf(const ExactShape& shape) {
  const double a0 = shape.thicknessKind == ThicknessKind::kModified
                        ? shape.modified.forward[0]
                        : 5.0 * shape.thickness * 0.2969;
  return a0 * a0 / 2.0;
}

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
  if (isFourDigit(shape)) {
    computeWith([&shape](double x) { return fourDigitStationPoints(shape, x); }, stations, chord,
                section);
  } else {
    computeWith([&shape](double x) { return anyStationPoints(shape, x); }, stations, chord,
                section);
  }
}

}  // namespace geometry
