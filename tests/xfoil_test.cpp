// Files written by zephra export, loaded into XFOIL, a real reader of airfoil coordinates:
// XFOIL runs headless (graphics off, no DISPLAY) and reports the name, the point count, the
// ordering, the chord, and the maximum thickness and camber that it measures itself. Skipped
// where xfoil is not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "display/testing/images.h"
#include "tests/program_run.h"

namespace {

struct XfoilReport {
  std::string name;
  int points = 0;
  bool counterClockwise = false;
  double thickness = 0.0;
  double thicknessAt = 0.0;
  double camber = 0.0;
  double camberAt = 0.0;
  double chord = 0.0;
};

double numberAfter(const std::string& text, const std::string& pattern) {
  std::smatch match;
  if (!std::regex_search(text, match, std::regex(pattern))) return std::nan("");
  return std::strtod(match[1].str().c_str(), nullptr);
}

// PLOP, G and a blank line switch XFOIL's graphics off; LOAD reads the file and reports it.
XfoilReport loadIntoXfoil(const std::string& path) {
  const tests::ProgramRun run =
      tests::runTool("xfoil", {}, "PLOP\nG\n\nLOAD " + path + "\n\nQUIT\n");
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  XfoilReport report;
  std::smatch match;
  if (std::regex_search(run.out, match, std::regex("Labeled airfoil file\\.  Name:  (.*\\S)"))) {
    report.name = match[1];
  }
  report.points =
      static_cast<int>(numberAfter(run.out, "Number of input coordinate points: *(\\d+)"));
  report.counterClockwise = run.out.find("Counterclockwise ordering") != std::string::npos;
  report.thickness = numberAfter(run.out, "Max thickness = *(\\S+)");
  report.thicknessAt = numberAfter(run.out, "Max thickness = *\\S+ +at x = *(\\S+)");
  report.camber = numberAfter(run.out, "Max camber    = *(\\S+)");
  report.camberAt = numberAfter(run.out, "Max camber    = *\\S+ +at x = *(\\S+)");
  report.chord = numberAfter(run.out, "Chord = *(\\S+)");
  return report;
}

struct XfoilCase {
  std::vector<std::string> options;  // after the designation
  const char* designation;
  int points;
  double scale;  // the chord the file is multiplied by
  // Fractions of the chord (before the scale), worked out from the section's definition at
  // 20,001 points a surface the way XFOIL measures: its leading edge is the point farthest
  // from the trailing edge (the middle of the two end points), the chord runs from there to
  // the trailing edge, and thickness and camber are the difference and the mean of the upper
  // and lower surfaces across that chord. So a cambered section reads a little off its
  // designation: 2412 reads 0.0191 at 0.42, not 0.02 at 0.4 (which a file with the thickness
  // added vertically would show), and its chord is 1.00008.
  double chord;
  double thickness;
  double thicknessAt;
  double camber;
  double camberAt;
};

TEST(Xfoil, ReadsExportedSeligFilesAsTheExactSections) {
  if (display::findOnPath("xfoil").empty()) GTEST_SKIP() << "xfoil is not installed";
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const XfoilCase cases[] = {
      {{}, "0012", 161, 1.0, 1.00000, 0.12003, 0.300, 0.0, 0.0},
      {{}, "2412", 161, 1.0, 1.00008, 0.12007, 0.299, 0.01906, 0.417},
      {{}, "4412", 161, 1.0, 1.00030, 0.12017, 0.296, 0.03816, 0.416},
      {{}, "2012", 161, 1.0, 1.00020, 0.12001, 0.299, 0.00484, 0.511},
      {{}, "6409", 161, 1.0, 1.00037, 0.09028, 0.292, 0.05848, 0.409},
      {{}, "1408", 161, 1.0, 1.00001, 0.08003, 0.299, 0.00979, 0.407},
      {{"--trailing-edge", "closed"}, "2412", 161, 1.0, 1.00008, 0.12005, 0.298, 0.01906, 0.417},
      {{"--points", "161"}, "4412", 321, 1.0, 1.00030, 0.12017, 0.296, 0.03816, 0.416},
      {{"--points", "41"}, "0021", 81, 1.0, 1.00000, 0.21006, 0.300, 0.0, 0.0},
      {{"--chord", "200mm"}, "2412", 161, 200.0, 1.00008, 0.12007, 0.299, 0.01906, 0.417},
  };
  int fileNumber = 0;
  for (const XfoilCase& c : cases) {
    const std::string path = folder.path + "/section" + std::to_string(++fileNumber) + ".dat";
    std::vector<std::string> arguments = {"export", c.designation, "-o", path};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    SCOPED_TRACE(testing::Message() << c.designation << " " << testing::PrintToString(c.options));
    ASSERT_EQ(tests::runZephra(arguments, "").status, 0);

    const XfoilReport report = loadIntoXfoil(path);
    EXPECT_EQ(report.name, std::string("NACA ") + c.designation);
    EXPECT_EQ(report.points, c.points);
    EXPECT_TRUE(report.counterClockwise);
    EXPECT_NEAR(report.chord, c.chord * c.scale, 3e-5 * c.scale);
    // XFOIL measures through a spline of the file's points: a few 1e-5 from the dense figures.
    EXPECT_NEAR(report.thickness, c.thickness * c.scale, 2e-4 * c.scale);
    EXPECT_NEAR(report.thicknessAt, c.thicknessAt * c.scale, 0.015 * c.scale);
    EXPECT_NEAR(report.camber, c.camber * c.scale, 2e-4 * c.scale);
    if (c.camber > 0.0) {
      EXPECT_NEAR(report.camberAt, c.camberAt * c.scale, 0.015 * c.scale);
    }
  }
}

}  // namespace
