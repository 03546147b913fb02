#include "geometry/curve_sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace geometry {
namespace {

// A chord of a circle of radius r over the angle a departs from the arc by its sagitta,
// r (1 - cos(a / 2)); every piece must keep that within the tolerance, and the polyline must
// not be much denser than the fewest pieces that could (2 pi / a for the largest such a).
TEST(CurveSampling, FollowsACircleWithinTheTolerance) {
  struct Case {
    double radius;
    double tolerance;
  };
  for (const Case c : {Case{100.0, 0.02}, Case{1.0, 1e-6}, Case{5000.0, 0.02}}) {
    SCOPED_TRACE(c.radius);
    const auto circle = [&](double t) {
      return ExactPoint{c.radius * std::cos(2.0 * std::numbers::pi * t),
                        c.radius * std::sin(2.0 * std::numbers::pi * t)};
    };
    std::vector<ExactPoint> points;
    sampleCurve(circle, 0.0, 1.0, c.tolerance, points);
    ASSERT_GE(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points.front().x, c.radius);
    EXPECT_DOUBLE_EQ(points.back().x, c.radius);
    double worst = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const double angle =
          std::abs(std::atan2(points[i - 1].x * points[i].y - points[i - 1].y * points[i].x,
                              points[i - 1].x * points[i].x + points[i - 1].y * points[i].y));
      worst = std::max(worst, c.radius * (1.0 - std::cos(angle / 2.0)));
    }
    EXPECT_LE(worst, c.tolerance);
    const double fewest = 2.0 * std::numbers::pi / (2.0 * std::acos(1.0 - c.tolerance / c.radius));
    EXPECT_LE(static_cast<double>(points.size() - 1), 2.5 * fewest);
  }
}

// A straight line needs no more than its starting pieces, and a kink between two of them
// stays a vertex.
TEST(CurveSampling, KeepsStraightPiecesAndKinks) {
  std::vector<ExactPoint> points;
  sampleCurve([](double t) { return ExactPoint{t, 2.0 * t}; }, 0.0, 1.0, 1e-9, points, 4);
  EXPECT_EQ(points.size(), 5u);
  sampleCurve([](double t) { return ExactPoint{t, std::abs(t - 0.5)}; }, 0.0, 1.0, 1e-9, points, 2);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(points[1].x, 0.5);
  EXPECT_DOUBLE_EQ(points[1].y, 0.0);
}

}  // namespace
}  // namespace geometry
