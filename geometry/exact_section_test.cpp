#include "geometry/exact_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/section_designation.h"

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

// A surface written out the textbook way: the mean line, its slope and the half thickness of
// the published formulas, the point by atan, sin and cos (vertically where the slope is
// infinite). upper is +1 or -1.
struct TextbookSection {
  std::function<double(double)> camber;
  std::function<double(double)> slope;
  std::function<double(double)> thickness;
};

ExactPoint textbookPoint(const TextbookSection& section, double upper, double x) {
  const double yc = section.camber(x);
  const double yt = section.thickness(x);
  const double slope = section.slope(x);
  if (std::isinf(slope)) return {x, yc + upper * yt};
  const double theta = std::atan(slope);
  return {x - upper * yt * std::sin(theta), yc + upper * yt * std::cos(theta)};
}

// The four-digit mean line, expanded, and the four-digit thickness law with quartic a.
TextbookSection fourDigitTextbook(int m, int p, int t, double a) {
  const double mm = m / 100.0;
  const double pp = p / 10.0;
  const double tt = t / 100.0;
  TextbookSection section;
  section.camber = [mm, pp](double x) {
    if (pp > 0.0 && x <= pp) return mm / (pp * pp) * (2.0 * pp * x - x * x);
    return mm / ((1.0 - pp) * (1.0 - pp)) * ((1.0 - 2.0 * pp) + 2.0 * pp * x - x * x);
  };
  section.slope = [mm, pp](double x) {
    if (pp > 0.0 && x <= pp) return 2.0 * mm / (pp * pp) * (pp - x);
    return 2.0 * mm / ((1.0 - pp) * (1.0 - pp)) * (pp - x);
  };
  section.thickness = [tt, a](double x) {
    return 5.0 * tt *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
            a * x * x * x * x);
  };
  return section;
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
bool onTextbookSurface(const TextbookSection& section, double upper, ExactPoint point) {
  const auto at = [&](double x) { return textbookPoint(section, upper, x); };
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

// The mean lines and the modified law of the other families, from the published formulas and
// constants (r, k1, k2/k1 for a design lift coefficient of 0.3, d1 by position).
using Curve = std::function<double(double)>;

TextbookSection withThickness(Curve camber, Curve slope, Curve thickness) {
  return {std::move(camber), std::move(slope), std::move(thickness)};
}

Curve fourDigitThickness(double t, double a) {
  return [t, a](double x) {
    return 5.0 * t *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
            a * x * x * x * x);
  };
}

// Solves the n x n system a x = b by Gaussian elimination with partial pivoting.
template <std::size_t n>
std::array<double, n> solveLinear(std::array<std::array<double, n + 1>, n> rows) {
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t pivot = i;
    for (std::size_t r = i + 1; r < n; ++r) {
      if (std::fabs(rows[r][i]) > std::fabs(rows[pivot][i])) pivot = r;
    }
    std::swap(rows[i], rows[pivot]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == i) continue;
      const double f = rows[r][i] / rows[i][i];
      for (std::size_t c = i; c <= n; ++c) rows[r][c] -= f * rows[i][c];
    }
  }
  std::array<double, n> x{};
  for (std::size_t i = 0; i < n; ++i) x[i] = rows[i][n] / rows[i][i];
  return x;
}

