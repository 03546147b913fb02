#include "geometry/designation.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace geometry {
namespace {

struct DecodingCase {
  std::int32_t designation;
  std::int32_t digits[4];
  float maxCamber;       // percent of chord
  float camberPosition;  // fraction of chord
  float thickness;       // percent of chord
  float radius;          // percent of chord
};

// The digits, parameters and radii stated for these designations, radii to the digits given
// there; a negative designation's parameters are zero or negative.
TEST(Designation, DecodesDigitsAndRadius) {
  const DecodingCase cases[] = {
      {2412, {2, 4, 1, 2}, 2.0f, 0.4f, 12.0f, 1.5867f},
      {12, {0, 0, 1, 2}, 0.0f, 0.0f, 12.0f, 1.5867f},
      {9999, {9, 9, 9, 9}, 9.0f, 0.9f, 99.0f, 107.997f},
      {1, {0, 0, 0, 1}, 0.0f, 0.0f, 1.0f, 0.011019f},
      {2400, {2, 4, 0, 0}, 2.0f, 0.4f, 0.0f, 0.0f},
      {-2412, {-2, -4, -1, -2}, -2.0f, -0.4f, -12.0f, 1.5867f},
      {-5, {0, 0, 0, -5}, 0.0f, 0.0f, -5.0f, 0.27547f},
      {6409, {6, 4, 0, 9}, 6.0f, 0.4f, 9.0f, 0.8925f},
      {0, {0, 0, 0, 0}, 0.0f, 0.0f, 0.0f, 0.0f},
      {100, {0, 1, 0, 0}, 0.0f, 0.1f, 0.0f, 0.0f},
  };
  for (const DecodingCase& c : cases) {
    SCOPED_TRACE(c.designation);
    SectionParameters parameters;
    decodeDesignation(c.designation, parameters);
    EXPECT_EQ(parameters.camberDigit, c.digits[0]);
    EXPECT_EQ(parameters.positionDigit, c.digits[1]);
    EXPECT_EQ(parameters.thicknessTens, c.digits[2]);
    EXPECT_EQ(parameters.thicknessUnits, c.digits[3]);
    EXPECT_EQ(parameters.maxCamber, c.maxCamber);
    EXPECT_FLOAT_EQ(parameters.camberPosition, c.camberPosition);
    EXPECT_EQ(parameters.thickness, c.thickness);
    EXPECT_NEAR(leadingEdgeRadius(c.designation % 100), c.radius, 5e-5 * (1.0 + c.radius));
  }
}

TEST(Designation, ExtremeDesignationsDecodeWithoutOverflow) {
  SectionParameters parameters;
  decodeDesignation(-2147483647 - 1, parameters);
  // -2147483648 = -2147483 thousands, -6 hundreds, -48.
  EXPECT_EQ(parameters.camberDigit, -2147483);
  EXPECT_EQ(parameters.positionDigit, -6);
  EXPECT_EQ(parameters.thicknessTens, -4);
  EXPECT_EQ(parameters.thicknessUnits, -8);
  EXPECT_LT(parameters.thickness, 0.0f);
}

TEST(Designation, SlopeIsNotTheNaiveQuotient) {
  struct {
    std::int32_t designation;
    float slope;
  } const cases[] = {{2412, 0.095f}, {12, 0.0f},     {412, -0.005f}, {2012, 0.0f},
                     {4412, 0.195f}, {1408, 0.045f}, {6409, 0.295f}, {9999, 0.195f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation);
    SectionParameters parameters;
    decodeDesignation(c.designation, parameters);
    EXPECT_NEAR(leadingEdgeSlope(parameters.maxCamber, parameters.camberPosition), c.slope, 1e-6);
  }
}

TEST(Designation, SectionNamesKeepTheirLeadingZeros) {
  EXPECT_EQ(sectionName(2412), "NACA 2412");
  EXPECT_EQ(sectionName(12), "NACA 0012");
  EXPECT_EQ(sectionName(1), "NACA 0001");
  EXPECT_EQ(sectionName(9999), "NACA 9999");
}

}  // namespace
}  // namespace geometry
