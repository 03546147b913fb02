#include "wing/request_checks.h"

#include <cmath>

#include "geometry/exact_section.h"

namespace wing {

std::string lengthText(const units::Length& length) {
  return units::formatLength(units::withUnit(length, units::Unit::kMillimetre));
}

bool checkLargest(const units::Length& length, double millimetres, const char* option,
                  std::string& message) {
  if (std::abs(millimetres) <= kLargestLength) return true;
  message =
      std::string(option) + " " + lengthText(length) + ": longer than the 100 m a length may be";
  return false;
}

bool readNonNegative(const units::Length& length, const char* option, double& millimetres,
                     std::string& message) {
  millimetres = units::inMillimetres(length);
  if (!(std::isfinite(millimetres) && millimetres >= 0.0)) {
    message = std::string(option) + " " + lengthText(length) + ": must not be negative";
    return false;
  }
  return checkLargest(length, millimetres, option, message);
}

bool checkPoints(const std::optional<int>& points, std::string& message) {
  if (!points ||
      (*points >= geometry::kMinSurfacePoints && *points <= geometry::kMaxSurfacePoints)) {
    return true;
  }
  message = "--points " + std::to_string(*points) + ": must be from " +
            std::to_string(geometry::kMinSurfacePoints) + " to " +
            std::to_string(geometry::kMaxSurfacePoints);
  return false;
}

}  // namespace wing
