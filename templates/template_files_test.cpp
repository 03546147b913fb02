// Templates read back by tools that share no code with them: poppler renders and measures the
// PDF, librsvg the SVG, ezdxf reads the DXF. Each picture is measured at 10 pixels a millimetre
// and compared with the exact section, wherever on its page the template put it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/exact_section.h"
#include "templates/built_renderer.h"
#include "templates/page_plan.h"
#include "templates/paper.h"
#include "templates/section_template.h"
#include "templates/template_file.h"
#include "templates/template_layout.h"
#include "templates/template_readers.h"

namespace templates {
namespace {

constexpr double kTolerance = 0.3;  // millimetres, on the picture
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

const std::vector<std::string> kPdfTools{"pdfinfo", "pdftoppm", "pdftotext", "pdffonts"};

geometry::ExactShape shapeOf(std::int32_t designation) {
  geometry::ExactShape shape;
  EXPECT_TRUE(geometry::decodeExactShape(designation, geometry::TrailingEdge::kOpen, shape));
  return shape;
}

TemplateDrawing drawingOf(std::int32_t designation, TemplateChord chord, Paper paper = Paper::kA4,
                          int pointsPerSurface = 81) {
  std::vector<double> stations;
  geometry::placeStations(pointsPerSurface, geometry::PointSpacing::kCosine, stations);
  TemplateDrawing drawing;
  describeSection(designation, shapeOf(designation), stations, chord, paper, drawing);
  return drawing;
}

// The exact section densely, in millimetres: the reference a picture is measured against.
struct Reference {
  std::vector<geometry::ExactPoint> upper;
  std::vector<geometry::ExactPoint> lower;
  double top = 0.0;     // millimetres above the chord
  double bottom = 0.0;  // below it
};

Reference referenceOf(std::int32_t designation, double chordMillimetres) {
  std::vector<double> stations;
  geometry::placeStations(4001, geometry::PointSpacing::kCosine, stations);
  geometry::ExactSection section;
  geometry::computeExactSection(shapeOf(designation), stations, chordMillimetres, section);
  Reference reference{section.upper, section.lower, 0.0, 0.0};
  for (const geometry::ExactPoint& point : section.upper) {
    reference.top = std::max(reference.top, point.y);
  }
  for (const geometry::ExactPoint& point : section.lower) {
    reference.bottom = std::max(reference.bottom, -point.y);
  }
  return reference;
}

double distanceToPolyline(const std::vector<geometry::ExactPoint>& line, double x, double y) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 1; i < line.size(); ++i) {
    const double ax = line[i - 1].x;
    const double ay = line[i - 1].y;
    const double dx = line[i].x - ax;
    const double dy = line[i].y - ay;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 > 0.0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0) : 0.0;
    best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
  }
  return best;
}

// The section on a picture is the exact section at its true size: chord, thickness at 30 %
// of the chord, and every sampled outline pixel near the surface. The leading-edge circle is
// the outermost ink where a thick section's surface falls inside it, up to twice its radius
// (1.1019 t^2 of the chord) behind the leading edge: outline pixels are sampled from there on.
void expectTrueSize(const Raster& raster, std::int32_t designation, double chord,
                    double thicknessAt30) {
  const double t = (designation % 100) / 100.0;
  const double circleReach = 2.0 * 1.1019 * t * t * chord;
  const Reference reference = referenceOf(designation, chord);
  const double above = reference.top + 1.0;
  const double below = reference.bottom + 1.0;
  const SectionOnPicture section = findSection(raster, above, below, kOutlineStroke);
  ASSERT_TRUE(section.found);
  EXPECT_NEAR(section.extent, chord, kTolerance);
  EXPECT_NEAR(thicknessAt(raster, section, 0.3 * chord, above, below, kOutlineStroke),
              thicknessAt30, kTolerance);
  ASSERT_GT(section.upper.size(), static_cast<std::size_t>(chord * 0.9));
  double worst = 0.0;
  for (const auto& [samples, surface] :
       {std::pair{&section.upper, &reference.upper}, std::pair{&section.lower, &reference.lower}}) {
    for (const SectionOnPicture::Point& point : *samples) {
      if (point.x <= circleReach) continue;
      worst = std::max(worst, distanceToPolyline(*surface, point.x, point.y));
    }
  }
  EXPECT_LE(worst, kTolerance);
}

