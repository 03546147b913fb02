// Files written by zephra export, loaded into XFOIL, a real reader of airfoil coordinates:
// XFOIL runs headless (graphics off, no DISPLAY) and reports the name, the point count, the
// ordering, the chord, and the maximum thickness and camber that it measures itself. Skipped
// where xfoil is not installed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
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

TEST(Xfoil, ReadsExportedSeligFilesOfEveryFamilyAsTheExactSections) {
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
      // The other families, measured the same way. The five-digit lines rise steeply from the
      // leading edge (slope 0.305 for 230), so the chord XFOIL takes tilts further and the
      // camber it reads is well below the line's 0.0184.
      {{}, "23012", 161, 1.0, 1.00066, 0.12005, 0.300, 0.01461, 0.150},
      {{}, "23112", 161, 1.0, 1.00079, 0.12009, 0.300, 0.01669, 0.149},
      {{}, "0012-34", 161, 1.0, 1.00000, 0.12000, 0.400, 0.0, 0.0},
      {{"--trailing-edge", "closed"}, "0012-34", 161, 1.0, 1.00000, 0.12000, 0.400, 0.0, 0.0},
      {{}, "2412-63", 161, 1.0, 1.00008, 0.12004, 0.298, 0.01906, 0.415},
      {{}, "23015-64", 161, 1.0, 1.00101, 0.15002, 0.401, 0.01278, 0.150},
      {{}, "16-012", 161, 1.0, 1.00000, 0.12000, 0.500, 0.0, 0.0},
      {{}, "16-212", 161, 1.0, 1.00008, 0.12000, 0.500, 0.01060, 0.514},
      {{"--chord", "8in"}, "16-212", 161, 8.0, 1.00008, 0.12000, 0.500, 0.01060, 0.514},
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

// XFOIL's inviscid panel solution of exported files against describe's thin-airfoil zero-lift
// angle, with XFOIL's floating-point trap taken away (xfoil_quiet_fpe.cpp); PACC writes the
// polar of CL 0. Thin-airfoil theory leaves out the thickness, which makes these 12 % sections'
// zero-lift angles a few percent more negative in the panel solution: XFOIL reads 0.011 deg
// (16-212) to 0.092 deg (23015-64, 15 % thick) below the thin-airfoil value. So XFOIL's angle must
// lie below describe's, by at most 0.1 deg: an error of describe's of more than 0.1 deg either
// way is caught (a tenth of these angles is 0.075 to 0.21 deg), and so is a wrong sign.
TEST(Xfoil, InviscidZeroLiftAngleMeetsThinAirfoilTheory) {
  if (display::findOnPath("xfoil").empty()) GTEST_SKIP() << "xfoil is not installed";
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  for (const char* designation : {"2412", "23012", "23112", "2412-63", "23015-64", "16-212"}) {
    SCOPED_TRACE(designation);
    const std::string section = folder.path + "/section.dat";
    const std::string polar = folder.path + "/polar.txt";
    std::remove(polar.c_str());
    ASSERT_EQ(tests::runZephra({"export", designation, "-o", section}, "").status, 0);
    const tests::ProgramRun described = tests::runZephra({"describe", designation}, "");
    ASSERT_EQ(described.status, 0);
    const double thinAirfoil = numberAfter(described.out, "zero-lift angle +(-?[0-9.]+) deg");
    ASSERT_FALSE(std::isnan(thinAirfoil)) << described.out;

    const tests::ProgramRun run = tests::runTool(
        "env", {"LD_PRELOAD=" ZEPHRA_XFOIL_QUIET_FPE, "xfoil"},
        "PLOP\nG\n\nLOAD " + section + "\n\nPANE\nOPER\nPACC\n" + polar + "\n\nCL 0\n\nQUIT\n");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The polar's last line: alpha CL CD CDp CM ...
    const std::string text = tests::readFile(polar);
    std::smatch match;
    ASSERT_TRUE(std::regex_search(
        text, match, std::regex("\n +(-?[0-9.]+) +(-?[0-9.]+) +\\S+ +\\S+ +\\S+.*\\s*$")))
        << text;
    const double alpha = std::strtod(match[1].str().c_str(), nullptr);
    EXPECT_NEAR(std::strtod(match[2].str().c_str(), nullptr), 0.0, 1e-4);
    EXPECT_LT(alpha, thinAirfoil);
    EXPECT_GT(alpha, thinAirfoil - 0.1);
  }
}

}  // namespace
