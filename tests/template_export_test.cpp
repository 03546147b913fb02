// Whole-program tests of the templates: zephra export -o rib.pdf|svg|dxf and the dialogue's
// --save-templates, read back by poppler, librsvg and ezdxf and measured at true size; the
// paper the locale chooses; the messages and exit statuses of what cannot be drawn or written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/exact_section.h"
#include "geometry/section_designation.h"
#include "templates/drawing.h"
#include "templates/testing/section_reference.h"
#include "templates/testing/template_readers.h"
#include "tests/program_run.h"

namespace {

using tests::namesIn;
using tests::ProgramRun;
using tests::runZephra;
namespace fs = std::filesystem;

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
const std::vector<std::string> kPdfTools{"pdfinfo", "pdftoppm", "pdftotext"};

// The chord of the section on a picture, measured as the outline's extent over the rows the
// exact section spans (with 1 mm to spare).
double measuredChord(const templates::Raster& raster, std::int32_t designation, double chord) {
  geometry::ExactShape shape;
  EXPECT_TRUE(geometry::decodeExactShape(designation, geometry::TrailingEdge::kOpen, shape));
  std::vector<double> stations;
  geometry::placeStations(1001, geometry::PointSpacing::kCosine, stations);
  geometry::ExactSection section;
  geometry::computeExactSection(shape, stations, chord, section);
  double above = 0.0;
  double below = 0.0;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    above = std::max(above, section.upper[i].y);
    below = std::max(below, -section.lower[i].y);
  }
  const templates::SectionOnPicture found =
      templates::findSection(raster, above + 1.0, below + 1.0, templates::kCutStroke);
  EXPECT_TRUE(found.found);
  return found.extent;
}

double pdfChord(const std::string& pdf, std::int32_t designation, double chord) {
  templates::Raster raster;
  EXPECT_TRUE(templates::renderPdfPage(pdf, 1, raster)) << pdf;
  return measuredChord(raster, designation, chord);
}

// A4 (595.276 x 841.89 points) or letter (612 x 792), in either orientation.
bool isPaper(double width, double height, double shortSide, double longSide) {
  return std::abs(std::min(width, height) - shortSide) < 0.01 &&
         std::abs(std::max(width, height) - longSide) < 0.01;
}