std::string pdfText(const std::string& pdf, int page) {
  std::string output;
  const std::string number = std::to_string(page);
  runCommand("pdftotext -layout -f " + number + " -l " + number + " '" + pdf + "' -", output);
  return output;
}

std::string writeFile(const ScratchFolder& folder, const std::string& name,
                      const TemplateDrawing& drawing, TemplateFormat format) {
  std::string path = folder.path + "/" + name;
  std::string reason;
  EXPECT_TRUE(writeTemplate(builtRenderer(), path, drawing, format, reason)) << reason;
  return path;
}

// Published ordinates (NACA Report 824) at 30 % of the chord: 2412 upper 7.88, lower -4.12;
// 0012 +-6.00. The thickness there is 12.00 % of the chord for both.
TEST(PdfTemplate, OnePageAtTrueSize) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) not installed";
  const ScratchFolder folder;
  const std::string pdf = writeFile(
      folder, "rib.pdf", drawingOf(2412, {100.0, ChordUnit::kMillimetre}), TemplateFormat::kPdf);
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(pdf, pages));
  ASSERT_EQ(pages.count, 1);
  EXPECT_NEAR(pages.widths[0], 210.0 * kPointsPerMillimetre, 0.01);   // 595.276
  EXPECT_NEAR(pages.heights[0], 297.0 * kPointsPerMillimetre, 0.01);  // 841.89
  Raster raster;
  ASSERT_TRUE(renderPdfPage(pdf, 1, raster));
  expectTrueSize(raster, 2412, 100.0, 12.0);

  const std::string text = pdfText(pdf, 1);
  for (const char* words :
       {"NACA 2412, page 1 of 1 (row 1, column 1)", "chord 100 mm",
        "maximum camber 2 % of chord at 40 % of chord", "thickness 12 % of chord",
        "leading-edge radius 1.587 % of chord", "50 mm: check this bar before cutting"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;
  }
  struct stat status {};
  ASSERT_EQ(stat(pdf.c_str(), &status), 0);
  EXPECT_LT(status.st_size, 100 * 1024);
}

// "ABCDEF+DejaVuSans ... emb yes sub yes": the font travels with the file, as a subset.
TEST(PdfTemplate, EmbedsTheFontAsASubset) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdffonts) not installed";
  const ScratchFolder folder;
  const std::string pdf = writeFile(
      folder, "rib.pdf", drawingOf(12, {100.0, ChordUnit::kMillimetre}), TemplateFormat::kPdf);
  std::string fonts;
  ASSERT_EQ(runCommand("pdffonts '" + pdf + "'", fonts), 0);
  std::istringstream lines(fonts);
  std::string line;
  int embedded = 0;
  while (std::getline(lines, line)) {
    if (line.find("+DejaVuSans") == std::string::npos) continue;
    EXPECT_NE(line.find("yes yes"), std::string::npos) << line;  // embedded, subset
    ++embedded;
  }
  EXPECT_GE(embedded, 1) << fonts;
}

TEST(PdfTemplate, EveryPageIsThePaperAsked) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdfinfo) not installed";
  const ScratchFolder folder;
  const struct {
    Paper paper;
    double chord;
    double shortSide;  // points
    double longSide;
  } cases[] = {
      {Paper::kA4, 100.0, 595.276, 841.89}, {Paper::kLetter, 100.0, 612.0, 792.0},
      {Paper::kA3, 100.0, 841.89, 1190.55}, {Paper::kLetter, 700.0, 612.0, 792.0},
      {Paper::kA3, 900.0, 841.89, 1190.55},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "chord " << c.chord << " paper " << static_cast<int>(c.paper));
    const std::string pdf =
        writeFile(folder, "rib.pdf", drawingOf(2412, {c.chord, ChordUnit::kMillimetre}, c.paper),
                  TemplateFormat::kPdf);
    PdfPages pages;
    ASSERT_TRUE(readPdfPages(pdf, pages));
    for (int page = 0; page < pages.count; ++page) {
      const double shortSide = std::min(pages.widths[page], pages.heights[page]);
      const double longSide = std::max(pages.widths[page], pages.heights[page]);
      EXPECT_NEAR(shortSide, c.shortSide, 0.01);
      EXPECT_NEAR(longSide, c.longSide, 0.01);
    }
  }
}