// The modified law: r = 1.1019 (t I / 6)^2 gives a0 = sqrt(2 r); d0 = 0.01 t (0 closed), d1 by
// M; then the value t / 2 and slope 0 at m on both sides and equal curvature there.
Curve modifiedThickness(double t, int index, int position, bool closed) {
  const double slopes[] = {1.000, 1.170, 1.575, 2.325, 3.500};
  const double m = position / 10.0;
  const double a0 = std::sqrt(2.0 * 1.1019) * t * index / 6.0;
  const double d0 = closed ? 0.0 : 0.01 * t;
  const double d1 = slopes[position - 2] * t;
  const double u = 1.0 - m;
  const std::array<double, 2> d =
      solveLinear<2>({{{u * u, u * u * u, t / 2.0 - d0 - d1 * u}, {2.0 * u, 3.0 * u * u, -d1}}});
  const double curvature = 2.0 * d[0] + 6.0 * d[1] * u;
  const std::array<double, 3> a = solveLinear<3>({{
      {m, m * m, m * m * m, t / 2.0 - a0 * std::sqrt(m)},
      {1.0, 2.0 * m, 3.0 * m * m, -a0 / (2.0 * std::sqrt(m))},
      {0.0, 2.0, 6.0 * m, curvature + a0 / (4.0 * std::pow(m, 1.5))},
  }});
  return [=](double x) {
    if (x <= m) return a0 * std::sqrt(x) + a[0] * x + a[1] * x * x + a[2] * x * x * x;
    const double v = 1.0 - x;
    return d0 + d1 * v + d[0] * v * v + d[1] * v * v * v;
  };
}

struct FiveDigitConstants {
  double r;
  double k1;
  double k2OverK1;  // 0 for the lines that are not reflexed
};

// The five-digit line for design lift coefficient cli: k1 scaled by cli / 0.3.
std::pair<Curve, Curve> fiveDigitMeanLine(FiveDigitConstants line, double cli) {
  const double r = line.r;
  const double k1 = line.k1 * cli / 0.3;
  const double q = line.k2OverK1;
  if (q == 0.0) {
    return {[=](double x) {
              if (x <= r) return k1 / 6.0 * (x * x * x - 3.0 * r * x * x + r * r * (3.0 - r) * x);
              return k1 * r * r * r / 6.0 * (1.0 - x);
            },
            [=](double x) {
              if (x <= r) return k1 / 6.0 * (3.0 * x * x - 6.0 * r * x + r * r * (3.0 - r));
              return -k1 * r * r * r / 6.0;
            }};
  }
  const double tail = std::pow(1.0 - r, 3.0);
  return {[=](double x) {
            const double cube = std::pow(x - r, 3.0);
            if (x <= r) return k1 / 6.0 * (cube - q * tail * x - r * r * r * x + r * r * r);
            return k1 / 6.0 * (q * cube - q * tail * x - r * r * r * x + r * r * r);
          },
          [=](double x) {
            const double square = (x - r) * (x - r);
            if (x <= r) return k1 / 6.0 * (3.0 * square - q * tail - r * r * r);
            return k1 / 6.0 * (3.0 * q * square - q * tail - r * r * r);
          }};
}

// The a = 1 line: -cli / (4 pi) ((1 - x) ln(1 - x) + x ln x), slope cli / (4 pi) ln((1 - x) / x).
std::pair<Curve, Curve> uniformMeanLine(double cli) {
  const double k = cli / (4.0 * std::numbers::pi);
  return {[k](double x) {
            if (x <= 0.0 || x >= 1.0) return 0.0;
            return -k * ((1.0 - x) * std::log(1.0 - x) + x * std::log(x));
          },
          [k](double x) {
            if (k == 0.0) return 0.0;
            if (x <= 0.0) return std::numeric_limits<double>::infinity();
            if (x >= 1.0) return -std::numeric_limits<double>::infinity();
            return k * std::log((1.0 - x) / x);
          }};
}

TEST(ExactSection, EveryPointLiesOnTheSurfaceOfItsDefinition) {
  for (int m = 0; m <= 9; m += 3) {
    for (int p = 0; p <= 9; ++p) {
      for (const int t : {1, 12, 30, 99}) {
        for (const TrailingEdge edge : {TrailingEdge::kOpen, TrailingEdge::kClosed}) {
          const int designation = 1000 * m + 100 * p + t;
          const double a = edge == TrailingEdge::kOpen ? 0.1015 : 0.1036;
          const ExactSection section = sectionOf(designation, 41, PointSpacing::kCosine, edge);
          const TextbookSection textbook = fourDigitTextbook(m, p, t, a);
          for (std::size_t i = 0; i < section.upper.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << designation << (edge == TrailingEdge::kOpen ? " open" : " closed")
                         << ", point " << i);
            EXPECT_TRUE(onTextbookSurface(textbook, 1.0, section.upper[i]));
            EXPECT_TRUE(onTextbookSurface(textbook, -1.0, section.lower[i]));
          }
        }
      }
    }
  }
}

