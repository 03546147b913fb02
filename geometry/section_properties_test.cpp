#include "geometry/section_properties.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/section_designation.h"
#include "geometry/section_testing.h"

namespace geometry {
namespace {

SectionProperties propertiesOf(std::string_view text, TrailingEdge edge = TrailingEdge::kOpen) {
  SectionProperties properties;
  computeSectionProperties(parsedShape(text, edge), properties);
  return properties;
}

// The thin-airfoil figures of each mean line, by an independent hand calculation: the Fourier
// integrals of the published slope formulas by the midpoint rule on 400,000 angles. The design
// lift coefficient the tabulated k1 were chosen for is 0.3; the rounding of r and k1 leaves
// the 210 line 3 % above it and the others within 0.5 %. The reflexed lines were made for
// zero moment about the quarter chord: theirs stay below 0.0014, the plain lines' above 0.0038.
TEST(SectionProperties, ThinAirfoilFiguresOfTheFiveDigitLines) {
  const struct {
    std::string_view text;
    double idealAngle;
    double idealLift;
    double zeroLiftAngle;
    double moment;
  } cases[] = {
      {"21012", 2.186551, 0.3083973, -0.6256943, -0.00381845},
      {"22012", 1.870519, 0.3018799, -0.8822964, -0.008081685},
      {"23012", 1.642471, 0.3000423, -1.093587, -0.01283566},
      {"24012", 1.444814, 0.3000827, -1.291612, -0.01825327},
      {"25012", 1.25324, 0.3000411, -1.482807, -0.02438116},
      {"22112", 2.066132, 0.3049877, -0.7150221, -0.001338031},
      {"23112", 1.998804, 0.3018731, -0.7539484, 0.001131307},
      {"24112", 1.888112, 0.3005972, -0.8530057, 5.815731e-05},
      {"25112", 1.846002, 0.3014595, -0.9029795, 9.727264e-05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SectionProperties properties = propertiesOf(c.text);
    EXPECT_NEAR(properties.idealAngle, c.idealAngle, 1e-5);
    EXPECT_NEAR(properties.idealLiftCoefficient, c.idealLift, 1e-6);
    EXPECT_NEAR(properties.zeroLiftAngle, c.zeroLiftAngle, 1e-5);
    EXPECT_NEAR(properties.quarterChordMoment, c.moment, 1e-7);
    EXPECT_NEAR(properties.idealLiftCoefficient, 0.3, c.text == "21012" ? 0.01 : 0.005);
    if (c.text[2] == '1') {
      EXPECT_LT(std::fabs(properties.quarterChordMoment), 0.0014);
    } else {
      EXPECT_GT(std::fabs(properties.quarterChordMoment), 0.0038);
    }
    ASSERT_TRUE(properties.designLiftCoefficient.has_value());
    EXPECT_DOUBLE_EQ(*properties.designLiftCoefficient, 0.3);
  }
  // Lift and moment scale with the first digit; the angles too, the line being scaled.
  const SectionProperties single = propertiesOf("23012");
  const SectionProperties triple = propertiesOf("63015");
  EXPECT_NEAR(triple.idealLiftCoefficient, 3.0 * single.idealLiftCoefficient, 1e-14);
  EXPECT_NEAR(triple.quarterChordMoment, 3.0 * single.quarterChordMoment, 1e-14);
  EXPECT_NEAR(triple.zeroLiftAngle, 3.0 * single.zeroLiftAngle, 1e-12);
  EXPECT_DOUBLE_EQ(*triple.designLiftCoefficient, 0.9);
}

// Theory of Wing Sections (Abbott and von Doenhoff, 1949) heads its table of the 230 mean line
// with cli = 0.30, an ideal angle of 1.65 deg and a quarter-chord moment of -0.014. The
// definition's own line, whose ordinates the same table prints within 0.00065 % of the chord and
// whose slopes within 0.000005 (section_families_test.cpp), gives 0.3000, 1.6425 deg and
// -0.01284: the printed angle lies 0.0075 deg above it and the printed moment 0.0012 below it,
// more than their rounding, so those two were not taken from these integrals. The definition is
// what the hand calculation above holds; here the printed figures bound it.
TEST(SectionProperties, ThinAirfoilFiguresAgainstThePublished230Line) {
  const SectionProperties line230 = propertiesOf("23012");
  EXPECT_NEAR(line230.idealLiftCoefficient, 0.30, 0.005);
  EXPECT_NEAR(line230.idealAngle, 1.65, 0.008);
  EXPECT_NEAR(line230.quarterChordMoment, -0.014, 0.0012);
}

// The textbook worked example of thin-airfoil theory for the 2412 mean line gives a zero-lift
// angle of -2.077 deg and a quarter-chord moment of -0.0532 (the hand calculation above's
// method gives -2.07724, -0.0531195, an ideal angle of 0.257423 and ideal lift 0.256025). The
// a = 1 line, tabulated for cli = 1 with ideal angle 0 and moment -0.250, scales to cli: the
// 16-212's moment -0.05, its zero-lift angle -cli / (2 pi) radians, -1.823781 deg.
TEST(SectionProperties, ThinAirfoilFiguresOfTheFourDigitAndUniformLines) {
  const SectionProperties p2412 = propertiesOf("2412");
  EXPECT_NEAR(p2412.zeroLiftAngle, -2.077, 0.0005);
  EXPECT_NEAR(p2412.quarterChordMoment, -0.0532, 0.0002);
  EXPECT_NEAR(p2412.zeroLiftAngle, -2.07724, 1e-5);
  EXPECT_NEAR(p2412.quarterChordMoment, -0.05311951, 1e-7);
  EXPECT_NEAR(p2412.idealAngle, 0.2574234, 1e-6);
  EXPECT_NEAR(p2412.idealLiftCoefficient, 0.2560245, 1e-6);
  EXPECT_FALSE(p2412.designLiftCoefficient.has_value());
  // The same mean line with the modified thickness: the figures are the mean line's.
  const SectionProperties modified = propertiesOf("2412-63");
  EXPECT_EQ(modified.zeroLiftAngle, p2412.zeroLiftAngle);
  EXPECT_FALSE(modified.designLiftCoefficient.has_value());

  for (const int tenths : {1, 2, 5, 9}) {
    SCOPED_TRACE(tenths);
    const double cli = tenths / 10.0;
    const SectionProperties p = propertiesOf("16-" + std::to_string(tenths) + "12");
    EXPECT_NEAR(p.idealLiftCoefficient, cli, 1e-15);
    EXPECT_NEAR(p.quarterChordMoment, -0.25 * cli, 1e-15);
    EXPECT_EQ(p.idealAngle, 0.0);
    EXPECT_NEAR(p.zeroLiftAngle, -cli / (2.0 * std::numbers::pi) * 180.0 / std::numbers::pi, 1e-13);
    EXPECT_DOUBLE_EQ(*p.designLiftCoefficient, cli);
  }
  const SectionProperties symmetric = propertiesOf("16-012");
  ASSERT_TRUE(symmetric.designLiftCoefficient.has_value());
  EXPECT_EQ(*symmetric.designLiftCoefficient, 0.0);
  EXPECT_EQ(symmetric.zeroLiftAngle, 0.0);
  EXPECT_EQ(symmetric.quarterChordMoment, 0.0);
  EXPECT_EQ(propertiesOf("0012").idealLiftCoefficient, 0.0);
}

// Hand calculations: the cubic's greatest ordinate where its slope is zero, x = r (1 - sqrt(r /
// 3)) for 230 and r - sqrt((k2/k1 (1 - r)^3 + r^3) / 3) for 231; the a = 1 line's at
// mid-chord, cli ln 2 / (4 pi); the four-digit's at P / 10, M / 100 (at the leading edge for
// P = 0). The four-digit law's greatest thickness is where its slope is zero, x = 0.29982788
// (0.29952844 closed): 0.12003455 for the 0012, 1.3e-8 of the chord more than at the 0.3
// station. The modified law's is t at M, by its conditions.
TEST(SectionProperties, GreatestCamberAndThickness) {
  const struct {
    std::string_view text;
    TrailingEdge edge;
    double camber;
    double camberAt;
    double thickness;
    double thicknessAt;
  } cases[] = {
      {"0012", TrailingEdge::kOpen, 0.0, 0.0, 0.1200345461759736, 0.2998278780701443},
      {"0012", TrailingEdge::kClosed, 0.0, 0.0, 0.12001422166711012, 0.29952843533054124},
      {"2412", TrailingEdge::kOpen, 0.02, 0.4, 0.1200345461759736, 0.2998278780701443},
      {"2012", TrailingEdge::kOpen, 0.02, 0.0, 0.1200345461759736, 0.2998278780701443},
      {"23012", TrailingEdge::kOpen, 0.018386452189017854, 0.14988895672009536, 0.1200345461759736,
       0.2998278780701443},
      {"23112", TrailingEdge::kOpen, 0.020787045641170874, 0.14999690899918622, 0.1200345461759736,
       0.2998278780701443},
      {"0012-64", TrailingEdge::kOpen, 0.0, 0.0, 0.12, 0.4},
      {"23015-35", TrailingEdge::kClosed, 0.018386452189017854, 0.14988895672009536, 0.15, 0.5},
      {"16-012", TrailingEdge::kOpen, 0.0, 0.0, 0.12, 0.5},
      {"16-212", TrailingEdge::kOpen, 0.01103178000763258, 0.5, 0.12, 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SectionProperties p = propertiesOf(c.text, c.edge);
    EXPECT_NEAR(p.maxCamber, c.camber, 1e-15);
    EXPECT_NEAR(p.maxCamberPosition, c.camberAt, 1e-14);
    EXPECT_NEAR(p.maxThickness, c.thickness, 1e-15);
    EXPECT_NEAR(p.maxThicknessPosition, c.thicknessAt, 1e-9);
  }
  const SectionProperties p0012 = propertiesOf("0012");
  EXPECT_GT(p0012.maxThickness, 0.12003453278794057 + 1e-8);
}

// Report 824 gives the 0012's leading-edge radius as 1.58 % of the chord (1.1019 t^2 = 1.5867 %,
// the digits after the second cut off); the law's
// own a0 = 5 t 0.2969 gives a0^2 / 2 = 1.10187 t^2. The modified law's is 1.1019 (t I / 6)^2:
// 0.396684 % for 0012-34, 0.705216 % for the 16-series (I = 4). The trailing edge: 2 y_t(1) =
// 0.021 t open for the four-digit law, 0.02 t for the modified, 0 closed.
TEST(SectionProperties, LeadingAndTrailingEdges) {
  const struct {
    std::string_view text;
    TrailingEdge edge;
    double radius;
    double trailingEdge;
  } cases[] = {
      {"0012", TrailingEdge::kOpen, 0.0158669298, 0.00252},
      {"23012", TrailingEdge::kClosed, 0.0158669298, 0.0},
      {"0012-34", TrailingEdge::kOpen, 0.00396684, 0.0024},
      {"0012-64", TrailingEdge::kClosed, 0.01586736, 0.0},
      {"16-012", TrailingEdge::kOpen, 0.00705216, 0.0024},
      {"16-212", TrailingEdge::kClosed, 0.00705216, 0.0},
      {"23015-04", TrailingEdge::kOpen, 0.0, 0.003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SectionProperties p = propertiesOf(c.text, c.edge);
    EXPECT_NEAR(p.leadingEdgeRadius, c.radius, 1e-15);
    EXPECT_NEAR(p.trailingEdgeThickness, c.trailingEdge, 1e-15);
  }
  EXPECT_NEAR(100.0 * propertiesOf("0012").leadingEdgeRadius, 1.58, 0.01);
}

// The area of the polygon through the section's points, by the shoelace formula.
double polygonArea(const ExactSection& section) {
  std::vector<ExactPoint> outline(section.upper.rbegin(), section.upper.rend());
  outline.insert(outline.end(), section.lower.begin() + 1, section.lower.end());
  double twice = 0.0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const ExactPoint& a = outline[i];
    const ExactPoint& b = outline[(i + 1) % outline.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

// By hand, the thickness laws' integrals: 2 x 5t (0.2969 2/3 - 0.1260 / 2 - 0.3516 / 3 +
// 0.2843 / 4 - a / 5) = 0.685083 t open (0.680883 t closed); the modified law's polynomials
// integrated term by term with the coefficients of the hand solution. Cambered sections: the
// polygon through 200,001 points a surface, whose area is the outline's to 1e-10.
TEST(SectionProperties, AreaEnclosedByTheOutline) {
  const struct {
    std::string_view text;
    TrailingEdge edge;
    double area;
  } symmetric[] = {
      {"0012", TrailingEdge::kOpen, 0.08221},
      {"0012", TrailingEdge::kClosed, 0.081706},
      {"0012-64", TrailingEdge::kOpen, 0.08688779815906163},
      {"0012-34", TrailingEdge::kOpen, 0.08454056574619748},
      {"16-012", TrailingEdge::kOpen, 0.08852380936179588},
  };
  for (const auto& c : symmetric) {
    SCOPED_TRACE(c.text);
    EXPECT_NEAR(propertiesOf(c.text, c.edge).area, c.area, 1e-12);
  }
  std::vector<double> stations;
  placeStations(200001, PointSpacing::kCosine, stations);
  for (const std::string_view text :
       {"2412", "2012", "6409", "23012", "23112", "25050", "23015-64", "16-212", "16-930"}) {
    SCOPED_TRACE(text);
    ExactShape shape;
    std::string why;
    ASSERT_TRUE(parseSection(text, TrailingEdge::kOpen, shape, why));
    ExactSection section;
    computeExactSection(shape, stations, 1.0, section);
    SectionProperties p;
    computeSectionProperties(shape, p);
    EXPECT_NEAR(p.area, polygonArea(section), 1e-9);
  }
}

}  // namespace
}  // namespace geometry