// One page of a tiled template: its grey levels and where its label places it.
struct Tile {
  Raster raster;
  int row = 0;
  int column = 0;
};

// The pages' windows put together by their labels: the window of row r, column c starts
// (c - 1) (window width - 10 mm), (r - 1) (window height - 10 mm) into the template. In every
// overlap the two pages must show the same ink; agreement is the share of the overlap's ink
// pixels that are inked on both.
Raster assemble(const std::vector<Tile>& tiles, double pageWidth, double pageHeight,
                double& agreement) {
  const int inset =
      static_cast<int>(std::lround((kMarginMillimetres + kBandMillimetres) * kPixelsPerMillimetre));
  const int windowWidth =
      static_cast<int>(std::lround(pageWidth * kPixelsPerMillimetre)) - 2 * inset;
  const int windowHeight =
      static_cast<int>(std::lround(pageHeight * kPixelsPerMillimetre)) - 2 * inset;
  const int step = static_cast<int>(std::lround(kOverlapMillimetres * kPixelsPerMillimetre));
  int rows = 0;
  int columns = 0;
  for (const Tile& tile : tiles) {
    rows = std::max(rows, tile.row);
    columns = std::max(columns, tile.column);
  }
  Raster whole;
  whole.width = columns * (windowWidth - step) + step;
  whole.height = rows * (windowHeight - step) + step;
  whole.grey.assign(static_cast<std::size_t>(whole.width) * whole.height, 255);
  std::vector<int> coverage(whole.grey.size(), 0);
  std::vector<int> inkedBy(whole.grey.size(), 0);
  for (const Tile& tile : tiles) {
    const int left = (tile.column - 1) * (windowWidth - step);
    const int top = (tile.row - 1) * (windowHeight - step);
    for (int y = 0; y < windowHeight; ++y) {
      for (int x = 0; x < windowWidth; ++x) {
        const auto at = static_cast<std::size_t>(top + y) * whole.width + left + x;
        const std::uint8_t grey =
            tile.raster.grey[static_cast<std::size_t>(inset + y) * tile.raster.width + inset + x];
        whole.grey[at] = std::min(whole.grey[at], grey);
        ++coverage[at];
        if (grey < 128) ++inkedBy[at];
      }
    }
  }
  long shared = 0;
  long both = 0;
  for (std::size_t at = 0; at < coverage.size(); ++at) {
    if (coverage[at] < 2 || inkedBy[at] == 0) continue;
    ++shared;
    if (inkedBy[at] == coverage[at]) ++both;
  }
  agreement = shared > 0 ? static_cast<double>(both) / shared : 0.0;
  return whole;
}

void expectTiledTrueSize(std::int32_t designation, double chord, int expectedPages,
                         int expectedRows, double thicknessAt30) {
  const ScratchFolder folder;
  const std::string pdf =
      writeFile(folder, "rib.pdf", drawingOf(designation, {chord, ChordUnit::kMillimetre}),
                TemplateFormat::kPdf);
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(pdf, pages));
  ASSERT_EQ(pages.count, expectedPages);
  std::vector<Tile> tiles;
  std::map<std::pair<int, int>, int> seen;
  for (int page = 1; page <= pages.count; ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    // Landscape A4, every page: 841.89 x 595.276 points.
    EXPECT_NEAR(pages.widths[page - 1], 297.0 * kPointsPerMillimetre, 0.01);
    EXPECT_NEAR(pages.heights[page - 1], 210.0 * kPointsPerMillimetre, 0.01);
    const std::string text = pdfText(pdf, page);
    const std::string prefix = "NACA " + std::string(designation < 1000 ? "00" : "") +
                               std::to_string(designation) + ", page " + std::to_string(page) +
                               " of " + std::to_string(pages.count) + " (row ";
    const std::size_t at = text.find(prefix);
    ASSERT_NE(at, std::string::npos) << text;
    Tile tile;
    ASSERT_EQ(
        std::sscanf(text.c_str() + at + prefix.size(), "%d, column %d", &tile.row, &tile.column),
        2);
    EXPECT_EQ(++seen[std::pair(tile.row, tile.column)], 1) << "a second page at the same place";
    ASSERT_TRUE(renderPdfPage(pdf, page, tile.raster));
    tiles.push_back(std::move(tile));
  }
  int rows = 0;
  for (const Tile& tile : tiles) rows = std::max(rows, tile.row);
  EXPECT_EQ(rows, expectedRows);
  double agreement = 0.0;
  const Raster whole = assemble(tiles, 297.0, 210.0, agreement);
  EXPECT_GT(agreement, 0.99);
  expectTrueSize(whole, designation, chord, thicknessAt30);
}

