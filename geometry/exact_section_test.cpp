#include "geometry/exact_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace geometry {
namespace {

ExactShape shapeOf(std::int32_t designation, TrailingEdge trailingEdge = TrailingEdge::kOpen) {
  ExactShape shape;
  EXPECT_TRUE(decodeExactShape(designation, trailingEdge, shape)) << designation;
  return shape;
}

ExactSection sectionOf(std::int32_t designation, int points, PointSpacing spacing,
                       TrailingEdge trailingEdge = TrailingEdge::kOpen, double chord = 1.0) {
  std::vector<double> stations;
  placeStations(points, spacing, stations);
  ExactSection section;
  computeExactSection(shapeOf(designation, trailingEdge), stations, chord, section);
  return section;
}

TEST(ExactShape, DecodesTheDigitsAsFractionsOfChord) {
  const ExactShape shape = shapeOf(2412);
  EXPECT_DOUBLE_EQ(shape.maxCamber, 0.02);
  EXPECT_DOUBLE_EQ(shape.camberPosition, 0.4);
  EXPECT_DOUBLE_EQ(shape.thickness, 0.12);
  EXPECT_DOUBLE_EQ(shapeOf(1).thickness, 0.01);
  EXPECT_DOUBLE_EQ(shapeOf(9999).camberPosition, 0.9);
}

TEST(ExactShape, RefusesSectionsWithoutThicknessAndNumbersOutOfRange) {
  for (const std::int32_t designation : {0, 2400, 100, 9900, -12, -2412, 10000, 12412}) {
    SCOPED_TRACE(designation);
    ExactShape shape;
    shape.thickness = 0.5;
    EXPECT_FALSE(decodeExactShape(designation, TrailingEdge::kOpen, shape));
    EXPECT_EQ(shape.thickness, 0.5);
  }
}

// Hand calculations: 2412 forward k = 0.02 / 0.16 = 0.125, aft k = 0.02 / 0.36; 2012 (p = 0)
// is 0.02 (1 - x^2) with slope -0.04 x.
TEST(ExactSection, MeanLineByHand) {
  const struct {
    std::int32_t designation;
    double x;
    double y;
    double slope;
  } cases[] = {
      {2412, 0.0, 0.0, 0.1},         {2412, 0.2, 0.125 * 0.2 * 0.6, 0.25 * 0.2},
      {2412, 0.4, 0.02, 0.0},        {2412, 0.7, 0.02 / 0.36 * 0.3 * 0.9, -0.04 / 0.36 * 0.3},
      {2412, 1.0, 0.0, -0.04 / 0.6}, {2012, 0.0, 0.02, 0.0},
      {2012, 0.5, 0.015, -0.02},     {2012, 1.0, 0.0, -0.04},
      {12, 0.3, 0.0, 0.0},           {412, 0.2, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.designation << " at x = " << c.x);
    const MeanLinePoint mean = meanLine(shapeOf(c.designation), c.x);
    EXPECT_NEAR(mean.y, c.y, 1e-15);
    EXPECT_NEAR(mean.slope, c.slope, 1e-15);
  }
}

// 5 t (0.2969 + ... - a) at x = 1 is 5 t 0.0021 open and 0 closed; at x = 0.3 for 12 %,
// 0.6 (0.16261883 - 0.0378 - 0.031644 + 0.0076761 - 0.00082215) = 0.06001727 (the 6.0017 %
// that the section tables give at station 300).
TEST(ExactSection, ThicknessLawAndItsTrailingEdge) {
  EXPECT_EQ(halfThickness(shapeOf(12), 0.0), 0.0);
  EXPECT_NEAR(halfThickness(shapeOf(12), 1.0), 0.00126, 1e-15);
  EXPECT_EQ(halfThickness(shapeOf(12, TrailingEdge::kClosed), 1.0), 0.0);
  EXPECT_NEAR(halfThickness(shapeOf(12), 0.3), 0.0600172664, 1e-10);
  EXPECT_NEAR(halfThickness(shapeOf(2421), 1.0), 0.0022050, 1e-15);
}

TEST(ExactSection, StationsOfBothSpacings) {
  std::vector<double> stations;
  placeStations(5, PointSpacing::kCosine, stations);
  // (1 - cos 45 deg) / 2 and (1 + cos 45 deg) / 2.
  const std::array<double, 5> cosine = {0.0, 0.1464466094067262, 0.5, 0.8535533905932738, 1.0};
  ASSERT_EQ(stations.size(), cosine.size());
  for (std::size_t i = 0; i < cosine.size(); ++i) EXPECT_NEAR(stations[i], cosine[i], 1e-15);
  EXPECT_EQ(stations.front(), 0.0);
  EXPECT_EQ(stations.back(), 1.0);

  placeStations(5, PointSpacing::kUniform, stations);
  EXPECT_EQ(stations, (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
  placeStations(kMaxSurfacePoints, PointSpacing::kCosine, stations);
  EXPECT_EQ(stations.size(), static_cast<std::size_t>(kMaxSurfacePoints));
  EXPECT_EQ(stations.back(), 1.0);
}

// The leading-edge point is (0, yc(0)) on both surfaces: on the chord, or at M for p = 0.
TEST(ExactSection, LeadingAndTrailingEdges) {
  const struct {
    std::int32_t designation;
    double leadingEdgeY;
  } cases[] = {{12, 0.0}, {2412, 0.0}, {9999, 0.0}, {2012, 0.02}, {9099, 0.09}, {412, 0.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation);
    for (const TrailingEdge edge : {TrailingEdge::kOpen, TrailingEdge::kClosed}) {
      const ExactSection section = sectionOf(c.designation, 81, PointSpacing::kCosine, edge);
      for (const std::vector<ExactPoint>* surface : {&section.upper, &section.lower}) {
        EXPECT_EQ(surface->front().x, 0.0);
        EXPECT_EQ(surface->front().y, c.leadingEdgeY);
      }
      if (edge == TrailingEdge::kClosed) {
        for (const ExactPoint& end : {section.upper.back(), section.lower.back()}) {
          EXPECT_EQ(end.x, 1.0);
          EXPECT_EQ(end.y, 0.0);
        }
      }
    }
  }
  // 2412 open: half-thickness 0.00126 along the normal of slope -1/15 at x = 1.
  const ExactSection open = sectionOf(2412, 81, PointSpacing::kCosine);
  const double normal = 1.0 / std::sqrt(1.0 + 1.0 / 225.0);
  EXPECT_NEAR(open.upper.back().x, 1.0 + 0.00126 * normal / 15.0, 1e-15);
  EXPECT_NEAR(open.upper.back().y, 0.00126 * normal, 1e-15);
  EXPECT_NEAR(open.lower.back().x, 1.0 - 0.00126 * normal / 15.0, 1e-15);
  EXPECT_NEAR(open.lower.back().y, -0.00126 * normal, 1e-15);
}

TEST(ExactSection, SymmetricSectionsMirrorExactly) {
  for (const std::int32_t designation : {1, 6, 12, 21, 99, 412, 915}) {
    SCOPED_TRACE(designation);
    std::vector<double> stations;
    placeStations(61, PointSpacing::kCosine, stations);
    ExactSection section;
    computeExactSection(shapeOf(designation), stations, 1.0, section);
    for (std::size_t i = 0; i < stations.size(); ++i) {
      EXPECT_EQ(section.upper[i].x, stations[i]);
      EXPECT_EQ(section.lower[i].x, stations[i]);
      EXPECT_EQ(section.lower[i].y, -section.upper[i].y);
      EXPECT_GE(section.upper[i].y, 0.0);
    }
  }
}

TEST(ExactSection, ChordMultipliesEveryCoordinate) {
  const ExactSection unit = sectionOf(4415, 41, PointSpacing::kCosine);
  const ExactSection scaled =
      sectionOf(4415, 41, PointSpacing::kCosine, TrailingEdge::kOpen, 250.0);
  for (std::size_t i = 0; i < unit.upper.size(); ++i) {
    EXPECT_DOUBLE_EQ(scaled.upper[i].x, 250.0 * unit.upper[i].x);
    EXPECT_DOUBLE_EQ(scaled.upper[i].y, 250.0 * unit.upper[i].y);
    EXPECT_DOUBLE_EQ(scaled.lower[i].x, 250.0 * unit.lower[i].x);
    EXPECT_DOUBLE_EQ(scaled.lower[i].y, 250.0 * unit.lower[i].y);
  }
}

// The ordinate of a surface at abscissa x, by linear interpolation between its points.
// Requires: the surface's abscissae increase and bracket x.
double ordinateAt(const std::vector<ExactPoint>& surface, double x) {
  std::size_t i = 1;
  while (i + 1 < surface.size() && surface[i].x < x) ++i;
  const ExactPoint& a = surface[i - 1];
  const ExactPoint& b = surface[i];
  return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

// Published ordinates, percent of chord, from NACA Report 824 (Abbott, von Doenhoff and
// Stivers, "Summary of Airfoil Data", 1945), the tables of the NACA 0012, 2412 and 4412
// sections: stations along the chord, upper and lower ordinates at those stations.
constexpr std::array<double, 17> kReportStations = {1.25, 2.5, 5,  7.5, 10, 15, 20, 25, 30,
                                                    40,   50,  60, 70,  80, 90, 95, 100};
struct PublishedSection {
  std::int32_t designation;
  std::array<double, 17> upper;
  std::array<double, 17> lower;
  double tolerance;  // percent of chord
};
// 0012 is tabulated to three decimals. The cambered tables are rounded to two and were laid
// out by hand: they stray from the analytic section by up to 0.018 (2412 lower at 60 %).
const PublishedSection kReport824[] = {
    {12,
     {1.894, 2.615, 3.555, 4.200, 4.683, 5.345, 5.737, 5.941, 6.002, 5.803, 5.294, 4.563, 3.664,
      2.623, 1.448, 0.807, 0.126},
     {-1.894, -2.615, -3.555, -4.200, -4.683, -5.345, -5.737, -5.941, -6.002, -5.803, -5.294,
      -4.563, -3.664, -2.623, -1.448, -0.807, -0.126},
     0.0006},
    {2412,
     {2.15, 2.99, 4.13, 4.96, 5.63, 6.61, 7.26, 7.67, 7.88, 7.80, 7.24, 6.36, 5.18, 3.75, 2.08,
      1.14, 0.13},
     {-1.65, -2.27, -3.01, -3.46, -3.75, -4.10, -4.23, -4.22, -4.12, -3.80, -3.34, -2.76, -2.14,
      -1.50, -0.82, -0.48, -0.13},
     0.02},
    {4412,
     {2.44, 3.39, 4.73, 5.76, 6.59, 7.89, 8.80, 9.41, 9.76, 9.80, 9.19, 8.14, 6.69, 4.89, 2.71,
      1.47, 0.13},
     {-1.43, -1.95, -2.49, -2.74, -2.86, -2.88, -2.74, -2.50, -2.26, -1.80, -1.40, -1.00, -0.65,
      -0.39, -0.22, -0.16, -0.13},
     0.02},
};

TEST(ExactSection, MatchesTheOrdinatesOfReport824) {
  for (const PublishedSection& published : kReport824) {
    const ExactSection section = sectionOf(published.designation, 4001, PointSpacing::kCosine);
    for (std::size_t k = 0; k < kReportStations.size(); ++k) {
      SCOPED_TRACE(testing::Message()
                   << published.designation << " at " << kReportStations[k] << " %");
      // The last station: the surfaces end a little before or after x = 1 when cambered.
      const double x = std::min(kReportStations[k] / 100.0, section.lower.back().x);
      EXPECT_NEAR(100.0 * ordinateAt(section.upper, x), published.upper[k], published.tolerance);
      EXPECT_NEAR(100.0 * ordinateAt(section.lower, x), published.lower[k], published.tolerance);
    }
  }
}

// The surface of the four-digit definition, written out the textbook way (expanded mean line,
// atan, sin and cos) for the property test below. upper is +1 or -1.
ExactPoint textbookSurface(int m, int p, int t, double a, double upper, double x) {
  const double mm = m / 100.0;
  const double pp = p / 10.0;
  const double tt = t / 100.0;
  double yc = 0.0;
  double slope = 0.0;
  if (pp > 0.0 && x <= pp) {
    yc = mm / (pp * pp) * (2.0 * pp * x - x * x);
    slope = 2.0 * mm / (pp * pp) * (pp - x);
  } else {
    yc = mm / ((1.0 - pp) * (1.0 - pp)) * ((1.0 - 2.0 * pp) + 2.0 * pp * x - x * x);
    slope = 2.0 * mm / ((1.0 - pp) * (1.0 - pp)) * (pp - x);
  }
  const double yt = 5.0 * tt *
                    (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                     a * x * x * x * x);
  const double theta = std::atan(slope);
  return {x - upper * yt * std::sin(theta), yc + upper * yt * std::cos(theta)};
}

// Newton's method for g(x) = 0 from x0, kept within [0, 1], with a central difference for the
// derivative (one-sided at the ends).
template <typename Function>
double solveByNewton(const Function& g, double x0) {
  double x = x0;
  for (int step = 0; step < 200; ++step) {
    const double value = g(x);
    if (value == 0.0) break;
    const double lo = std::max(x - 1e-7, 0.0);
    const double hi = std::min(x + 1e-7, 1.0);
    const double derivative = (g(hi) - g(lo)) / (hi - lo);
    if (derivative == 0.0) break;
    x = std::clamp(x - value / derivative, 0.0, 1.0);
  }
  return x;
}

// Whether (X, Y) lies on that surface. Every mean-line abscissa whose surface point has
// abscissa X is found by Newton's method, started from each sign change and each local
// minimum of |x(s) - X| on a fine scan, and must give Y to 1e-9. Where the surface turns
// back on itself (near the leading edge of thick cambered sections) x(s) is flat and y is the
// better-conditioned coordinate: there the solve is made in y and x is checked.
bool onTextbookSurface(int m, int p, int t, double a, double upper, ExactPoint point) {
  const auto at = [&](double x) { return textbookSurface(m, p, t, a, upper, x); };
  const auto gapX = [&](double x) { return at(x).x - point.x; };
  const auto gapY = [&](double x) { return at(x).y - point.y; };
  constexpr int kScan = 4000;
  std::vector<double> gaps(kScan + 1);
  for (std::size_t k = 0; k < gaps.size(); ++k) gaps[k] = gapX(static_cast<double>(k) / kScan);
  double bestError = INFINITY;
  for (int k = 0; k <= kScan; ++k) {
    const double here = std::fabs(gaps[k]);
    const bool signChange = k < kScan && gaps[k] * gaps[k + 1] <= 0.0;
    const bool localMinimum = (k == 0 || here <= std::fabs(gaps[k - 1])) &&
                              (k == kScan || here <= std::fabs(gaps[k + 1]));
    if (!signChange && !localMinimum) continue;
    const double s = solveByNewton(gapX, static_cast<double>(k) / kScan);
    const double h = 1e-6;
    const ExactPoint before = at(std::max(s - h, 0.0));
    const ExactPoint after = at(std::min(s + h, 1.0));
    double error = std::fabs(gapY(s));
    if (std::fabs(after.x - before.x) < std::fabs(after.y - before.y)) {
      error = std::fabs(gapX(solveByNewton(gapY, s)));
    }
    bestError = std::min(bestError, error);
  }
  return bestError < 1e-9;
}

TEST(ExactSection, EveryPointLiesOnTheSurfaceOfItsDefinition) {
  for (int m = 0; m <= 9; m += 3) {
    for (int p = 0; p <= 9; ++p) {
      for (const int t : {1, 12, 30, 99}) {
        for (const TrailingEdge edge : {TrailingEdge::kOpen, TrailingEdge::kClosed}) {
          const int designation = 1000 * m + 100 * p + t;
          const double a = edge == TrailingEdge::kOpen ? 0.1015 : 0.1036;
          const ExactSection section = sectionOf(designation, 41, PointSpacing::kCosine, edge);
          for (std::size_t i = 0; i < section.upper.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << designation << (edge == TrailingEdge::kOpen ? " open" : " closed")
                         << ", point " << i);
            EXPECT_TRUE(onTextbookSurface(m, p, t, a, 1.0, section.upper[i]));
            EXPECT_TRUE(onTextbookSurface(m, p, t, a, -1.0, section.lower[i]));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace geometry