TEST(ExportTemplate, EachFormatAtTheChordGiven) {
  if (!templates::haveCommands(kPdfTools) || !templates::haveCommands({"rsvg-convert"})) {
    GTEST_SKIP() << "poppler-utils or librsvg2-bin not installed";
  }
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const struct {
    std::vector<std::string> arguments;
    const char* file;
    double chord;  // millimetres
  } cases[] = {
      {{"2412", "--paper", "a4"}, "rib.pdf", 100.0},  // a template without --chord
      {{"2412", "--chord", "150", "--paper", "a4"}, "rib.pdf", 150.0},  // bare: millimetres
      {{"0012", "--chord", "8in", "--paper", "letter"}, "rib.pdf", 203.2},
      {{"2412", "--chord", "20cm"}, "rib.svg", 200.0},
      {{"2412", "--chord", "120mm", "--format", "svg"}, "rib.pdf", 120.0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> arguments = {"export"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const std::string path = folder.path + "/" + c.file;
    arguments.insert(arguments.end(), {"-o", path});
    SCOPED_TRACE(testing::Message() << c.file << " at " << c.chord << " mm");
    const ProgramRun run = runZephra(arguments, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const bool svg = std::find(arguments.begin(), arguments.end(), "svg") != arguments.end() ||
                     path.ends_with(".svg");
    const std::int32_t designation = std::stoi(c.arguments[0]);
    templates::Raster raster;
    if (svg) {
      ASSERT_TRUE(templates::renderSvgFile(path, raster));
      EXPECT_NEAR(measuredChord(raster, designation, c.chord), c.chord, 0.3);
    } else {
      EXPECT_NEAR(pdfChord(path, designation, c.chord), c.chord, 0.3);
    }
  }
}

// 600 mm on A4 is three landscape pages (see PagePlan's cases); on A3 it is two.
TEST(ExportTemplate, ALongChordIsTiledOverThePaperAsked) {
  if (!templates::haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils not installed";
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string pdf = folder.path + "/rib.pdf";
  for (const auto& [paper, pages, shortSide, longSide] :
       {std::tuple{"a4", 3, 210.0, 297.0}, std::tuple{"a3", 2, 297.0, 420.0}}) {
    SCOPED_TRACE(paper);
    const ProgramRun run =
        runZephra({"export", "2412", "--chord", "600mm", "--paper", paper, "-o", pdf}, "");
    ASSERT_EQ(run.status, 0) << run.err;
    templates::PdfPages info;
    ASSERT_TRUE(templates::readPdfPages(pdf, info));
    EXPECT_EQ(info.count, pages);
    for (int page = 0; page < info.count; ++page) {
      EXPECT_NEAR(info.widths[page], longSide * kPointsPerMillimetre, 0.01);
      EXPECT_NEAR(info.heights[page], shortSide * kPointsPerMillimetre, 0.01);
    }
  }
}

// The DXF outline passes through every point of the Selig file of the same chord, --points and
// --spacing, in the same order, and between them follows the exact section within 0.02 mm:
// 600 mm with 11 uniformly spaced points a surface, whose straight joins would be millimetres
// off. A chord in inches writes inches.
TEST(ExportTemplate, DxfOutlinePassesThroughTheExportedPointsAndFollowsTheSection) {
  const std::string python = templates::ezdxfPython();
  if (python.empty()) GTEST_SKIP() << "python3-ezdxf not installed";
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string script = folder.path + "/read.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "d = ezdxf.readfile(sys.argv[1])\n"
                           "print(d.header.get('$INSUNITS', 0))\n"
                           "p = [e for e in d.modelspace() if e.dxf.layer == 'CUT']\n"
                           "print(len(p), int(p[0].closed), len(p[0]))\n"
                           "for x, y in p[0].get_points('xy'): print('%.17g %.17g' % (x, y))\n";
  const struct {
    std::vector<std::string> shape;
    int units;
    double millimetresPerUnit;
    double chord;  // in the file's unit
  } cases[] = {
      {{"4412", "--chord", "8in", "--points", "101"}, 1, 25.4, 8.0},
      {{"2412", "--chord", "600mm", "--points", "11", "--spacing", "uniform"}, 4, 1.0, 600.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shape[0] + " " + c.shape[2]);
    const std::string dxf = folder.path + "/rib.dxf";
    std::vector<std::string> arguments = {"export"};
    arguments.insert(arguments.end(), c.shape.begin(), c.shape.end());
    arguments.insert(arguments.end(), {"-o", dxf});
    ASSERT_EQ(runZephra(arguments, "").status, 0);
    arguments.resize(arguments.size() - 2);
    std::istringstream selig(runZephra(arguments, "").out);

    std::string listing;
    ASSERT_EQ(templates::runCommand(python + " '" + script + "' '" + dxf + "'", listing), 0);
    std::istringstream in(listing);
    int units = 0;
    int cuts = 0;
    int closed = 0;
    std::size_t count = 0;
    in >> units >> cuts >> closed >> count;
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(closed, 1);
    std::vector<templates::ReferencePoint> outline(count);
    for (templates::ReferencePoint& point : outline) in >> point.x >> point.y;

    // "NACA 4412", then one "x y" a line with six decimals, each a vertex further on.
    std::string name;
    std::getline(selig, name);
    std::size_t next = 0;
    std::size_t points = 0;
    double x = 0.0;
    double y = 0.0;
    while (selig >> x >> y) {
      ++points;
      while (next < outline.size() &&
             (std::abs(outline[next].x - x) > 6e-7 || std::abs(outline[next].y - y) > 6e-7)) {
        ++next;
      }
      EXPECT_LT(next, outline.size()) << "point " << points << " (" << x << ", " << y << ")";
    }
    EXPECT_GT(points, 20u);
    EXPECT_GT(count, points);

    for (templates::ReferencePoint& point : outline) {
      point = {point.x / c.chord, point.y / c.chord};
    }
    const templates::ReferenceShape shape = templates::referenceShape(std::stoi(c.shape[0]));
    EXPECT_LT(templates::largestDeviation(shape, outline, false) * c.chord * c.millimetresPerUnit,
              0.02);
  }
}

// A closed trailing edge ends both surfaces at (chord, 0): the closed outline passes there
// once, beginning there.
TEST(ExportTemplate, DxfOfAClosedTrailingEdgeMeetsItOnce) {
  const std::string python = templates::ezdxfPython();
  if (python.empty()) GTEST_SKIP() << "python3-ezdxf not installed";
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string dxf = folder.path + "/rib.dxf";
  ASSERT_EQ(
      runZephra({"export", "0012", "--trailing-edge", "closed", "--chord", "250", "-o", dxf}, "")
          .status,
      0);
  const std::string script = folder.path + "/read.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "d = ezdxf.readfile(sys.argv[1])\n"
                           "p = [e for e in d.modelspace() if e.dxf.layer == 'CUT'][0]\n"
                           "q = list(p.get_points('xy'))\n"
                           "print(int(p.closed), sum(1 for x, y in q if (x, y) == (250, 0)),"
                           " q[0][0], q[0][1], q[-1][0], q[-1][1])\n";
  std::string listing;
  ASSERT_EQ(templates::runCommand(python + " '" + script + "' '" + dxf + "'", listing), 0);
  std::istringstream in(listing);
  int closed = 0;
  int atEdge = 0;
  double firstX = 0.0;
  double firstY = 0.0;
  double lastX = 0.0;
  double lastY = 0.0;
  in >> closed >> atEdge >> firstX >> firstY >> lastX >> lastY;
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(atEdge, 1);
  EXPECT_EQ(firstX, 250.0);
  EXPECT_EQ(firstY, 0.0);
  EXPECT_LT(lastX, 250.0);  // the lower surface's last point before the edge
  EXPECT_LT(lastY, 0.0);
}

// Every family's template at 200 mm. The DXF, read by ezdxf: its outline within 0.02 mm of the
// section (geometry's points at 20,001 a surface, which its own tests hold to the published
// formulas) and its leading-edge circle by hand (geometry's circle test: the definition's
// radius on the mean line's slope at the leading edge, on the chord line for the 16-series, none
// for the sharp edge of I = 0; 23112's slope there is k1 / 6 (3 r^2 - k2/k1 (1 - r)^3 - r^3) =
// 0.336388). The PDF's title block names the family and its parameters.
TEST(ExportTemplate, EveryFamilysTemplateFollowsItsSectionAndNamesIt) {
  const std::string python = templates::ezdxfPython();
  if (python.empty() || !templates::haveCommands(kPdfTools)) {
    GTEST_SKIP() << "python3-ezdxf or poppler-utils not installed";
  }
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string script = folder.path + "/read.py";
  std::ofstream(script) << "import sys, ezdxf\n"
                           "d = ezdxf.readfile(sys.argv[1])\n"
                           "print(len(d.audit().errors))\n"
                           "c = [e for e in d.modelspace() if e.dxftype() == 'CIRCLE']\n"
                           "print(len(c))\n"
                           "for e in c: print('%.17g %.17g %.17g' % (e.dxf.center.x,"
                           " e.dxf.center.y, e.dxf.radius))\n"
                           "p = [e for e in d.modelspace() if e.dxf.layer == 'CUT'][0]\n"
                           "print(len(p))\n"
                           "for x, y in p.get_points('xy'): print('%.17g %.17g' % (x, y))\n";
  const struct {
    const char* designation;
    const char* familyLine;
    const char* radiusLine;
    std::vector<double> circle;  // centre and radius, fractions of the chord; none: no circle
  } cases[] = {
      {"23012",
       "five-digit: design lift coefficient 0.3, camber at 15 %",
       "leading-edge radius 1.587 % of chord",
       {0.015176359689, 0.004630072122, 0.0158669298}},
      {"16-212",
       "16-series: design lift coefficient 0.2",
       "leading-edge radius 0.705 % of chord",
       {0.00705216, 0.0, 0.00705216}},
      {"0012-34",
       "four-digit modified: symmetric, I = 3, M = 4",
       "leading-edge radius 0.397 % of chord",
       {0.00396684, 0.0, 0.00396684}},
      {"23112",
       "five-digit reflexed: design lift coefficient 0.3, camber at 15 %",
       "leading-edge radius 1.587 % of chord",
       {0.015038854592, 0.005058884643, 0.0158669298}},
      {"23015-04",
       "five-digit modified: design lift coefficient 0.3, camber at 15 %, I = 0, M = 4",
       "sharp leading edge",
       {}},
  };
  std::vector<double> stations;
  geometry::placeStations(20001, geometry::PointSpacing::kCosine, stations);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation);
    const std::string dxf = folder.path + "/rib.dxf";
    const std::string pdf = folder.path + "/rib.pdf";
    ASSERT_EQ(runZephra({"export", c.designation, "--chord", "200mm", "-o", dxf}, "").status, 0);
    ASSERT_EQ(runZephra({"export", c.designation, "--chord", "200mm", "-o", pdf}, "").status, 0);
    std::string listing;
    ASSERT_EQ(templates::runCommand(python + " '" + script + "' '" + dxf + "'", listing), 0);
    std::istringstream in(listing);
    int errors = -1;
    std::size_t circles = 0;
    in >> errors >> circles;
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(circles, c.circle.empty() ? 0u : 1u);
    for (std::size_t k = 0; k < circles; ++k) {
      std::vector<double> circle(3);
      in >> circle[0] >> circle[1] >> circle[2];
      for (std::size_t i = 0; i < c.circle.size(); ++i) {
        EXPECT_NEAR(circle[i], 200.0 * c.circle[i], 1e-9) << i;
      }
    }
    std::size_t count = 0;
    in >> count;
    std::vector<templates::ReferencePoint> outline(count);
    for (templates::ReferencePoint& point : outline) in >> point.x >> point.y;
    ASSERT_GT(count, 161u);

    geometry::ExactShape shape;
    std::string why;
    ASSERT_TRUE(geometry::parseSection(c.designation, geometry::TrailingEdge::kOpen, shape, why));
    geometry::ExactSection section;
    geometry::computeExactSection(shape, stations, 200.0, section);
    std::vector<templates::ReferencePoint> around;
    for (auto point = section.upper.rbegin(); point != section.upper.rend(); ++point) {
      around.push_back({point->x, point->y});
    }
    for (auto point = section.lower.begin() + 1; point != section.lower.end(); ++point) {
      around.push_back({point->x, point->y});
    }
    double farthest = 0.0;
    for (const templates::ReferencePoint& point : outline) {
      farthest = std::max(farthest, templates::distanceToPolyline(around, point.x, point.y));
    }
    EXPECT_LT(farthest, 0.02);

    const std::string text = templates::pdfText(pdf);
    EXPECT_NE(text.find(std::string("NACA ") + c.designation), std::string::npos) << text;
    EXPECT_NE(text.find(c.familyLine), std::string::npos) << text;
    EXPECT_NE(text.find(c.radiusLine), std::string::npos) << text;
  }
}

TEST(ExportTemplate, OneFilePerDesignationInAFolder) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string dir = folder.path + "/ribs";
  const ProgramRun run = runZephra({"export", "0012", "2412", "-d", dir, "--format", "svg"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(namesIn(dir), (std::set<std::string>{"naca0012.svg", "naca2412.svg"}));
  EXPECT_EQ(tests::readFile(dir + "/naca2412.svg").rfind("<?xml", 0), 0u);
}

TEST(ExportTemplate, WhatCannotBeDrawnIsRefusedAndNothingWritten) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string pdf = folder.path + "/rib.pdf";
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"2412", "--paper", "b5", "-o", pdf},
       "zephra: export: --paper b5: not a paper (a4, letter, a3)"},
      {{"2412", "--chord", "20000mm", "-o", pdf},
       "zephra: export: --chord 20000mm: a template's chord is at most 10 m"},
      {{"2412", "--chord", "400in", "-o", folder.path + "/rib.dxf"},
       "zephra: export: --chord 400in: a template's chord is at most 10 m"},
      // 108 % of the chord in leading-edge radius: a sheet over 30 m wide.
      {{"9999", "--chord", "10000mm", "--paper", "a4", "-o", pdf},
       "zephra: export: NACA 9999: the PDF would need more than 1000 pages (a shorter chord, "
       "larger paper, SVG or DXF)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> arguments = {"export"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = runZephra(arguments, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.message);
    EXPECT_TRUE(namesIn(folder.path).empty());
  }
}

