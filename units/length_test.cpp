#include "units/length.h"

#include <gtest/gtest.h>

namespace units {
namespace {

TEST(Length, ReadsNumbersWithTheirUnits) {
  struct Case {
    std::string_view text;
    double value;
    Unit unit;
  };
  const Case cases[] = {
      {"200mm", 200.0, Unit::kMillimetre},
      {"20cm", 20.0, Unit::kCentimetre},
      {"8in", 8.0, Unit::kInch},
      {"1.5", 1.5, Unit::kNone},
      {".5in", 0.5, Unit::kInch},
      {"1e-9", 1e-9, Unit::kNone},
      {"2.5e2mm", 250.0, Unit::kMillimetre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Length length;
    ASSERT_TRUE(parseLength(c.text, length));
    EXPECT_EQ(length.value, c.value);
    EXPECT_EQ(length.unit, c.unit);
  }
}

TEST(Length, RefusesWhatIsNoLength) {
  for (std::string_view text : {"", "0", "0mm", "-5", "+5", " 5", "5 mm", "5MM", "5m", "inf", "nan",
                                "1e999", "mm", "5mmx", "0x10"}) {
    SCOPED_TRACE(text);
    Length length{7.0, Unit::kInch};
    EXPECT_FALSE(parseLength(text, length));
    EXPECT_EQ(length.value, 7.0);  // left as it was
    EXPECT_EQ(length.unit, Unit::kInch);
  }
}

// Offsets and distances: a sign and 0 are fine, the rest as for a length.
TEST(Length, ReadsSignedLengths) {
  struct Case {
    std::string_view text;
    double value;
    Unit unit;
  };
  const Case cases[] = {
      {"-20mm", -20.0, Unit::kMillimetre},
      {"+5", 5.0, Unit::kNone},
      {"0", 0.0, Unit::kNone},
      {"0in", 0.0, Unit::kInch},
      {"-0.5", -0.5, Unit::kNone},
      {"12.5cm", 12.5, Unit::kCentimetre},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Length length;
    ASSERT_TRUE(parseSignedLength(c.text, length));
    EXPECT_EQ(length.value, c.value);
    EXPECT_EQ(length.unit, c.unit);
  }
  for (std::string_view text : {"", "-", "+", "--5", "-+5", "- 5", "-inf", "nan", "-5m", "5 mm"}) {
    SCOPED_TRACE(text);
    Length length{7.0, Unit::kInch};
    EXPECT_FALSE(parseSignedLength(text, length));
    EXPECT_EQ(length.value, 7.0);
  }
  EXPECT_EQ(suffixList(), "mm, cm or in");
}

// 1 in = 25.4 mm exactly, 1 cm = 10 mm.
TEST(Length, ConvertsThroughMillimetres) {
  EXPECT_DOUBLE_EQ(inMillimetres({8.0, Unit::kInch}), 203.2);
  EXPECT_DOUBLE_EQ(inMillimetres({20.0, Unit::kCentimetre}), 200.0);
  EXPECT_DOUBLE_EQ(inMillimetres({150.0, Unit::kNone}), 150.0);
  EXPECT_DOUBLE_EQ(inMillimetres({2.0, Unit::kNone}, Unit::kInch), 50.8);
  EXPECT_DOUBLE_EQ(convert({254.0, Unit::kMillimetre}, Unit::kInch), 10.0);
  EXPECT_EQ(withUnit({3.0, Unit::kNone}, Unit::kCentimetre).unit, Unit::kCentimetre);
  EXPECT_EQ(withUnit({3.0, Unit::kInch}, Unit::kCentimetre).unit, Unit::kInch);
}

// A drawing or a G-code file is in inches only for a length given in inches.
TEST(Length, DrawsInInchesOnlyForALengthInInches) {
  EXPECT_EQ(drawingUnitOf({8.0, Unit::kInch}), Unit::kInch);
  EXPECT_EQ(drawingUnitOf({200.0, Unit::kMillimetre}), Unit::kMillimetre);
  EXPECT_EQ(drawingUnitOf({20.0, Unit::kCentimetre}), Unit::kMillimetre);
  EXPECT_EQ(drawingUnitOf({150.0, Unit::kNone}), Unit::kMillimetre);
}

TEST(Length, WritesTheShortestFormAndTheSuffix) {
  EXPECT_EQ(formatLength({200.0, Unit::kMillimetre}), "200 mm");
  EXPECT_EQ(formatLength({7.25, Unit::kInch}), "7.25 in");
  EXPECT_EQ(formatLength({0.1, Unit::kNone}), "0.1");
  EXPECT_EQ(suffixOf(Unit::kCentimetre), "cm");
  EXPECT_EQ(suffixOf(Unit::kNone), "");
}

}  // namespace
}  // namespace units