// The same for every other family: each designation's points against its textbook surface.
TEST(ExactSection, EveryFamilysPointsLieOnItsSurface) {
  const FiveDigitConstants l210{0.0580, 361.400, 0.0};
  const FiveDigitConstants l230{0.2025, 15.957, 0.0};
  const FiveDigitConstants l250{0.3910, 3.230, 0.0};
  const FiveDigitConstants l221{0.1300, 51.990, 0.000764};
  const FiveDigitConstants l231{0.2170, 15.793, 0.00677};
  const FiveDigitConstants l251{0.4410, 3.191, 0.1355};
  const struct {
    std::string_view text;
    std::pair<Curve, Curve> meanLine;
    bool modified;  // else the four-digit law
    double t;
    int index;
    int position;
  } cases[] = {
      {"0012-34", {[](double) { return 0.0; }, [](double) { return 0.0; }}, true, 0.12, 3, 4},
      {"6409-96",
       {fourDigitTextbook(6, 4, 9, 0.1015).camber, fourDigitTextbook(6, 4, 9, 0.1015).slope},
       true,
       0.09,
       9,
       6},
      {"2430-02",
       {fourDigitTextbook(2, 4, 30, 0.1015).camber, fourDigitTextbook(2, 4, 30, 0.1015).slope},
       true,
       0.30,
       0,
       2},
      {"21012", fiveDigitMeanLine(l210, 0.3), false, 0.12, 0, 0},
      {"23012", fiveDigitMeanLine(l230, 0.3), false, 0.12, 0, 0},
      {"93021", fiveDigitMeanLine(l230, 1.35), false, 0.21, 0, 0},
      {"25050", fiveDigitMeanLine(l250, 0.3), false, 0.50, 0, 0},
      {"22112", fiveDigitMeanLine(l221, 0.3), false, 0.12, 0, 0},
      {"23112", fiveDigitMeanLine(l231, 0.3), false, 0.12, 0, 0},
      {"45118", fiveDigitMeanLine(l251, 0.6), false, 0.18, 0, 0},
      {"23015-64", fiveDigitMeanLine(l230, 0.3), true, 0.15, 6, 4},
      {"23112-33", fiveDigitMeanLine(l231, 0.3), true, 0.12, 3, 3},
      {"16-012", uniformMeanLine(0.0), true, 0.12, 4, 5},
      {"16-212", uniformMeanLine(0.2), true, 0.12, 4, 5},
      {"16-909", uniformMeanLine(0.9), true, 0.09, 4, 5},
      {"16-530", uniformMeanLine(0.5), true, 0.30, 4, 5},
  };
  std::vector<double> stations;
  placeStations(41, PointSpacing::kCosine, stations);
  for (const auto& c : cases) {
    for (const TrailingEdge edge : {TrailingEdge::kOpen, TrailingEdge::kClosed}) {
      const bool closed = edge == TrailingEdge::kClosed;
      ExactShape shape;
      std::string why;
      ASSERT_TRUE(parseSection(c.text, edge, shape, why)) << why;
      ExactSection section;
      computeExactSection(shape, stations, 1.0, section);
      const TextbookSection textbook =
          withThickness(c.meanLine.first, c.meanLine.second,
                        c.modified ? modifiedThickness(c.t, c.index, c.position, closed)
                                   : fourDigitThickness(c.t, closed ? 0.1036 : 0.1015));
      for (std::size_t i = 0; i < section.upper.size(); ++i) {
        SCOPED_TRACE(testing::Message()
                     << c.text << (closed ? " closed" : " open") << ", point " << i);
        EXPECT_TRUE(onTextbookSurface(textbook, 1.0, section.upper[i]));
        EXPECT_TRUE(onTextbookSurface(textbook, -1.0, section.lower[i]));
      }
    }
  }
}

