#include "geometry/leading_edge_circle.h"

#include <cmath>

#include "geometry/designation.h"

namespace geometry {

void leadingEdgeCentre(float radius, float slope, CircleCentre& centre) {
  const auto theta = static_cast<float>(std::atan(static_cast<double>(slope)));
  centre.circleCentreX = static_cast<float>(radius * std::cos(static_cast<double>(theta)));
  centre.circleCentreY = static_cast<float>(radius * std::sin(static_cast<double>(theta)));
}

void leadingEdgeCircle(float radius, const CircleCentre& centre, SectionTables& tables) {
  const double r = radius;
  const double xc = centre.circleCentreX;
  const double yc = centre.circleCentreY;
  tables.circleX[1] = static_cast<float>(xc - r);
  tables.circleUpper[1] = centre.circleCentreY;
  tables.circleLower[1] = centre.circleCentreY;
  const auto step = static_cast<float>(r * 2.0 / 1000.0);
  // The multiplier is i, not i - 1: points 1 and 2 lie two steps apart.
  for (int i = 2; i < kStationCount; ++i) {
    tables.circleX[i] = static_cast<float>(i * static_cast<double>(step) + tables.circleX[1]);
    const double d = tables.circleX[i] - xc;
    if (d * d == r * r) continue;
    const double h = std::sqrt(r * r - d * d);
    tables.circleUpper[i] = static_cast<float>(yc + h);
    tables.circleLower[i] = static_cast<float>(yc - h);
  }
  tables.circleX[kStationCount] = static_cast<float>(xc + r);
  tables.circleUpper[kStationCount] = centre.circleCentreY;
  tables.circleLower[kStationCount] = centre.circleCentreY;
}

SectionCircle sectionLeadingEdgeCircle(const ExactShape& shape) {
  const SectionDigits& digits = shape.digits;
  if (digits.family == SectionFamily::kFourDigit) {
    SectionParameters parameters;
    decodeDesignation(1000 * digits.first + 100 * digits.second + digits.thickness, parameters);
    const float radius = leadingEdgeRadius(digits.thickness);
    CircleCentre centre;
    leadingEdgeCentre(radius, leadingEdgeSlope(parameters.maxCamber, parameters.camberPosition),
                      centre);
    // Percent of chord to fractions.
    return {{centre.circleCentreX / 100.0, centre.circleCentreY / 100.0}, radius / 100.0};
  }
  const double radius = leadingEdgeRadiusOf(shape);
  const MeanLinePoint leadingEdge = meanLine(shape, 0.0);
  if (std::isinf(leadingEdge.slope)) return {{radius, leadingEdge.y}, radius};
  const double theta = std::atan(leadingEdge.slope);
  return {{radius * std::cos(theta), leadingEdge.y + radius * std::sin(theta)}, radius};
}

}  // namespace geometry
