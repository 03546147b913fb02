#include "wing/table_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "coordinates/coordinate_read.h"
#include "wing/testing/section_testing.h"

namespace wing {
namespace {

using testing::FourDigit;
using testing::Point;

// A Selig file of a four-digit section built from its definition, at `points` cosine
// stations a surface, every coordinate times scale and moved by (dx, dy).
// Numbers in full, so that two files of one section differ only in their last bits.
std::string number(double value) {
  std::array<char, 32> text;
  return {text.data(), std::to_chars(text.data(), text.data() + text.size(), value).ptr};
}

std::string seligText(const FourDigit& s, int points, double scale = 1.0, double dx = 0.0,
                      double dy = 0.0) {
  std::string text = "TEST SECTION\n";
  const auto line = [&](const Point& p) {
    text += number(p.x * scale + dx) + " " + number(p.y * scale + dy) + "\n";
  };
  for (int i = points - 1; i >= 0; --i) {
    line(testing::surfacePoint(s, 0.5 * (1.0 - std::cos(std::numbers::pi * i / (points - 1))), 1));
  }
  for (int i = 1; i < points; ++i) {
    line(testing::surfacePoint(s, 0.5 * (1.0 - std::cos(std::numbers::pi * i / (points - 1))), -1));
  }
  return text;
}

TableSection build(const std::string& text) {
  coordinates::CoordinateTable table;
  std::string message;
  EXPECT_TRUE(coordinates::parseCoordinateText(text, "t.dat", table, message)) << message;
  TableSection section;
  EXPECT_TRUE(buildTableSection(table, "t.dat", section, message)) << message;
  return section;
}

// Drawn smoothly through the points: between a 61-point file's points, round the nose
// included, the interpolated surfaces stay on the true section within 2e-5 of the chord,
// where straight joins are off by up to 4e-4 at the nose.
TEST(TableSection, FollowsTheTrueSectionBetweenAFilesPoints) {
  const FourDigit s = testing::fourDigit("2412");
  const TableSection section = build(seligText(s, 61));
  const std::vector<Point> truth = testing::denseOutline(s, {});
  double worst = 0.0;
  for (int i = 0; i <= 4000; ++i) {
    const double f = std::pow(i / 4000.0, 2.0);
    const geometry::StationPoints points = tableStation(section, f);
    worst = std::max(worst, testing::loopDistance({points.upper.x, points.upper.y}, truth));
    worst = std::max(worst, testing::loopDistance({points.lower.x, points.lower.y}, truth));
  }
  EXPECT_LT(worst, 2e-5);
  // The ends: at f = 0 both surfaces are at the nose, the true section's foremost point, which
  // lies ahead of the file's (0, 0) between it and its next upper point; the trailing edges
  // are at f = 1.
  const Point foremost = *std::min_element(
      truth.begin(), truth.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
  EXPECT_LT(foremost.x, -5e-5);
  const geometry::StationPoints nose = tableStation(section, 0.0);
  EXPECT_NEAR(nose.upper.x, foremost.x, 2e-6);
  EXPECT_LT(testing::loopDistance({nose.upper.x, nose.upper.y}, truth), 2e-5);
  EXPECT_EQ(nose.lower.y, nose.upper.y);
  const geometry::StationPoints tail = tableStation(section, 1.0);
  EXPECT_NEAR(tail.upper.x, testing::surfacePoint(s, 1.0, 1).x, 1e-6);
  EXPECT_NEAR(tail.upper.y, testing::surfacePoint(s, 1.0, 1).y, 1e-6);
  EXPECT_NEAR(tail.lower.y, testing::surfacePoint(s, 1.0, -1).y, 1e-6);
}

// A file in millimetres somewhere on the board, a Lednicer file and a Selig file that runs
// round the other way are all the same section as the unit-chord file.
TEST(TableSection, NormalisesChordPlaceAndLayout) {
  // 2412 at 41 points: the file's foremost point is its (0, 0).
  const FourDigit s = testing::fourDigit("2412");
  const TableSection unit = build(seligText(s, 41));
  const TableSection moved = build(seligText(s, 41, 250.0, 30.0, -4.0));

  // Lednicer and reversed Selig, from the same points.
  std::vector<std::string> upper;
  std::vector<std::string> lower;
  for (int i = 0; i < 41; ++i) {
    const double x = 0.5 * (1.0 - std::cos(std::numbers::pi * i / 40));
    const Point u = testing::surfacePoint(s, x, 1);
    const Point l = testing::surfacePoint(s, x, -1);
    upper.push_back(number(u.x) + " " + number(u.y) + "\n");
    lower.push_back(number(l.x) + " " + number(l.y) + "\n");
  }
  std::string lednicer = "L\n41. 41.\n\n";
  for (const std::string& line : upper) lednicer += line;
  lednicer += "\n";
  for (const std::string& line : lower) lednicer += line;
  std::string reversed = "R\n";
  for (std::size_t i = lower.size(); i-- > 1;) reversed += lower[i];
  for (const std::string& line : upper) reversed += line;

  const TableSection fromLednicer = build(lednicer);
  const TableSection fromReversed = build(reversed);
  for (const double f : {0.0, 0.001, 0.02, 0.3, 0.77, 1.0}) {
    SCOPED_TRACE(f);
    const geometry::StationPoints a = tableStation(unit, f);
    for (const TableSection* other : {&moved, &fromLednicer, &fromReversed}) {
      SCOPED_TRACE(other == &moved ? "moved" : other == &fromLednicer ? "Lednicer" : "reversed");
      const geometry::StationPoints b = tableStation(*other, f);
      // The nose's height is found where the curve's x is least, to 1e-11 of the chord.
      EXPECT_NEAR(b.upper.x, a.upper.x, 1e-10);
      EXPECT_NEAR(b.upper.y, a.upper.y, 1e-10);
      EXPECT_NEAR(b.lower.x, a.lower.x, 1e-10);
      EXPECT_NEAR(b.lower.y, a.lower.y, 1e-10);
    }
  }
}

// A cambered nose reaches a little ahead of its foremost point: the file stays as it stands,
// the nose is where the drawn curve is farthest forward, and the curve passes through every
// point of the file, (0, 0) now a point of the lower surface.
TEST(TableSection, KeepsAUnitChordFileWhoseNoseReachesAheadOfZero) {
  const TableSection section =
      build("N\n1 0.001\n0.3 0.08\n0.01 0.02\n-0.0004 0.004\n0 0\n0.3 -0.04\n1 -0.001\n");
  EXPECT_LE(section.noseX, -0.0004);
  EXPECT_GT(section.noseX, -0.001);
  const geometry::StationPoints nose = tableStation(section, 0.0);
  EXPECT_EQ(nose.upper.x, section.noseX);
  EXPECT_EQ(nose.lower.x, section.noseX);
  EXPECT_EQ(nose.upper.y, nose.lower.y);
  const auto fraction = [&](double x) { return (x - section.noseX) / (1.0 - section.noseX); };
  EXPECT_NEAR(tableStation(section, fraction(0.0)).lower.y, 0.0, 1e-12);
  EXPECT_NEAR(tableStation(section, fraction(0.01)).upper.y, 0.02, 1e-12);
  EXPECT_NEAR(tableStation(section, fraction(0.3)).upper.y, 0.08, 1e-12);
  EXPECT_NEAR(tableStation(section, fraction(0.3)).lower.y, -0.04, 1e-12);
  EXPECT_NEAR(tableStation(section, 1.0).upper.y, 0.001, 1e-15);
  EXPECT_NEAR(tableStation(section, 1.0).lower.y, -0.001, 1e-15);
}

TEST(TableSection, RefusesALoopThatIsNoSectionNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"A\n1 0\n0.5 0.05\n0.6 0.04\n0 0\n0.5 -0.05\n1 0\n",
       "t.dat, line 3: x 0.5 does not rise from 0.6 towards the trailing edge of the upper "
       "surface"},
      {"A\n1 0\n0.5 0.05\n0 0\n0.5 -0.05\n0.4 -0.04\n1 0\n",
       "t.dat, line 6: x 0.4 does not rise from 0.5 towards the trailing edge of the lower "
       "surface"},
      {"A\n1 0\n0 0\n0.5 -0.05\n0.8 -0.03\n1 -0.01\n",
       "t.dat, line 3: the leading edge (the point of least x) leaves fewer than 3 points on "
       "one surface"},
      {"A\n1 0\n0 0\n1 -0.01\n", "t.dat: 3 points; a section needs at least 5"},
      {"A\n0.5 0.1\n", "t.dat: 1 point; a section needs at least 5"},
      {"A\n1 0\n1 0\n0.5 0.1\n0.5 0.1\n0 0\n1 -0.01\n",
       "t.dat: 4 points; a section needs at least 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    coordinates::CoordinateTable table;
    std::string message;
    ASSERT_TRUE(coordinates::parseCoordinateText(c.text, "t.dat", table, message)) << message;
    TableSection section;
    EXPECT_FALSE(buildTableSection(table, "t.dat", section, message));
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
}  // namespace wing
