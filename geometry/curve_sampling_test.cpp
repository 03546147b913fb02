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

// Two curves traced at once, as the two faces of one cut are: a small circle and a large one
// on the same parameter. Each must stay within the tolerance of its own chords, so the pair
// is as dense as the large circle needs (the finer of the two), and every value handed on is
// the curve's own at the parameter handed with it, in increasing order.
TEST(CurveSampling, TracesTwoCurvesOnOneParameter) {
  struct Pair {
    ExactPoint small;
    ExactPoint large;
  };
  const auto circles = [](double t) {
    const double a = 2.0 * std::numbers::pi * t;
    return Pair{{2.0 * std::cos(a), 2.0 * std::sin(a)}, {50.0 * std::cos(a), 50.0 * std::sin(a)}};
  };
  const auto deviation = [](const Pair& p, const Pair& a, const Pair& b) {
    return std::max(distanceToSegment(p.small, a.small, b.small),
                    distanceToSegment(p.large, a.large, b.large));
  };
  constexpr double kTolerance = 0.001;
  std::vector<double> parameters;
  std::vector<Pair> values;
  sampleAdaptively(circles, deviation, 0.0, 1.0, kTolerance, 8, [&](double t, const Pair& p) {
    parameters.push_back(t);
    values.push_back(p);
  });
  ASSERT_GE(parameters.size(), 3u);
  EXPECT_EQ(parameters.front(), 0.0);
  EXPECT_EQ(parameters.back(), 1.0);
  for (std::size_t i = 1; i < parameters.size(); ++i) {
    ASSERT_LT(parameters[i - 1], parameters[i]);
    // The sagitta of each circle over the piece's angle.
    const double angle = 2.0 * std::numbers::pi * (parameters[i] - parameters[i - 1]);
    EXPECT_LE(50.0 * (1.0 - std::cos(angle / 2.0)), kTolerance);
    EXPECT_DOUBLE_EQ(values[i].large.x, circles(parameters[i]).large.x);
  }
  // The small circle alone needs about 5 times fewer pieces (sqrt(50 / 2)): the pair follows
  // the one that needs more.
  std::vector<ExactPoint> small;
  sampleCurve([&](double t) { return circles(t).small; }, 0.0, 1.0, kTolerance, small, 8);
  EXPECT_GT(parameters.size(), 3 * small.size());
}

}  // namespace
}  // namespace geometry
