#include "geometry/section_families.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "geometry/section_designation.h"
#include "geometry/section_testing.h"

namespace geometry {
namespace {

// The tabulated r, k1 and k2/k1 put each line's greatest camber where its second digit says,
// P / 20 of the chord: the mean line's slope changes sign there, within what the tables'
// rounding of r (three or four decimals) moves it, 3e-4.
TEST(SectionFamilies, EveryTabulatedLineHasItsCamberWhereItsDigitSays) {
  for (const FiveDigitLine& line : kFiveDigitLines) {
    SCOPED_TRACE(line.digits);
    const std::string text = std::to_string(line.digits) + "12";
    const ExactShape shape = parsedShape(text);
    EXPECT_DOUBLE_EQ(line.camberPosition, (line.digits / 10 % 10) / 20.0);
    EXPECT_GT(meanLine(shape, line.camberPosition - 3e-4).slope, 0.0);
    EXPECT_LT(meanLine(shape, line.camberPosition + 3e-4).slope, 0.0);
  }
}

// Hand calculations from the published formulas with the tabulated constants: the 230 line,
// k1 / 6 (x^3 - 3r x^2 + r^2 (3 - r) x) ahead of r = 0.2025 and k1 r^3 / 6 (1 - x) behind, with
// k1 = 15.957; the 231 line, the two cubics with r = 0.217, k1 = 15.793, k2/k1 = 0.00677.
// Tables in circulation recomputed with k1 = 15.967 for 230 lie above this line by up to
// 1.152e-5 of the chord (at the maximum camber); the last column is that difference, the
// definition being what is tested.
TEST(SectionFamilies, MeanLines230And231ByHand) {
  const struct {
    double x;
    double y230;
    double y231;
    double recomputedAbove;
  } cases[] = {
      {0.0125, 0.003566305871, 0.003942245613, 2.235e-06},
      {0.0500, 0.011547546922, 0.012864551045, 7.237e-06},
      {0.1000, 0.017011487595, 0.019135524591, 1.066e-05},
      {0.1500, 0.018386447017, 0.020787045636, 1.152e-05},
      {0.2000, 0.017667050189, 0.019793239181, 1.107e-05},
      {0.3000, 0.015458705276, 0.016271294202, 9.688e-06},
      {0.5000, 0.011041932340, 0.009574861620, 6.920e-06},
      {0.7000, 0.006625159404, 0.004088747703, 4.152e-06},
      {0.9000, 0.002208386468, 0.000668301331, 1.384e-06},
      {0.9500, 0.001104193234, 0.000236186489, 6.920e-07},
  };
  const ExactShape line230 = parsedShape("23012");
  const ExactShape line231 = parsedShape("23112");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_NEAR(meanLine(line230, c.x).y, c.y230, 1e-12);
    EXPECT_NEAR(meanLine(line231, c.x).y, c.y231, 1e-12);
    EXPECT_NEAR(meanLine(line230, c.x).y * 15.967 / 15.957 - meanLine(line230, c.x).y,
                c.recomputedAbove, 6e-9);
  }
  // Both lines end on the chord, exactly.
  for (const ExactShape* shape : {&line230, &line231}) {
    EXPECT_EQ(meanLine(*shape, 0.0).y, 0.0);
    EXPECT_EQ(meanLine(*shape, 1.0).y, 0.0);
  }
}

// The conditions the modified law is defined by, checked on halfThickness itself by
// differences, for every I and M, open and closed: value t / 2 and slope zero at M from both
// sides, the same curvature on both sides, the trailing-edge ordinate d0 (0.01 t, or 0) and
// slope -d1 as tabulated, the leading-edge radius y^2 / 2x -> 1.1019 (t I / 6)^2; and the law
// rises to M and falls behind it, never below zero.
TEST(SectionFamilies, ModifiedThicknessMeetsItsConditions) {
  const double t = 0.12;
  for (int index = 0; index <= 9; ++index) {
    for (int position = kFirstThicknessPosition; position <= kLastThicknessPosition; ++position) {
      for (const TrailingEdge edge : {TrailingEdge::kOpen, TrailingEdge::kClosed}) {
        std::string text = "0012-";
        text += static_cast<char>('0' + index);
        text += static_cast<char>('0' + position);
        SCOPED_TRACE(text + (edge == TrailingEdge::kOpen ? " open" : " closed"));
        const ExactShape shape = parsedShape(text, edge);
        const auto y = [&shape](double x) { return halfThickness(shape, x); };
        const double m = position / 10.0;
        EXPECT_NEAR(y(m), t / 2.0, 1e-16);
        const double h = 1e-7;
        EXPECT_NEAR((y(m) - y(m - h)) / h, 0.0, 1e-6);
        EXPECT_NEAR((y(m + h) - y(m)) / h, 0.0, 1e-6);
        // One-sided second differences of second order: 2 y0 - 5 y1 + 4 y2 - y3.
        const double k = 1e-3;
        const double behind =
            (2.0 * y(m) - 5.0 * y(m - k) + 4.0 * y(m - 2.0 * k) - y(m - 3.0 * k)) / (k * k);
        const double ahead =
            (2.0 * y(m) - 5.0 * y(m + k) + 4.0 * y(m + 2.0 * k) - y(m + 3.0 * k)) / (k * k);
        EXPECT_NEAR(behind, ahead, 1e-4);
        const double slopes[] = {1.000, 1.170, 1.575, 2.325, 3.500};
        EXPECT_EQ(y(1.0), edge == TrailingEdge::kOpen ? 0.01 * t : 0.0);
        EXPECT_NEAR((y(1.0 - h) - y(1.0)) / h, slopes[position - 2] * t, 1e-5);
        const double radius = 1.1019 * (t * index / 6.0) * (t * index / 6.0);
        EXPECT_NEAR(y(1e-12) * y(1e-12) / 2e-12, radius, 1e-4 * radius + 1e-12);
        double previous = 0.0;
        for (int i = 1; i <= 1000; ++i) {
          const double x = i / 1000.0;
          EXPECT_GE(y(x), 0.0);
          if (x <= m) {
            EXPECT_GT(y(x), previous) << "at " << x;
          } else if (x > m + 1e-9) {
            EXPECT_LT(y(x), previous) << "at " << x;
          }
          previous = y(x);
        }
      }
    }
  }
}

// Hand calculations of the modified law for t = 0.12 from its conditions, solved by Gaussian
// elimination: 0012-34 and 0012-64 (d1 = 1.575 t) and 16-012 (I = 4, M = 5, d1 = 2.325 t).
// Recomputed tables in circulation took d1 = 1.5672 t and 2.3292 t; the last column is such a
// table's ordinate, which differs from the definition by up to 8.32e-5 of the chord for M = 4
// (at x = 0.8) and 3.73e-5 for M = 5 (near x = 0.17). The definition is what is tested.
TEST(SectionFamilies, ModifiedOrdinatesByHand) {
  const struct {
    std::string_view text;
    double x;
    double y;
    double recomputed;
  } cases[] = {
      {"0012-34", 0.0125, 0.0113556729, 0.0113483527},
      {"0012-34", 0.1, 0.0365814055, 0.0365463055},
      {"0012-34", 0.3, 0.0580146145, 0.0580029145},
      {"0012-34", 0.6, 0.0531555556, 0.0531139556},
      {"0012-34", 0.8, 0.0332444444, 0.0331612444},
      {"0012-34", 0.95, 0.0102975694, 0.0102582444},
      {"0012-64", 0.0125, 0.0180814629, 0.0180741428},
      {"0012-64", 0.05, 0.0326705008, 0.0326466133},
      {"0012-64", 0.2, 0.0529694646, 0.0529382646},
      {"0012-64", 0.3, 0.0582792290, 0.0582675290},
      {"0012-64", 0.7, 0.0447750000, 0.0447048000},
      {"0012-64", 0.9, 0.0186805556, 0.0186155556},
      {"16-012", 0.0125, 0.0129181242, 0.0129241132},
      {"16-012", 0.1, 0.0345680168, 0.0346002728},
      {"16-012", 0.2, 0.0466353284, 0.0466716164},
      {"16-012", 0.4, 0.0585430286, 0.0585510926},
      {"16-012", 0.6, 0.0583488000, 0.0583568640},
      {"16-012", 0.8, 0.0419856000, 0.0420218880},
      {"16-012", 0.9, 0.0251712000, 0.0252034560},
      {"16-012", 0.95, 0.0141459000, 0.0141663120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " at " << c.x);
    const double y = halfThickness(parsedShape(c.text), c.x);
    EXPECT_NEAR(y, c.y, 1e-10);
    EXPECT_LE(std::fabs(y - c.recomputed), 8.33e-5);
  }
  // The coefficients themselves for 0012-64, by the same hand calculation.
  const ModifiedThickness& law = parsedShape("0012-64").modified;
  const double forward[] = {0.178142414938, -0.148127292894, 0.105212154824, -0.160159116118};
  const double aft[] = {0.0012, 0.189, -0.14, -0.0194444444444};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(law.forward[i], forward[i], 1e-12) << "a" << i;
    EXPECT_NEAR(law.aft[i], aft[i], 1e-12) << "d" << i;
  }
}

