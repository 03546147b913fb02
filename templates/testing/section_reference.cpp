#include "templates/testing/section_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace templates {
namespace {

// yc and its slope.
void meanLineAt(const ReferenceShape& shape, double x, double& yc, double& slope) {
  const double m = shape.camber;
  const double p = shape.position;
  if (m == 0.0) {
    yc = 0.0;
    slope = 0.0;
  } else if (p == 0.0) {
    yc = m * (1.0 - x * x);  // no position digit: the aft parabola from the leading edge
    slope = -2.0 * m * x;
  } else if (x <= p) {
    yc = m / (p * p) * (2.0 * p * x - x * x);
    slope = 2.0 * m / (p * p) * (p - x);
  } else {
    yc = m / ((1.0 - p) * (1.0 - p)) * ((1.0 - 2.0 * p) + 2.0 * p * x - x * x);
    slope = 2.0 * m / ((1.0 - p) * (1.0 - p)) * (p - x);
  }
}

double distanceAt(const ReferenceShape& shape, double s, double x, double y, bool upper) {
  const ReferencePoint point = surfacePoint(shape, s * s, upper);
  return std::hypot(point.x - x, point.y - y);
}

double distanceToSurface(const ReferenceShape& shape, double x, double y, bool upper) {
  // A coarse search near the point's own abscissa, then golden sections.
  const double guess = std::sqrt(std::clamp(x, 0.0, 1.0));
  double low = std::max(0.0, guess - 0.08);
  double high = std::min(1.0, guess + 0.08);
  constexpr int kSteps = 160;
  int best = 0;
  double bestDistance = distanceAt(shape, low, x, y, upper);
  for (int i = 1; i <= kSteps; ++i) {
    const double d = distanceAt(shape, low + (high - low) * i / kSteps, x, y, upper);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  const double step = (high - low) / kSteps;
  const double centre = low + step * best;
  low = std::max(0.0, centre - step);
  high = std::min(1.0, centre + step);
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 100 && high - low > 1e-17; ++i) {
    const double a = high - golden * (high - low);
    const double b = low + golden * (high - low);
    if (distanceAt(shape, a, x, y, upper) < distanceAt(shape, b, x, y, upper)) {
      high = b;
    } else {
      low = a;
    }
  }
  return std::min({bestDistance, distanceAt(shape, (low + high) / 2.0, x, y, upper)});
}

}  // namespace

ReferenceShape referenceShape(std::int32_t designation, bool closedEdge) {
  // The digits, each a whole number first: 2412 -> 2, 4, 12.
  const int camber = designation / 1000;
  const int position = designation / 100 % 10;
  const int thickness = designation % 100;
  return {camber / 100.0, position / 10.0, thickness / 100.0, closedEdge};
}

ReferencePoint surfacePoint(const ReferenceShape& shape, double x, bool upper) {
  const double a4 = shape.closedEdge ? 0.1036 : 0.1015;
  const double yt = 5.0 * shape.thickness *
                    (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                     a4 * x * x * x * x);
  double yc = 0.0;
  double slope = 0.0;
  meanLineAt(shape, x, yc, slope);
  const double theta = std::atan(slope);
  const double sign = upper ? 1.0 : -1.0;
  return {x - sign * yt * std::sin(theta), yc + sign * yt * std::cos(theta)};
}

double distanceToSection(const ReferenceShape& shape, double x, double y) {
  return std::min(distanceToSurface(shape, x, y, true), distanceToSurface(shape, x, y, false));
}

double largestDeviation(const ReferenceShape& shape, const std::vector<ReferencePoint>& line,
                        bool closed) {
  double worst = 0.0;
  const std::size_t pieces = closed ? line.size() : line.size() - 1;
  for (std::size_t i = 0; i < pieces; ++i) {
    const ReferencePoint& a = line[i];
    const ReferencePoint& b = line[(i + 1) % line.size()];
    for (int k = 0; k < 8; ++k) {
      const double t = k / 8.0;
      worst =
          std::max(worst, distanceToSection(shape, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
    }
  }
  return worst;
}

double distanceToPolyline(const std::vector<ReferencePoint>& line, double x, double y) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double ax = line[i - 1].x;
    const double ay = line[i - 1].y;
    const double dx = line[i].x - ax;
    const double dy = line[i].y - ay;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0.0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return best;
}

}  // namespace templates
