#include "coordinates/coordinate_read.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "files/testing/scratch_folder.h"

namespace coordinates {
namespace {

struct Expected {
  double x;
  double y;
  int line;
};

void expectPoints(const CoordinateTable& table, std::initializer_list<Expected> expected) {
  ASSERT_EQ(table.points.size(), expected.size());
  std::size_t i = 0;
  for (const Expected& e : expected) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table.points[i].x, e.x);
    EXPECT_EQ(table.points[i].y, e.y);
    EXPECT_EQ(table.points[i].line, e.line);
    ++i;
  }
}

// The layouts as the databases write them, and as hand-edited files come: each row's text
// must give the same loop in Selig's order, with the line every point stood on.
TEST(CoordinateRead, ReadsSeligAndLednicerWithTheirLineNumbers) {
  CoordinateTable table;
  std::string message;
  ASSERT_TRUE(
      parseCoordinateText("NACA 0012 test\n1.0 0.00126\n0.5 0.05\n0 0\n0.5 -0.05\n"
                          "1 -0.00126\n",
                          "a.dat", table, message))
      << message;
  EXPECT_EQ(table.name, "NACA 0012 test");
  EXPECT_EQ(table.layout, Layout::kSelig);
  expectPoints(
      table,
      {{1.0, 0.00126, 2}, {0.5, 0.05, 3}, {0.0, 0.0, 4}, {0.5, -0.05, 5}, {1.0, -0.00126, 6}});

  // Lednicer: counts with their points, a blank line between the surfaces, the leading edge
  // in both; the upper surface comes reversed, the repeated leading edge once.
  ASSERT_TRUE(
      parseCoordinateText("  LEDNICER SECTION  \n3.  3.\n\n0. 0.\n.5 .05\n1. .00126\n\n"
                          "0. 0.\n.5 -.05\n1. -.00126\n",
                          "b.dat", table, message))
      << message;
  EXPECT_EQ(table.name, "LEDNICER SECTION");
  EXPECT_EQ(table.layout, Layout::kLednicer);
  expectPoints(
      table,
      {{1.0, 0.00126, 6}, {0.5, 0.05, 5}, {0.0, 0.0, 4}, {0.5, -0.05, 9}, {1.0, -0.00126, 10}});

  // CRLF, comments, blank lines, tabs, commas, a leading '+' and exponents.
  ASSERT_TRUE(
      parseCoordinateText("# made by hand\r\nhand made\r\n\r\n1.0,\t+0.001\r\n"
                          "  5e-1 , 5E-2\r\n# the nose\r\n0\t0\r\n0.5 -0.05\r\n"
                          "1.0 -1e-3",
                          "c.dat", table, message))
      << message;
  EXPECT_EQ(table.name, "hand made");
  expectPoints(table,
               {{1.0, 0.001, 4}, {0.5, 0.05, 5}, {0.0, 0.0, 7}, {0.5, -0.05, 8}, {1.0, -0.001, 9}});

  // No name line: the first point is a point. Counts that are not whole are a point too.
  ASSERT_TRUE(parseCoordinateText("1 0\n0 0\n1 -0.01\n", "d.dat", table, message)) << message;
  EXPECT_EQ(table.name, "");
  EXPECT_EQ(table.points.size(), 3u);
  ASSERT_TRUE(parseCoordinateText("name\n2.5 3\n0 0\n2.5 -1\n", "e.dat", table, message));
  EXPECT_EQ(table.layout, Layout::kSelig);
  EXPECT_EQ(table.points.size(), 3u);
}

// Every refusal names the file and, where there is one, the line, and says what is wrong.
TEST(CoordinateRead, RefusesWhatIsNoCoordinateFileNamingFileAndLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"", "x.dat: no name line and no points"},
      {"# only a comment\n\n", "x.dat: no name line and no points"},
      {"just a name\n", "x.dat: no points after the name line"},
      {"name\n1 0\n0.5 abc\n", "x.dat, line 3: expected two numbers, x and y, found '0.5 abc'"},
      {"name\n1 0\n0.5 0.1 0.2\n",
       "x.dat, line 3: expected two numbers, x and y, found '0.5 0.1 0.2'"},
      {"name\n1 0\n0.5\n", "x.dat, line 3: expected two numbers, x and y, found '0.5'"},
      {"name\r\n1 0\r\n0.5,,0.1\r\n",
       "x.dat, line 3: expected two numbers, x and y, found '0.5,,0.1'"},
      {"name\n1 0\n++1 0\n", "x.dat, line 3: expected two numbers, x and y, found '++1 0'"},
      {"name\n1 0\ninf 0\n", "x.dat, line 3: expected two numbers, x and y, found 'inf 0'"},
      {"name\n1 0\n0x1 0\n", "x.dat, line 3: expected two numbers, x and y, found '0x1 0'"},
      {"name\n3. 3.\n0 0\n0.5 0.1\n1 0\n0 0\n1 0\n",
       "x.dat, line 2: the surfaces' point counts 3 and 3 do not add up to the 5 points that "
       "follow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CoordinateTable table;
    std::string message;
    EXPECT_FALSE(parseCoordinateText(c.text, "x.dat", table, message));
    EXPECT_EQ(message, c.message);
  }
}

TEST(CoordinateRead, ReadsAFileAndNamesOneItCannotRead) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::filesystem::path folder = scratch.path;
  std::ofstream(folder / "s.dat", std::ios::binary) << "S\n1 0\n0 0\n1 -0.01\n";
  CoordinateTable table;
  std::string message;
  ASSERT_TRUE(readCoordinateFile(folder / "s.dat", table, message)) << message;
  EXPECT_EQ(table.name, "S");
  EXPECT_EQ(table.points.size(), 3u);

  const std::string missing = (folder / "missing.dat").string();
  EXPECT_FALSE(readCoordinateFile(missing, table, message));
  EXPECT_EQ(message, "cannot read " + missing + ": No such file or directory");
  EXPECT_FALSE(readCoordinateFile(folder, table, message));
  EXPECT_EQ(message, "cannot read " + folder.string() + ": Is a directory");
  std::ofstream(folder / "bad.dat", std::ios::binary) << "S\n1 0\nx y\n";
  EXPECT_FALSE(readCoordinateFile(folder / "bad.dat", table, message));
  EXPECT_EQ(message,
            (folder / "bad.dat").string() + ", line 3: expected two numbers, x and y, found 'x y'");
}

}  // namespace
}  // namespace coordinates
