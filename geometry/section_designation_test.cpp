#include "geometry/section_designation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "geometry/section_families.h"
#include "geometry/section_testing.h"

namespace geometry {
namespace {

struct AcceptedCase {
  std::string_view text;
  std::string_view name;
  std::string_view stem;
  SectionFamily family;
  std::string_view parameters;
};

// Every form of designation, as written with and without NACA, and what it names.
TEST(SectionDesignation, ReadsEveryFormAndNamesIt) {
  const AcceptedCase cases[] = {
      {"2412", "NACA 2412", "naca2412", SectionFamily::kFourDigit, "camber 2 % at 40 %"},
      {"0012", "NACA 0012", "naca0012", SectionFamily::kFourDigit, "symmetric"},
      {"NACA 2412", "NACA 2412", "naca2412", SectionFamily::kFourDigit, "camber 2 % at 40 %"},
      {"naca0009", "NACA 0009", "naca0009", SectionFamily::kFourDigit, "symmetric"},
      {"Naca  4415", "NACA 4415", "naca4415", SectionFamily::kFourDigit, "camber 4 % at 40 %"},
      {"0012-34", "NACA 0012-34", "naca0012-34", SectionFamily::kFourDigitModified,
       "symmetric, I = 3, M = 4"},
      {"NACA2412-63", "NACA 2412-63", "naca2412-63", SectionFamily::kFourDigitModified,
       "camber 2 % at 40 %, I = 6, M = 3"},
      {"0012-02", "NACA 0012-02", "naca0012-02", SectionFamily::kFourDigitModified,
       "symmetric, I = 0, M = 2"},
      {"0012-96", "NACA 0012-96", "naca0012-96", SectionFamily::kFourDigitModified,
       "symmetric, I = 9, M = 6"},
      {"23012", "NACA 23012", "naca23012", SectionFamily::kFiveDigit,
       "design lift coefficient 0.3, camber at 15 %"},
      {"naca 21018", "NACA 21018", "naca21018", SectionFamily::kFiveDigit,
       "design lift coefficient 0.3, camber at 5 %"},
      {"43012", "NACA 43012", "naca43012", SectionFamily::kFiveDigit,
       "design lift coefficient 0.6, camber at 15 %"},
      {"NACA 25012", "NACA 25012", "naca25012", SectionFamily::kFiveDigit,
       "design lift coefficient 0.3, camber at 25 %"},
      {"23112", "NACA 23112", "naca23112", SectionFamily::kFiveDigitReflexed,
       "design lift coefficient 0.3, camber at 15 %"},
      {"22112", "NACA 22112", "naca22112", SectionFamily::kFiveDigitReflexed,
       "design lift coefficient 0.3, camber at 10 %"},
      {"23015-64", "NACA 23015-64", "naca23015-64", SectionFamily::kFiveDigitModified,
       "design lift coefficient 0.3, camber at 15 %, I = 6, M = 4"},
      {"13112-45", "NACA 13112-45", "naca13112-45", SectionFamily::kFiveDigitModified,
       "design lift coefficient 0.15, camber at 15 %, reflexed, I = 4, M = 5"},
      {"16-212", "NACA 16-212", "naca16-212", SectionFamily::kSixteenSeries,
       "design lift coefficient 0.2"},
      {"NACA 16-012", "NACA 16-012", "naca16-012", SectionFamily::kSixteenSeries,
       "design lift coefficient 0"},
      {"naca16-909", "NACA 16-909", "naca16-909", SectionFamily::kSixteenSeries,
       "design lift coefficient 0.9"},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.text);
    const ExactShape shape = parsedShape(c.text);
    EXPECT_EQ(sectionName(shape), c.name);
    EXPECT_EQ(sectionFileStem(shape), c.stem);
    EXPECT_EQ(shape.digits.family, c.family);
    EXPECT_EQ(sectionParameters(shape), c.parameters);
  }
}

// The four-digit designations are the dialogue's own decoding, bit for bit.
TEST(SectionDesignation, FourDigitIsTheProgramsOwnDecoding) {
  for (const int designation : {1, 12, 2412, 4415, 9999, 2012, 412}) {
    SCOPED_TRACE(designation);
    ExactShape decoded;
    ASSERT_TRUE(decodeExactShape(designation, TrailingEdge::kClosed, decoded));
    std::string digits = std::to_string(designation);
    digits.insert(0, 4 - digits.size(), '0');
    const ExactShape shape = parsedShape(digits, TrailingEdge::kClosed);
    EXPECT_EQ(shape.maxCamber, decoded.maxCamber);
    EXPECT_EQ(shape.camberPosition, decoded.camberPosition);
    EXPECT_EQ(shape.thickness, decoded.thickness);
    EXPECT_EQ(shape.trailingEdge, TrailingEdge::kClosed);
    EXPECT_EQ(shape.meanLineKind, MeanLineKind::kFourDigit);
    EXPECT_EQ(shape.thicknessKind, ThicknessKind::kFourDigit);
  }
}

// The tabulated line of the designation, with k1 scaled by the design lift coefficient
// (3/20 of the first digit): 43012 has twice the 230 line's k1, 13012 half of it.
TEST(SectionDesignation, FiveDigitMeanLinesScaleWithTheFirstDigit) {
  const struct {
    std::string_view text;
    MeanLineKind kind;
    double designLift;
    double junction;
    double k1;
    double k2OverK1;
  } cases[] = {
      {"23012", MeanLineKind::kFiveDigit, 0.3, 0.2025, 15.957, 0.0},
      {"43012", MeanLineKind::kFiveDigit, 0.6, 0.2025, 31.914, 0.0},
      {"13012", MeanLineKind::kFiveDigit, 0.15, 0.2025, 7.9785, 0.0},
      {"21012", MeanLineKind::kFiveDigit, 0.3, 0.0580, 361.4, 0.0},
      {"25012", MeanLineKind::kFiveDigit, 0.3, 0.3910, 3.230, 0.0},
      {"22112", MeanLineKind::kReflexed, 0.3, 0.1300, 51.990, 0.000764},
      {"23112", MeanLineKind::kReflexed, 0.3, 0.2170, 15.793, 0.00677},
      {"34112", MeanLineKind::kReflexed, 0.45, 0.3180, 9.78, 0.0303},
      {"25112", MeanLineKind::kReflexed, 0.3, 0.4410, 3.191, 0.1355},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ExactShape shape = parsedShape(c.text);
    EXPECT_EQ(shape.meanLineKind, c.kind);
    EXPECT_DOUBLE_EQ(shape.designLift, c.designLift);
    EXPECT_DOUBLE_EQ(shape.junction, c.junction);
    EXPECT_DOUBLE_EQ(shape.k1, c.k1);
    EXPECT_DOUBLE_EQ(shape.k2OverK1, c.k2OverK1);
    EXPECT_DOUBLE_EQ(shape.thickness, 0.12);
  }
  const ExactShape sixteen = parsedShape("16-212");
  EXPECT_EQ(sixteen.meanLineKind, MeanLineKind::kUniform);
  EXPECT_DOUBLE_EQ(sixteen.designLift, 0.2);
  EXPECT_EQ(sixteen.thicknessKind, ThicknessKind::kModified);
  EXPECT_EQ(sixteen.modified.position, 0.5);
}

struct RefusedCase {
  std::string_view text;
  std::string why;
};

// Each refusal names the designation as written and what is wrong with it; the shape is left
// as it was.
TEST(SectionDesignation, RefusesWhatNoDefinitionCovers) {
  const std::string forms =
      " is not a NACA designation (2412, 0012-34, 23012, 23112, 23015-64 or 16-212 are)";
  const std::string lines =
      " (the five-digit mean lines are 210, 220, 230, 240 and 250, the reflexed 221, 231, 241 "
      "and 251)";
  const std::string modification =
      ": the modification after the dash is two digits, the leading-edge radius index I and the "
      "position of maximum thickness M (0012-34)";
  const std::string sixteen =
      ": a 16-series designation is 16- and three digits, the design lift coefficient in tenths "
      "and the thickness (16-212)";
  const std::string position =
      ": the position of maximum thickness M is 2 to 6 tenths of the chord, not ";
  const RefusedCase cases[] = {
      {"2400", "2400 has zero thickness"},
      {"0000", "0000 has zero thickness"},
      {"NACA 23000", "NACA 23000 has zero thickness"},
      {"16-200", "16-200 has zero thickness"},
      {"0000-64", "0000-64 has zero thickness"},
      {"26012", "26012: no mean line 260" + lines},
      {"20012", "20012: no mean line 200" + lines},
      {"21112", "21112: no mean line 211" + lines},
      {"26112", "26112: no mean line 261" + lines},
      {"23212", "23212: no mean line 232" + lines},
      {"26012-64", "26012-64: no mean line 260" + lines},
      // A mean line is named by the designation's own first three digits, the defined ones
      // listed for its design lift coefficient.
      {"46012",
       "46012: no mean line 460 (the five-digit mean lines are 410, 420, 430, 440 and 450, the "
       "reflexed 421, 431, 441 and 451)"},
      {"91112-64",
       "91112-64: no mean line 911 (the five-digit mean lines are 910, 920, 930, 940 and 950, "
       "the reflexed 921, 931, 941 and 951)"},
      // Five digits beginning 16 are most likely a 16-series section without its dash.
      {"16212",
       "16212: no mean line 162 (the five-digit mean lines are 110, 120, 130, 140 and 150, the "
       "reflexed 121, 131, 141 and 151); the 16-series section is 16-212"},
      {"16112-64",
       "16112-64: no mean line 161 (the five-digit mean lines are 110, 120, 130, 140 and 150, "
       "the reflexed 121, 131, 141 and 151)"},
      {"00012",
       "00012: a five-digit designation begins with 1 to 9, its design lift "
       "coefficient in steps of 0.15"},
      {"03012",
       "03012: a five-digit designation begins with 1 to 9, its design lift "
       "coefficient in steps of 0.15"},
      {"0012-31", "0012-31" + position + "1"},
      {"0012-37", "0012-37" + position + "7"},
      {"23015-60", "23015-60" + position + "0"},
      {"2412-345", "2412-345" + modification},
      {"2412-3", "2412-3" + modification},
      {"2412-", "2412-" + modification},
      {"2412-3a", "2412-3a" + modification},
      {"16-21", "16-21" + sixteen},
      {"16-2123", "16-2123" + sixteen},
      {"16-21x", "16-21x" + sixteen},
      {"241234", "241234" + forms},
      {"241", "241" + forms},
      {"2412x", "2412x" + forms},
      {"24 12", "24 12" + forms},
      {"+2412", "+2412" + forms},
      {"-2412", "-2412" + forms},
      {" 2412", " 2412" + forms},
      {"NACA", "NACA" + forms},
      {"NACA-2412", "NACA-2412" + forms},
      {"", "\"\"" + forms},
      {"\x1b[2J2412", "?[2J2412" + forms},
      {"1234567890123456789012345678901234567890123",
       "1234567890123456789012345678901234567890..." + forms},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExactShape shape;
    shape.thickness = 0.5;
    std::string why;
    EXPECT_FALSE(parseSection(c.text, TrailingEdge::kOpen, shape, why));
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(shape.thickness, 0.5);
  }
}

// --trailing-edge closed closes every family: the four-digit law by its quartic coefficient,
// the modified one by d0 = 0, so both surfaces end at (1, 0).
TEST(SectionDesignation, ClosedTrailingEdgeClosesEveryFamily) {
  for (const std::string_view text : {"2412", "0012-34", "23012", "23112", "23015-64", "16-212"}) {
    SCOPED_TRACE(text);
    const ExactShape open = parsedShape(text);
    const ExactShape closed = parsedShape(text, TrailingEdge::kClosed);
    EXPECT_GT(halfThickness(open, 1.0), 0.001);
    EXPECT_EQ(halfThickness(closed, 1.0), 0.0);
    const StationPoints end = stationPoints(closed, 1.0);
    EXPECT_EQ(end.upper.x, 1.0);
    EXPECT_EQ(end.upper.y, 0.0);
    EXPECT_EQ(end.lower.x, 1.0);
    EXPECT_EQ(end.lower.y, 0.0);
    EXPECT_EQ(sectionName(open), sectionName(closed));
  }
}

}  // namespace
}  // namespace geometry
