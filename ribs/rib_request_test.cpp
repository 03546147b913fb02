#include "ribs/rib_request.h"

#include <gtest/gtest.h>

namespace ribs {
namespace {

TEST(RibRequest, ReadsASparsNotch) {
  Spar spar;
  std::string message;
  ASSERT_TRUE(parseSpar("0.3,6mm,0.4cm", spar, message)) << message;
  EXPECT_EQ(spar.text, "0.3,6mm,0.4cm");
  EXPECT_EQ(spar.position, 0.3);
  EXPECT_EQ(units::inMillimetres(spar.width), 6.0);
  EXPECT_EQ(units::inMillimetres(spar.depth), 4.0);
  EXPECT_EQ(spar.side, SparSide::kTop);
  ASSERT_TRUE(parseSpar("0.65,0.25in,3,bottom", spar, message)) << message;
  EXPECT_EQ(spar.position, 0.65);
  EXPECT_DOUBLE_EQ(units::inMillimetres(spar.width), 6.35);
  EXPECT_EQ(units::inMillimetres(spar.depth), 3.0);
  EXPECT_EQ(spar.side, SparSide::kBottom);
  ASSERT_TRUE(parseSpar("0.5,5,5,top", spar, message)) << message;
  EXPECT_EQ(spar.side, SparSide::kTop);
}

TEST(RibRequest, RefusesAMalformedSparNamingIt) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"0.3,6mm", "--spar 0.3,6mm: expected F,W,D[,top|bottom]"},
      {"0.3,6,4,top,5", "--spar 0.3,6,4,top,5: expected F,W,D[,top|bottom]"},
      {"", "--spar : expected F,W,D[,top|bottom]"},
      {"a,6,4", "--spar a,6,4: F must be a number, the notch's place as a fraction of the chord"},
      {",6,4", "--spar ,6,4: F must be a number, the notch's place as a fraction of the chord"},
      {"0.3x,6,4",
       "--spar 0.3x,6,4: F must be a number, the notch's place as a fraction of the chord"},
      {"0.3,0,4", "--spar 0.3,0,4: W must be a length above 0 (mm, cm or in; a bare number is mm)"},
      {"0.3,6ft,4",
       "--spar 0.3,6ft,4: W must be a length above 0 (mm, cm or in; a bare number is mm)"},
      {"0.3,6,-4",
       "--spar 0.3,6,-4: D must be a length above 0 (mm, cm or in; a bare number is mm)"},
      {"0.3,6,4,side", "--spar 0.3,6,4,side: the side must be top or bottom"},
      {"0.3,6,4,", "--spar 0.3,6,4,: the side must be top or bottom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Spar spar;
    spar.position = 0.7;
    std::string message;
    EXPECT_FALSE(parseSpar(c.text, spar, message));
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(spar.position, 0.7);  // left as it was
  }
}

}  // namespace
}  // namespace ribs