// Abbott and von Doenhoff, Theory of Wing Sections (1949), the appendices' tables, percent of
// the chord. The modified thickness of the NACA 0012-34 and 0012-64 at the tabulated stations:
// the tables agree with the definition at 0, 40 % (6.000) and the trailing edge (0.120), and
// elsewhere lie within 0.0055 % of it for 0012-34 (at 20 %: 5.093 against 5.0985) and 0.0072 %
// for 0012-64 (at 7.5 %: 3.813 against 3.8201), more than their rounding: they were not made
// from these constants. Their leading-edge radii, 0.391 and 1.582, lie 0.006 and 0.005 below
// the definition's 1.1019 (t I / 6)^2 (0.3967 and 1.5867). The definition is what
// ModifiedOrdinatesByHand holds the law to; here the tables bound it.
TEST(SectionFamilies, ModifiedThicknessAgainstThePublishedTables) {
  constexpr double kStations[] = {0,  1.25, 2.5, 5,  7.5, 10, 15, 20, 30,
                                  40, 50,   60,  70, 80,  90, 95, 100};
  const struct {
    std::string_view text;
    double ordinates[17];
    double apart;  // the largest difference, percent of chord
    double radius;
    double radiusApart;
  } tables[] = {
      {"0012-34",
       {0, 1.133, 1.680, 2.493, 3.133, 3.653, 4.493, 5.093, 5.800, 6.000, 5.827, 5.320, 4.480,
        3.320, 1.867, 1.027, 0.120},
       0.0055,
       0.391,
       0.006},
      {"0012-64",
       {0, 1.813, 2.453, 3.267, 3.813, 4.240, 4.867, 5.293, 5.827, 6.000, 5.827, 5.320, 4.480,
        3.320, 1.867, 1.027, 0.120},
       0.0072,
       1.582,
       0.005},
  };
  for (const auto& table : tables) {
    const ExactShape shape = parsedShape(table.text);
    for (std::size_t k = 0; k < std::size(kStations); ++k) {
      SCOPED_TRACE(testing::Message() << table.text << " at " << kStations[k] << " %");
      const double y = 100.0 * halfThickness(shape, kStations[k] / 100.0);
      const bool agrees = k == 0 || kStations[k] == 40 || kStations[k] == 100;
      EXPECT_NEAR(y, table.ordinates[k], agrees ? 0.0005 : table.apart);
    }
    EXPECT_NEAR(100.0 * shape.modified.forward[0] * shape.modified.forward[0] / 2.0, table.radius,
                table.radiusApart);
  }
}