// 600 mm on A4: three landscape pages of 265 mm windows (255 mm apart), one row.
TEST(PdfTemplate, TiledPagesGiveBackTheOutline) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) not installed";
  expectTiledTrueSize(2412, 600.0, 3, 1, 72.0);
}

// 0030 at 800 mm is 240 mm thick: two rows of four landscape A4 pages (see PagePlan's cases).
// At 30 % of the chord its thickness is 30.00 % (0012's 12.00 % scaled by 30 / 12).
TEST(PdfTemplate, TiledInRowsAndColumns) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) not installed";
  expectTiledTrueSize(30, 800.0, 8, 2, 240.0);
}

TEST(SvgTemplate, OneSheetInMillimetresAtTrueSize) {
  if (!haveCommands({"rsvg-convert"})) GTEST_SKIP() << "librsvg2-bin (rsvg-convert) not installed";
  const ScratchFolder folder;
  const std::string svg = writeFile(
      folder, "rib.svg", drawingOf(2412, {20.0, ChordUnit::kCentimetre}), TemplateFormat::kSvg);
  std::ifstream file(svg);
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t at = text.find("<svg");
  ASSERT_NE(at, std::string::npos);
  double width = 0.0;
  double height = 0.0;
  const std::size_t widthAt = text.find("width=\"", at);
  const std::size_t heightAt = text.find("height=\"", at);
  ASSERT_NE(widthAt, std::string::npos);
  ASSERT_NE(heightAt, std::string::npos);
  char unit[3] = {};
  ASSERT_EQ(std::sscanf(text.c_str() + widthAt, "width=\"%lf%2s", &width, unit), 2);
  EXPECT_STREQ(unit, "mm");
  ASSERT_EQ(std::sscanf(text.c_str() + heightAt, "height=\"%lf%2s", &height, unit), 2);
  EXPECT_STREQ(unit, "mm");
  // The section, its labels, the bar and the title block, and 10 mm margins all round.
  EXPECT_GT(width, 220.0);
  EXPECT_LT(width, 240.0);

  Raster raster;
  ASSERT_TRUE(renderSvgFile(svg, raster));
  EXPECT_NEAR(raster.width, width * kPixelsPerMillimetre, 1.0);
  EXPECT_NEAR(raster.height, height * kPixelsPerMillimetre, 1.0);
  expectTrueSize(raster, 2412, 200.0, 24.0);
}

// The DXF as ezdxf reads it: one line a fact, "units 4", "layer OUTLINE", then each entity
// with its layer and its points.
std::string readDxf(const std::string& python, const std::string& dxf) {
  const std::string script =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "print('units', d.header.get('$INSUNITS', 0))\n"
      "print('errors', len(d.audit().errors))\n"
      "for l in d.layers: print('layer', l.dxf.name)\n"
      "for e in d.modelspace():\n"
      "  t = e.dxftype()\n"
      "  if t == 'LWPOLYLINE':\n"
      "    print('polyline', e.dxf.layer, int(e.closed), len(e))\n"
      "    for x, y in e.get_points('xy'): print('%.17g %.17g' % (x, y))\n"
      "  elif t == 'LINE':\n"
      "    print('line', e.dxf.layer, '%.17g %.17g %.17g %.17g' % (e.dxf.start.x, e.dxf.start.y,"
      " e.dxf.end.x, e.dxf.end.y))\n"
      "  elif t == 'CIRCLE':\n"
      "    print('circle', e.dxf.layer, '%.17g %.17g %.17g' % (e.dxf.center.x, e.dxf.center.y,"
      " e.dxf.radius))\n"
      "  else: print('other', t)\n";
  const std::string scriptPath = dxf + ".py";
  std::ofstream(scriptPath) << script;
  std::string output;
  EXPECT_EQ(runCommand(python + " '" + scriptPath + "' '" + dxf + "'", output), 0) << output;
  return output;
}

