#include "foam/foam_gcode.h"

#include <gtest/gtest.h>

namespace foam {
namespace {

FoamCut twoMoves(units::Unit unit) {
  FoamCut cut;
  cut.unit = unit;
  cut.feed = 254.0;
  cut.notes = {"root NACA 2412 (a test)", "tip\tfrom wing\n.dat"};
  cut.towers = {{-0.00001, 12.5, 25.4, -3.0}, {254.0, -0.000049, 0.0, 1.0 / 3.0}};
  return cut;
}

// Written out by hand: the unit, absolute moves, one G1 with all four axes and the feed a
// move, M2; a position that rounds to zero has no sign; notes cannot end their comment early.
TEST(FoamGcode, WritesTheMovesInTheMachinesUnit) {
  std::string text;
  writeFoamGcode(twoMoves(units::Unit::kMillimetre), text);
  EXPECT_EQ(text,
            "(root NACA 2412 [a test])\n"
            "(tip from wing .dat)\n"
            "G21\n"
            "G90\n"
            "G1 X0.0000 Y12.5000 U25.4000 V-3.0000 F254\n"
            "G1 X254.0000 Y0.0000 U0.0000 V0.3333 F254\n"
            "M2\n");
  writeFoamGcode(twoMoves(units::Unit::kInch), text);
  EXPECT_EQ(text,
            "(root NACA 2412 [a test])\n"
            "(tip from wing .dat)\n"
            "G20\n"
            "G90\n"
            "G1 X0.00000 Y0.49213 U1.00000 V-0.11811 F10\n"
            "G1 X10.00000 Y0.00000 U0.00000 V0.01312 F10\n"
            "M2\n");
}

}  // namespace
}  // namespace foam