// The same book's 230 mean line (cli = 0.3), ordinates to 0.001 % and slopes to 0.00001: the
// definition with the tabulated r = 0.2025 and k1 = 15.957 gives them within their rounding but
// at 15 % and 70 %, where the table lies 0.00064 below (1.838 for 1.83864) and 0.00052 below
// (0.662 for 0.66252): within 0.00065 of the chord's percent everywhere. The slope at the leading
// edge is k1 / 6 r^2 (3 - r) = 0.3050845; behind r it is -k1 r^3 / 6 = -0.0220839.
TEST(SectionFamilies, MeanLine230AgainstThePublishedTable) {
  const struct {
    double x;
    double y;
    double slope;
  } rows[] = {
      {0, 0, 0.30508},       {1.25, 0.357, 0.26594}, {2.5, 0.666, 0.22929}, {5.0, 1.155, 0.16347},
      {7.5, 1.492, 0.10762}, {10, 1.701, 0.06174},   {15, 1.838, -0.00009}, {20, 1.767, -0.02203},
      {25, 1.656, -0.02208}, {30, 1.546, -0.02208},  {40, 1.325, -0.02208}, {50, 1.104, -0.02208},
      {60, 0.883, -0.02208}, {70, 0.662, -0.02208},  {80, 0.442, -0.02208}, {90, 0.221, -0.02208},
      {95, 0.110, -0.02208}, {100, 0, -0.02208},
  };
  const ExactShape shape = parsedShape("NACA 23012");
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "at " << row.x << " %");
    const MeanLinePoint mean = meanLine(shape, row.x / 100.0);
    EXPECT_NEAR(100.0 * mean.y, row.y, 0.00065);
    EXPECT_NEAR(mean.slope, row.slope, 0.000005);
  }
}