struct DxfContents {
  int units = -1;
  int errors = -1;
  std::vector<std::string> layers;
  std::map<std::string, std::vector<geometry::ExactPoint>> polylines;
  std::map<std::string, bool> closed;
  std::map<std::string, std::vector<double>> lines;    // x1 y1 x2 y2
  std::map<std::string, std::vector<double>> circles;  // cx cy r
  int others = 0;
};

DxfContents parseDxf(const std::string& listing) {
  DxfContents contents;
  std::istringstream in(listing);
  std::string word;
  std::string current;
  while (in >> word) {
    if (word == "units") {
      in >> contents.units;
    } else if (word == "errors") {
      in >> contents.errors;
    } else if (word == "layer") {
      in >> word;
      contents.layers.push_back(word);
    } else if (word == "polyline") {
      int closed = 0;
      std::size_t count = 0;
      in >> current >> closed >> count;
      contents.closed[current] = closed == 1;
      auto& points = contents.polylines[current];
      for (std::size_t i = 0; i < count; ++i) {
        geometry::ExactPoint point;
        in >> point.x >> point.y;
        points.push_back(point);
      }
    } else if (word == "line" || word == "circle") {
      const bool line = word == "line";
      in >> current;
      auto& values = (line ? contents.lines : contents.circles)[current];
      for (int i = 0; i < (line ? 4 : 3); ++i) {
        double value = 0.0;
        in >> value;
        values.push_back(value);
      }
    } else if (word == "other") {
      in >> word;
      ++contents.others;
    }
  }
  return contents;
}

// How far (X, Y), in fractions of chord, lies from the exact upper (or lower) surface: the
// nearest surface point, found over the mean-line abscissa x = s^2 (so that the leading edge's
// square root is smooth), by a search of 2000 steps refined by golden sections.
double offSurface(const geometry::ExactShape& shape, double X, double Y, bool upper) {
  const double sign = upper ? 1.0 : -1.0;
  const auto distance = [&](double s) {
    const double x = s * s;
    const geometry::MeanLinePoint mean = geometry::meanLine(shape, x);
    const double yt = geometry::halfThickness(shape, x);
    const double cosTheta = 1.0 / std::sqrt(1.0 + mean.slope * mean.slope);
    const double sinTheta = mean.slope * cosTheta;
    return std::hypot(x - sign * yt * sinTheta - X, mean.y + sign * yt * cosTheta - Y);
  };
  constexpr int kSteps = 2000;
  int best = 0;
  for (int i = 1; i <= kSteps; ++i) {
    if (distance(static_cast<double>(i) / kSteps) < distance(static_cast<double>(best) / kSteps)) {
      best = i;
    }
  }
  double lo = std::max(0, best - 1) / static_cast<double>(kSteps);
  double hi = std::min(kSteps, best + 1) / static_cast<double>(kSteps);
  const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 200 && hi - lo > 1e-16; ++i) {
    const double a = hi - golden * (hi - lo);
    const double b = lo + golden * (hi - lo);
    (distance(a) < distance(b) ? hi : lo) = distance(a) < distance(b) ? b : a;
  }
  return distance((lo + hi) / 2.0);
}

