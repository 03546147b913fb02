#include "geometry/leading_edge_circle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "geometry/designation.h"
#include "geometry/section_testing.h"

namespace geometry {
namespace {

struct CircleCase {
  std::int32_t designation;
  double centreX, centreY;
  double firstX, secondX, lastButOneX, lastX;
};

// Centres and abscissae stated for these sections (percent of chord); 9999's points run from
// -1.9965 to 213.998.
TEST(LeadingEdgeCircle, CentreAndAbscissae) {
  const CircleCase cases[] = {
      {2412, 1.57962, 0.15006, -0.00711, -0.00077, 3.16319, 3.16636},
      {9999, 106.0007, 20.6701, -1.9965, NAN, NAN, 213.998},
  };
  for (const CircleCase& c : cases) {
    SCOPED_TRACE(c.designation);
    SectionParameters parameters;
    decodeDesignation(c.designation, parameters);
    const float radius = leadingEdgeRadius(c.designation % 100);
    const float slope = leadingEdgeSlope(parameters.maxCamber, parameters.camberPosition);
    CircleCentre centre;
    leadingEdgeCentre(radius, slope, centre);
    EXPECT_NEAR(centre.circleCentreX, c.centreX, 1e-4 * (1 + c.centreX));
    EXPECT_NEAR(centre.circleCentreY, c.centreY, 1e-4 * (1 + c.centreX));
    SectionTables tables;
    leadingEdgeCircle(radius, centre, tables);
    const double tolerance = 1e-5 * (1 + c.centreX);
    EXPECT_NEAR(tables.circleX[1], c.firstX, tolerance);
    if (!std::isnan(c.secondX)) {
      EXPECT_NEAR(tables.circleX[2], c.secondX, tolerance);
    }
    if (!std::isnan(c.lastButOneX)) {
      EXPECT_NEAR(tables.circleX[999], c.lastButOneX, tolerance);
    }
    EXPECT_NEAR(tables.circleX[1000], c.lastX, 1e-3);
    // The ends lie on the centre's height; every point lies on the circle.
    EXPECT_EQ(tables.circleUpper[1], centre.circleCentreY);
    EXPECT_EQ(tables.circleLower[1000], centre.circleCentreY);
    for (int i = 2; i < kStationCount; ++i) {
      const double dx = tables.circleX[i] - centre.circleCentreX;
      const double dy = tables.circleUpper[i] - centre.circleCentreY;
      ASSERT_NEAR(dx * dx + dy * dy, radius * static_cast<double>(radius), 1e-3 * radius) << i;
      ASSERT_LE(tables.circleLower[i], tables.circleUpper[i]) << i;
    }
  }
}

TEST(LeadingEdgeCircle, ZeroSlopeTouchesTheLeadingEdgeSymmetrically) {
  const float radius = leadingEdgeRadius(12);
  CircleCentre centre;
  leadingEdgeCentre(radius, 0.0f, centre);
  EXPECT_EQ(centre.circleCentreX, radius);
  EXPECT_EQ(centre.circleCentreY, 0.0f);
  SectionTables tables;
  leadingEdgeCircle(radius, centre, tables);
  EXPECT_EQ(tables.circleX[1], 0.0f);
  for (int i = 1; i <= kStationCount; ++i) {
    ASSERT_EQ(tables.circleLower[i], -tables.circleUpper[i]) << i;
  }
}

TEST(LeadingEdgeCircle, NegativeSlopePutsCentreBelowChord) {
  CircleCentre centre;
  leadingEdgeCentre(leadingEdgeRadius(12), -0.005f, centre);  // 0412
  EXPECT_NEAR(centre.circleCentreX, 1.58672, 1e-5);
  EXPECT_NEAR(centre.circleCentreY, -0.00793, 1e-5);
}

TEST(LeadingEdgeCircle, ZeroRadiusKeepsInnerOrdinates) {
  SectionTables tables;
  tables.circleUpper[500] = 4.0f;
  tables.circleLower[500] = -3.0f;
  tables.circleUpper[1] = 9.0f;
  CircleCentre centre;
  leadingEdgeCentre(0.0f, 0.3f, centre);
  EXPECT_EQ(centre.circleCentreX, 0.0f);
  EXPECT_EQ(centre.circleCentreY, 0.0f);
  leadingEdgeCircle(0.0f, centre, tables);
  for (int i = 1; i <= kStationCount; ++i) ASSERT_EQ(tables.circleX[i], 0.0f) << i;
  EXPECT_EQ(tables.circleUpper[1], 0.0f);
  EXPECT_EQ(tables.circleLower[1000], 0.0f);
  EXPECT_EQ(tables.circleUpper[500], 4.0f);
  EXPECT_EQ(tables.circleLower[500], -3.0f);
}

// The circle a drawing marks, fractions of the chord, by hand. 2412 keeps the program's own:
// the centre (1.57962, 0.15006) % of the table above, radius 1.1019 x 0.12^2 in single. The
// others are the definition's: 23012's radius (5 t 0.2969)^2 / 2 = 0.0158669298 on the line
// of the mean line's slope at the leading edge, k1 / 6 r^2 (3 - r) = 0.305085 (the published
// "slope of radius through end of chord", 0.305); 2412-63's 1.1019 (t I / 6)^2 = 0.01586736 on
// the slope 2 M / P = 0.1; 2015-63's from the leading edge (0, 0.02) of its mean line, which
// starts level; the 16-212's on the chord line, where the a = 1 line rises vertically; 0012-04
// none at all.
TEST(LeadingEdgeCircle, OfEveryFamilysSection) {
  const struct {
    std::string_view text;
    double centreX;
    double centreY;
    double radius;
    double tolerance;
  } cases[] = {
      {"2412", 0.0157962, 0.0015006, 0.0158674, 1e-7},
      {"23012", 0.015176359689, 0.004630072122, 0.0158669298, 1e-12},
      {"2412-63", 0.015788613310, 0.001578861331, 0.01586736, 1e-12},
      {"2015-63", 0.02479275, 0.02, 0.02479275, 1e-12},
      {"16-212", 0.00705216, 0.0, 0.00705216, 1e-12},
      {"16-012", 0.00705216, 0.0, 0.00705216, 1e-12},
      {"0012-04", 0.0, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const SectionCircle circle = sectionLeadingEdgeCircle(parsedShape(c.text));
    EXPECT_NEAR(circle.centre.x, c.centreX, c.tolerance);
    EXPECT_NEAR(circle.centre.y, c.centreY, c.tolerance);
    EXPECT_NEAR(circle.radius, c.radius, c.tolerance);
  }
}

}  // namespace
}  // namespace geometry