// The same book's a = 1 mean line for cli = 1 (ideal angle 0, moment -0.250 about the quarter
// chord): -1 / (4 pi) ((1 - x) ln(1 - x) + x ln x), by hand 5.515890 % at mid-chord (the table:
// 5.515), 2.586928 % at 10 % and 90 % (2.585), 0.250502 % at 0.5 % with slope 0.421228
// (0.42120). The table lies within 0.00222 % of the closed form (at 35 % and 65 %: 5.150 for
// 5.15222) and its slopes within 0.000028 (at 0.5 %), more than its rounding: it was not made
// from the closed form.
TEST(SectionFamilies, UniformLoadMeanLineAgainstThePublishedTable) {
  ExactShape shape;
  shape.meanLineKind = MeanLineKind::kUniform;
  shape.designLift = 1.0;
  const struct {
    double x;
    double y;
    double slope;
  } rows[] = {
      {0.5, 0.250, 0.42120}, {0.75, 0.350, 0.38875}, {1.25, 0.535, 0.34770}, {2.5, 0.930, 0.29155},
      {5.0, 1.580, 0.23430}, {7.5, 2.120, 0.19995},  {10, 2.585, 0.17485},   {15, 3.365, 0.13805},
      {20, 3.980, 0.11030},  {25, 4.475, 0.08745},   {30, 4.860, 0.06745},   {35, 5.150, 0.04925},
      {40, 5.355, 0.03225},  {45, 5.475, 0.01595},   {50, 5.515, 0.00000},   {55, 5.475, -0.01595},
      {60, 5.355, -0.03225}, {65, 5.150, -0.04925},  {70, 4.860, -0.06745},  {75, 4.475, -0.08745},
      {80, 3.980, -0.11030}, {85, 3.365, -0.13805},  {90, 2.585, -0.17485},  {95, 1.580, -0.23430},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::Message() << "at " << row.x << " %");
    const MeanLinePoint mean = meanLine(shape, row.x / 100.0);
    EXPECT_NEAR(100.0 * mean.y, row.y, 0.00222);
    EXPECT_NEAR(mean.slope, row.slope, 0.000028);
  }
  const struct {
    double x;
    double y;
    double slope;
  } byHand[] = {
      {0.5, 5.515890004, 0.0},
      {0.1, 2.586928107, 0.174849576},
      {0.9, 2.586928107, -0.174849576},
      {0.005, 0.250502447, 0.421227814},
  };
  for (const auto& row : byHand) {
    SCOPED_TRACE(testing::Message() << "by hand at " << row.x);
    const MeanLinePoint mean = meanLine(shape, row.x);
    EXPECT_NEAR(100.0 * mean.y, row.y, 1e-9);
    EXPECT_NEAR(mean.slope, row.slope, 1e-9);
  }
}

TEST(SectionFamilies, FamilyNames) {
  const struct {
    std::string_view text;
    std::string_view family;
  } cases[] = {
      {"2412", "four-digit"},
      {"2412-34", "four-digit modified"},
      {"23012", "five-digit"},
      {"23112", "five-digit reflexed"},
      {"23015-64", "five-digit modified"},
      {"16-212", "16-series"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(familyName(parsedShape(c.text).digits.family), c.family) << c.text;
  }
}

}  // namespace
}  // namespace geometry