TEST(DxfTemplate, ReadBackByAnIndependentReader) {
  const std::string python = ezdxfPython();
  if (python.empty()) GTEST_SKIP() << "python3-ezdxf not installed";
  const ScratchFolder folder;
  const struct {
    const char* what;
    TemplateChord chord;
    int units;      // $INSUNITS: 4 millimetres, 1 inches
    double length;  // the chord in the file's unit
    int points;     // per surface
  } cases[] = {
      {"200 mm", {200.0, ChordUnit::kMillimetre}, 4, 200.0, 81},
      {"20 cm", {20.0, ChordUnit::kCentimetre}, 4, 200.0, 81},
      {"8 in", {8.0, ChordUnit::kInch}, 1, 8.0, 81},
      {"200 mm, 1000 points", {200.0, ChordUnit::kMillimetre}, 4, 200.0, 1000},
  };
  const geometry::ExactShape shape = shapeOf(2412);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dxf = writeFile(
        folder, "rib.dxf", drawingOf(2412, c.chord, Paper::kA4, c.points), TemplateFormat::kDxf);
    const DxfContents contents = parseDxf(readDxf(python, dxf));
    EXPECT_EQ(contents.units, c.units);
    EXPECT_EQ(contents.errors, 0);
    for (const char* layer : {"OUTLINE", "CHORD", "MEAN_LINE", "LE_CIRCLE"}) {
      EXPECT_NE(std::find(contents.layers.begin(), contents.layers.end(), layer),
                contents.layers.end())
          << layer;
    }
    EXPECT_EQ(contents.others, 0);
    ASSERT_EQ(contents.polylines.count("OUTLINE"), 1u);
    EXPECT_TRUE(contents.closed.at("OUTLINE"));
    const std::vector<geometry::ExactPoint>& outline = contents.polylines.at("OUTLINE");
    ASSERT_EQ(outline.size(), static_cast<std::size_t>(2 * c.points - 1));
    // Upper trailing edge first, round the leading edge (0, 0) to the lower trailing edge.
    const std::size_t leadingEdge = c.points - 1;
    EXPECT_EQ(outline[leadingEdge].x, 0.0);
    EXPECT_EQ(outline[leadingEdge].y, 0.0);
    double worst = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      worst = std::max(worst, offSurface(shape, outline[i].x / c.length, outline[i].y / c.length,
                                         i <= leadingEdge));
    }
    EXPECT_LT(worst * c.length, 1e-9 * c.length);
    EXPECT_GT(outline.front().y, outline.back().y);  // counter-clockwise: upper first

    ASSERT_EQ(contents.lines.count("CHORD"), 1u);
    EXPECT_EQ(contents.lines.at("CHORD"), (std::vector<double>{0.0, 0.0, c.length, 0.0}));
    ASSERT_EQ(contents.polylines.count("MEAN_LINE"), 1u);
    EXPECT_FALSE(contents.closed.at("MEAN_LINE"));
    for (const geometry::ExactPoint& point : contents.polylines.at("MEAN_LINE")) {
      EXPECT_NEAR(point.y, geometry::meanLine(shape, point.x / c.length).y * c.length,
                  1e-12 * c.length);
    }
    // The program's circle for 2412, in percent of chord: radius 1.58674, centre (1.57962,
    // 0.15006) on the line of slope 0.095 through the leading edge.
    ASSERT_EQ(contents.circles.count("LE_CIRCLE"), 1u);
    const std::vector<double>& circle = contents.circles.at("LE_CIRCLE");
    EXPECT_NEAR(circle[0], 0.0157962 * c.length, 1e-6 * c.length);
    EXPECT_NEAR(circle[1], 0.0015006 * c.length, 1e-6 * c.length);
    EXPECT_NEAR(circle[2], 0.0158674 * c.length, 1e-6 * c.length);
  }
}

TEST(TemplateFile, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
  const ScratchFolder folder;
  const TemplateDrawing drawing = drawingOf(2412, {100.0, ChordUnit::kMillimetre});
  for (const TemplateFormat format :
       {TemplateFormat::kPdf, TemplateFormat::kSvg, TemplateFormat::kDxf}) {
    std::string reason;
    EXPECT_FALSE(
        writeTemplate(builtRenderer(), folder.path + "/missing/rib", drawing, format, reason));
    EXPECT_EQ(reason, "No such file or directory");
  }
  struct stat status {};
  EXPECT_NE(stat((folder.path + "/missing").c_str(), &status), 0);
}

TEST(TemplateFile, RefusesATemplateOfTooManyPages) {
  // 100 m of chord: 400 columns of A4.
  const TemplateDrawing drawing = drawingOf(2412, {100000.0, ChordUnit::kMillimetre});
  std::string bytes;
  std::string reason;
  EXPECT_FALSE(renderTemplate(builtRenderer(), drawing, TemplateFormat::kPdf, bytes, reason));
  EXPECT_NE(reason.find("pages, more than 1000"), std::string::npos) << reason;
}

}  // namespace
}  // namespace templates
