#include "geometry/designation.h"

namespace geometry {

void decodeDesignation(std::int32_t designation, SectionParameters& parameters) {
  // |designation / 1000.0| < 2^22 and the remainders stay below 1000 in magnitude, so every
  // truncation and product here is within the 32-bit range.
  const auto m = static_cast<std::int32_t>(designation / 1000.0);
  const auto p = static_cast<std::int32_t>((designation - 1000 * m) / 100.0);
  const std::int32_t r = designation - 1000 * m - 100 * p;
  parameters.camberDigit = m;
  parameters.positionDigit = p;
  parameters.thicknessTens = r / 10;
  parameters.thicknessUnits = r - 10 * parameters.thicknessTens;
  parameters.maxCamber = static_cast<float>(m);
  parameters.camberPosition = static_cast<float>(p / 10.0);
  parameters.thickness = static_cast<float>(r);
}

float leadingEdgeRadius(std::int32_t thicknessNumber) {
  const double t = thicknessNumber / 100.0;
  return static_cast<float>(static_cast<double>(110.19f) * (t * t));
}

float leadingEdgeSlope(float maxCamber, float camberPosition) {
  if (!(camberPosition > 0.0f)) return 0.0f;
  const double p = camberPosition;
  const auto bracket = static_cast<float>(maxCamber / (p * p) * p - 0.5 * 0.5);
  return static_cast<float>(bracket / 50.0);
}

std::string sectionName(std::int32_t designation) {
  std::string name = "NACA 0000";
  for (std::size_t i = name.size(); designation > 0 && i > 5; --i) {
    name[i - 1] = static_cast<char>('0' + designation % 10);
    designation /= 10;
  }
  return name;
}

}  // namespace geometry