TEST(ExportTemplate, AFileThatCannotBeWrittenIsNamed) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string taken = folder.path + "/rib.pdf";
  fs::create_directory(taken);
  const ProgramRun run = runZephra({"export", "2412", "-o", taken}, "");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: export: cannot write " + taken + ": Is a directory\n");
  EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"rib.pdf"}));
}

// Letter where the locale prints on letter (en_US, compiled here from the C library's locale
// sources), A4 for the C locale, whatever LANG says when LC_PAPER says otherwise.
TEST(ExportTemplate, PaperFollowsTheLocale) {
  if (!templates::haveCommands({"pdfinfo", "localedef"})) {
    GTEST_SKIP() << "poppler-utils or localedef not installed";
  }
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  std::string output;
  if (templates::runCommand(
          "localedef -i en_US -f UTF-8 '" + folder.path + "/en_US.UTF-8' >/dev/null 2>&1",
          output) != 0) {
    GTEST_SKIP() << "the en_US locale cannot be compiled here";
  }
  const struct {
    std::vector<std::string> environment;
    bool letter;
  } cases[] = {
      {{"LC_PAPER=en_US.UTF-8"}, true},
      {{"LANG=en_US.UTF-8"}, true},
      {{"LANG=en_US.UTF-8", "LC_PAPER=C"}, false},
      {{"LC_PAPER=C"}, false},
      {{"LC_PAPER=xx_NOWHERE"}, false},
  };
  const std::string pdf = folder.path + "/rib.pdf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment.back());
    std::vector<std::string> arguments = {
        "-u", "LC_ALL", "-u", "LANG", "-u", "LC_PAPER", "LOCPATH=" + folder.path};
    arguments.insert(arguments.end(), c.environment.begin(), c.environment.end());
    arguments.insert(arguments.end(), {tests::zephraPath(), "export", "2412", "-o", pdf});
    const ProgramRun run = tests::runTool("env", arguments, "");
    ASSERT_EQ(run.status, 0) << run.err;
    templates::PdfPages pages;
    ASSERT_TRUE(templates::readPdfPages(pdf, pages));
    EXPECT_EQ(isPaper(pages.widths[0], pages.heights[0], 612.0, 792.0), c.letter);
    EXPECT_EQ(isPaper(pages.widths[0], pages.heights[0], 595.276, 841.89), !c.letter);
  }
}