// The a = 1 line's slope is infinite at both ends, where the thickness is laid off vertically,
// as the published 16-series tables do: the trailing edge is (1, +-0.01 t), the leading edge
// (0, 0), and just inside the ends the lay-off is perpendicular again.
TEST(ExactSection, SixteenSeriesEndsAreLaidOffVertically) {
  ExactShape shape;
  std::string why;
  ASSERT_TRUE(parseSection("16-212", TrailingEdge::kOpen, shape, why));
  const StationPoints trailing = stationPoints(shape, 1.0);
  EXPECT_EQ(trailing.upper.x, 1.0);
  EXPECT_NEAR(trailing.upper.y, 0.0012, 1e-18);
  EXPECT_EQ(trailing.lower.x, 1.0);
  EXPECT_NEAR(trailing.lower.y, -0.0012, 1e-18);
  const StationPoints leading = stationPoints(shape, 0.0);
  for (const ExactPoint& point : {leading.upper, leading.lower}) {
    EXPECT_EQ(point.x, 0.0);
    EXPECT_EQ(point.y, 0.0);
  }
  EXPECT_EQ(meanLine(shape, 0.0).slope, std::numeric_limits<double>::infinity());
  EXPECT_EQ(meanLine(shape, 1.0).slope, -std::numeric_limits<double>::infinity());
  // At x = 0.99 the slope is 0.2 / (4 pi) ln(0.01 / 0.99) = -0.073131: the upper point lies
  // behind its station by yt sin(theta).
  const double slope = 0.2 / (4.0 * std::numbers::pi) * std::log(0.01 / 0.99);
  EXPECT_NEAR(meanLine(shape, 0.99).slope, slope, 1e-15);
  const StationPoints near = stationPoints(shape, 0.99);
  const double yt = halfThickness(shape, 0.99);
  EXPECT_NEAR(near.upper.x, 0.99 - yt * slope / std::sqrt(1.0 + slope * slope), 1e-15);
}

// NACA Report 824's table of the NACA 23012, as Theory of Wing Sections (Abbott and von
// Doenhoff, 1949) prints it too, percent of chord at stations of the surface's own x, laid out
// by hand as its cambered tables are: within 0.03 of the analytic section (the lower surface at
// 1.25 %, -1.23 for -1.2599).
TEST(ExactSection, MatchesReport824For23012) {
  const std::array<double, 17> upper = {2.67, 3.61, 4.91, 5.80, 6.43, 7.19, 7.50, 7.60, 7.55,
                                        7.14, 6.41, 5.47, 4.36, 3.08, 1.68, 0.92, 0.13};
  const std::array<double, 17> lower = {-1.23, -1.71, -2.26, -2.61, -2.92, -3.50,
                                        -3.97, -4.28, -4.46, -4.48, -4.17, -3.67,
                                        -3.00, -2.16, -1.23, -0.70, -0.13};
  ExactShape shape;
  std::string why;
  ASSERT_TRUE(parseSection("NACA 23012", TrailingEdge::kOpen, shape, why));
  std::vector<double> stations;
  placeStations(4001, PointSpacing::kCosine, stations);
  ExactSection section;
  computeExactSection(shape, stations, 1.0, section);
  for (std::size_t k = 0; k < upper.size(); ++k) {
    SCOPED_TRACE(testing::Message() << "at " << kReportStations[k] << " %");
    const double x = std::min(kReportStations[k] / 100.0, section.lower.back().x);
    EXPECT_NEAR(100.0 * ordinateAt(section.upper, x), upper[k], 0.03);
    EXPECT_NEAR(100.0 * ordinateAt(section.lower, x), lower[k], 0.03);
  }
  // The leading-edge radius 1.58 % and the slope of the radius through the end of the chord,
  // 0.305: the mean line's slope at the leading edge.
  EXPECT_NEAR(meanLine(shape, 0.0).slope, 0.305, 0.0005);
}

}  // namespace
}  // namespace geometry
