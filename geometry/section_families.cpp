#include "geometry/section_families.h"

#include <cmath>

namespace geometry {

std::optional<FiveDigitLine> findFiveDigitLine(int second, int reflexed) {
  const int digits = 200 + 10 * second + reflexed;
  for (const FiveDigitLine& line : kFiveDigitLines) {
    if (line.digits == digits) return line;
  }
  return std::nullopt;
}

void solveModifiedThickness(double thickness, int radiusIndex, int thicknessPosition,
                            TrailingEdge trailingEdge, ModifiedThickness& law) {
  const double t = thickness;
  const double m = thicknessPosition / 10.0;
  const double half = t / 2.0;
  const double scaledIndex = t * radiusIndex / 6.0;
  const double radius = 1.1019 * scaledIndex * scaledIndex;
  const double a0 = std::sqrt(2.0 * radius);
  const double d0 = trailingEdge == TrailingEdge::kClosed ? 0.0 : 0.01 * t;
  const double d1 = kModifiedTrailingSlopes[thicknessPosition - kFirstThicknessPosition] * t;

  // Aft, in u = 1 - x: d2 u^2 + d3 u^3 = t/2 - d0 - d1 u and 2 d2 u + 3 d3 u^2 = -d1 at u = 1 - m.
  const double u = 1.0 - m;
  const double rest = half - d0 - d1 * u;
  const double d3 = (-d1 * u - 2.0 * rest) / (u * u * u);
  const double d2 = (rest - d3 * u * u * u) / (u * u);
  const double curvature = 2.0 * d2 + 6.0 * d3 * u;

  // Forward, at x = m: a1 m + a2 m^2 + a3 m^3 = t/2 - a0 sqrt(m) (value),
  // a1 + 2 a2 m + 3 a3 m^2 = -a0 / (2 sqrt(m)) (slope zero),
  // 2 a2 + 6 a3 m = curvature + a0 / (4 m^1.5) (the aft curve's curvature).
  const double root = std::sqrt(m);
  const double value = half - a0 * root;
  const double slope = -a0 / (2.0 * root);
  const double bend = curvature + a0 / (4.0 * m * root);
  const double s = slope - value / m;  // a2 m + 2 a3 m^2
  const double a3 = (bend / 2.0 - s / m) / m;
  const double a2 = s / m - 2.0 * a3 * m;
  const double a1 = value / m - a2 * m - a3 * m * m;

  law.position = m;
  law.forward = {a0, a1, a2, a3};
  law.aft = {d0, d1, d2, d3};
}

void setFiveDigitMeanLine(const FiveDigitLine& line, int first, ExactShape& shape) {
  shape.meanLineKind = line.k2OverK1 > 0.0 ? MeanLineKind::kReflexed : MeanLineKind::kFiveDigit;
  shape.designLift = 3.0 * first / 20.0;
  shape.junction = line.junction;
  // 3 L / 20 over 0.3 is L / 2, which keeps the tabulated k1 exact for L = 2.
  shape.k1 = line.k1 * first / 2.0;
  shape.k2OverK1 = line.k2OverK1;
}

std::string_view familyName(SectionFamily family) {
  switch (family) {
    case SectionFamily::kFourDigit:
      return "four-digit";
    case SectionFamily::kFourDigitModified:
      return "four-digit modified";
    case SectionFamily::kFiveDigit:
      return "five-digit";
    case SectionFamily::kFiveDigitReflexed:
      return "five-digit reflexed";
    case SectionFamily::kFiveDigitModified:
      return "five-digit modified";
    case SectionFamily::kSixteenSeries:
      return "16-series";
  }
  return "";
}

}  // namespace geometry