// Passes: 2412 unscaled, 2400 (refused), 0012 scaled to 8.5 (inches), then the end.
const std::string kThreePasses = "\n2412\n2\n\n1\n2\n2400\n2\n\n1\n2\n12\n1\n8.5\n\n2\n\n";

TEST(SaveTemplates, EveryAcceptedPassPairedWithItsScreen) {
  if (!templates::haveCommands(kPdfTools) || !templates::haveCommands({"rsvg-convert"})) {
    GTEST_SKIP() << "poppler-utils or librsvg2-bin not installed";
  }
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string dir = folder.path + "/passes";
  const ProgramRun run =
      runZephra({"--save-screens", dir, "--save-templates=" + dir}, kThreePasses);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, runZephra({}, kThreePasses).out);
  EXPECT_EQ(namesIn(dir),
            (std::set<std::string>{"pass-001.png", "pass-001.pdf", "pass-001.svg", "pass-002.png",
                                   "pass-003.png", "pass-003.pdf", "pass-003.svg"}));
  // Unscaled: 100 mm; scaled: 8.5 in, 215.9 mm.
  EXPECT_NEAR(pdfChord(dir + "/pass-001.pdf", 2412, 100.0), 100.0, 0.3);
  EXPECT_NEAR(pdfChord(dir + "/pass-003.pdf", 12, 215.9), 215.9, 0.3);
  templates::Raster raster;
  ASSERT_TRUE(templates::renderSvgFile(dir + "/pass-003.svg", raster));
  EXPECT_NEAR(measuredChord(raster, 12, 215.9), 215.9, 0.3);
  std::string text;
  templates::runCommand("pdftotext '" + dir + "/pass-003.pdf' -", text);
  EXPECT_NE(text.find("chord 8.5 in"), std::string::npos) << text;
  EXPECT_NE(text.find("2 in each way:"), std::string::npos) << text;
  templates::PdfPages pages;
  ASSERT_TRUE(templates::readPdfPages(dir + "/pass-001.pdf", pages));
  EXPECT_TRUE(isPaper(pages.widths[0], pages.heights[0], 595.276, 841.89) ||
              isPaper(pages.widths[0], pages.heights[0], 612.0, 792.0));
}

TEST(SaveTemplates, AFailedFileIsNamedTheDialogueGoesOnAndTheStatusSaysSo) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  fs::create_directory(folder.path + "/pass-001.pdf");
  // A scaled pass with a chord no template can have: 0012 at -3 inches.
  const std::string passes =
      kThreePasses.substr(0, kThreePasses.size() - 3) + "1\n2\n12\n1\n-3\n\n2\n\n";
  const ProgramRun run = runZephra({"--save-templates", folder.path}, passes);
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: cannot write " + folder.path +
                         "/pass-001.pdf: Is a directory\n"
                         "zephra: cannot write " +
                         folder.path +
                         "/pass-004.pdf: chord -3 in (--template-unit in): a template's chord "
                         "must be above 0\n"
                         "zephra: cannot write " +
                         folder.path +
                         "/pass-004.svg: chord -3 in (--template-unit in): a template's chord "
                         "must be above 0\n");
  EXPECT_EQ(run.out, runZephra({}, passes).out);
  EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"pass-001.pdf", "pass-001.svg",
                                                         "pass-003.pdf", "pass-003.svg"}));
  EXPECT_TRUE(fs::is_directory(folder.path + "/pass-001.pdf"));
}

// The chord question's answer is read in the unit --template-unit names: 200 typed as
// millimetres is a 200 mm template on one page, titled so, where inches would make 80 pages;
// 1000 typed as inches is refused naming the unit it was read in, and is a metre as millimetres.
TEST(SaveTemplates, TheChordIsReadInTheTemplateUnit) {
  if (!templates::haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils not installed";
  const auto scaledPass = [](const std::string& chord) {
    return "\n2412\n1\n" + chord + "\n\n2\n\n";
  };
  const struct {
    const char* unit;
    const char* typed;
    const char* title;
  } cases[] = {{"mm", "200", "chord 200 mm"}, {"cm", "20", "chord 20 cm"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    const tests::ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const ProgramRun run = runZephra({"--save-templates", folder.path, "--template-unit", c.unit},
                                     scaledPass(c.typed));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string pdf = folder.path + "/pass-001.pdf";
    templates::PdfPages pages;
    ASSERT_TRUE(templates::readPdfPages(pdf, pages));
    EXPECT_EQ(pages.count, 1);
    EXPECT_NEAR(pdfChord(pdf, 2412, 200.0), 200.0, 0.3);
    EXPECT_NE(templates::pdfText(pdf).find(c.title), std::string::npos);
  }

  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const ProgramRun inches = runZephra({"--save-templates", folder.path}, scaledPass("1000"));
  EXPECT_EQ(inches.status, 4);
  EXPECT_EQ(inches.err, "zephra: cannot write " + folder.path +
                            "/pass-001.pdf: chord 1000 in (--template-unit in) is over the 10 m "
                            "a template may be\n"
                            "zephra: cannot write " +
                            folder.path +
                            "/pass-001.svg: chord 1000 in (--template-unit in) is over the 10 m "
                            "a template may be\n");
  EXPECT_EQ(namesIn(folder.path), std::set<std::string>{});
  const ProgramRun metre =
      runZephra({"--save-templates", folder.path, "--template-unit", "mm"}, scaledPass("1000"));
  EXPECT_EQ(metre.status, 0) << metre.err;
  EXPECT_NE(templates::pdfText(folder.path + "/pass-001.pdf").find("chord 1000 mm"),
            std::string::npos);
}

}  // namespace
