// Drawings read back by tools that share no code with them: poppler renders and measures the
// PDF, librsvg the SVG, ezdxf reads the DXF. Each picture is measured at 10 pixels a millimetre
// and compared with the exact section, written out again in the tests (section_reference.h),
// wherever on its page the layout put it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/exact_section.h"
#include "templates/page_plan.h"
#include "templates/paper.h"
#include "templates/part_set.h"
#include "templates/section_template.h"
#include "templates/template_file.h"
#include "templates/testing/built_renderer.h"
#include "templates/testing/section_reference.h"
#include "templates/testing/template_readers.h"

namespace templates {
namespace {

constexpr double kTolerance = 0.3;  // millimetres, on the picture
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

const std::vector<std::string> kPdfTools{"pdfinfo", "pdftoppm", "pdftotext", "pdffonts"};

geometry::ExactShape shapeOf(std::int32_t designation,
                             geometry::TrailingEdge edge = geometry::TrailingEdge::kOpen) {
  geometry::ExactShape shape;
  EXPECT_TRUE(geometry::decodeExactShape(designation, edge, shape));
  return shape;
}

PartSet templateOf(std::int32_t designation, units::Length chord, Paper paper = Paper::kA4,
                   int pointsPerSurface = 81,
                   geometry::PointSpacing spacing = geometry::PointSpacing::kCosine,
                   geometry::TrailingEdge edge = geometry::TrailingEdge::kOpen) {
  std::vector<double> stations;
  geometry::placeStations(pointsPerSurface, spacing, stations);
  PartSet set;
  describeSection(shapeOf(designation, edge), stations, chord, paper, builtRenderer().metrics, set);
  return set;
}

units::Length millimetres(double value) { return {value, units::Unit::kMillimetre}; }

// The exact section densely, in millimetres, from the tests' own construction: the reference a
// picture is measured against.
struct Reference {
  std::vector<ReferencePoint> upper;
  std::vector<ReferencePoint> lower;
  double top = 0.0;     // millimetres above the chord
  double bottom = 0.0;  // below it
};

Reference referenceOf(std::int32_t designation, double chord) {
  const ReferenceShape shape = referenceShape(designation);
  Reference reference;
  constexpr int kPoints = 4001;
  for (int i = 0; i < kPoints; ++i) {
    const double s = static_cast<double>(i) / (kPoints - 1);
    for (const bool upper : {true, false}) {
      const ReferencePoint point = surfacePoint(shape, s * s, upper);
      (upper ? reference.upper : reference.lower).push_back({point.x * chord, point.y * chord});
    }
  }
  for (const ReferencePoint& point : reference.upper) {
    reference.top = std::max(reference.top, point.y);
  }
  for (const ReferencePoint& point : reference.lower) {
    reference.bottom = std::max(reference.bottom, -point.y);
  }
  return reference;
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
  const SectionOnPicture section = findSection(raster, above, below, kCutStroke);
  ASSERT_TRUE(section.found);
  EXPECT_NEAR(section.extent, chord, kTolerance);
  EXPECT_NEAR(thicknessAt(raster, section, 0.3 * chord, above, below, kCutStroke), thicknessAt30,
              kTolerance);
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

std::string writeFile(const ScratchFolder& folder, const std::string& name, const PartSet& set,
                      TemplateFormat format) {
  std::string path = folder.path + "/" + name;
  std::string reason;
  EXPECT_TRUE(writeTemplate(builtRenderer(), path, set, format, reason)) << reason;
  return path;
}

std::string readText(const std::string& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// How often words stands in text as whole words ("RIB 1" is not in "RIB 12").
int countWords(const std::string& text, const std::string& words) {
  const std::regex pattern("(^|[^A-Za-z0-9])" + words + "($|[^A-Za-z0-9])");
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), pattern),
                                        std::sregex_iterator()));
}

// No ink at all within margin millimetres of the picture's edges.
bool clearOfEdges(const Raster& raster, double margin) {
  const int reach = static_cast<int>(margin * kPixelsPerMillimetre);
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      const bool nearEdge =
          x < reach || y < reach || x >= raster.width - reach || y >= raster.height - reach;
      if (nearEdge && raster.inked(x, y)) return false;
    }
  }
  return true;
}

// Published ordinates (NACA Report 824) at 30 % of the chord: 2412 upper 7.88, lower -4.12;
// 0012 +-6.00. The thickness there is 12.00 % of the chord for both.
TEST(PdfTemplate, OnePageAtTrueSize) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) not installed";
  const ScratchFolder folder;
  const std::string pdf =
      writeFile(folder, "rib.pdf", templateOf(2412, millimetres(100.0)), TemplateFormat::kPdf);
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(pdf, pages));
  ASSERT_EQ(pages.count, 1);
  EXPECT_NEAR(pages.widths[0], 210.0 * kPointsPerMillimetre, 0.01);   // 595.276
  EXPECT_NEAR(pages.heights[0], 297.0 * kPointsPerMillimetre, 0.01);  // 841.89
  Raster raster;
  ASSERT_TRUE(renderPdfPage(pdf, 1, raster));
  expectTrueSize(raster, 2412, 100.0, 12.0);
  EXPECT_TRUE(clearOfEdges(raster, 5.0));

  const std::string text = pdfText(pdf, 1);
  for (const char* words :
       {"chord 100 mm", "maximum camber 2 % of chord at 40 % of chord", "thickness 12 % of chord",
        "leading-edge radius 1.587 % of chord", "50 mm each way:", "check both bars"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " in\n" << text;
  }
  // The page label, the title block and the part's own label: the name three times, and no
  // page count on the only page.
  EXPECT_EQ(countWords(text, "NACA 2412"), 3) << text;
  EXPECT_EQ(text.find("page"), std::string::npos) << text;
  // The part's label inside the section, above its chord line, no cut line through it.
  const Reference reference = referenceOf(2412, 100.0);
  const SectionOnPicture section =
      findSection(raster, reference.top + 1.0, reference.bottom + 1.0, kCutStroke);
  const double chordRow = section.chordRow / kPixelsPerMillimetre;
  const double leadingEdge = section.leadingEdgeColumn / kPixelsPerMillimetre;
  int inside = 0;
  for (const PdfWord& word : readPdfWords(pdf)) {
    if (word.text != "NACA" || word.left < leadingEdge || word.right > leadingEdge + 100.0 ||
        word.top < chordRow - reference.top || word.bottom > chordRow) {
      continue;
    }
    ++inside;
    for (int y = static_cast<int>(word.top * kPixelsPerMillimetre);
         y <= static_cast<int>(word.bottom * kPixelsPerMillimetre); ++y) {
      for (int x = static_cast<int>(word.left * kPixelsPerMillimetre);
           x <= static_cast<int>(word.right * kPixelsPerMillimetre); ++x) {
        EXPECT_FALSE(raster.red(x, y)) << "the outline crosses the label at " << x << ", " << y;
      }
    }
  }
  EXPECT_EQ(inside, 1);
  struct stat status {};
  ASSERT_EQ(stat(pdf.c_str(), &status), 0);
  EXPECT_LT(status.st_size, 100 * 1024);
}

// "ABCDEF+DejaVuSans ... emb yes sub yes": the font travels with the file, as a subset.
TEST(PdfTemplate, EmbedsTheFontAsASubset) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdffonts) not installed";
  const ScratchFolder folder;
  const std::string pdf =
      writeFile(folder, "rib.pdf", templateOf(12, millimetres(100.0)), TemplateFormat::kPdf);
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
    const std::string pdf = writeFile(
        folder, "rib.pdf", templateOf(2412, millimetres(c.chord), c.paper), TemplateFormat::kPdf);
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

// The vertical run of ink through column x longest among all columns, and the horizontal run of
// row y: pixels.
struct Run {
  int at = -1;  // the column (or row)
  int from = 0;
  int to = -1;  // inclusive
};

Run longestVerticalRun(const Raster& raster) {
  Run best;
  for (int x = 0; x < raster.width; ++x) {
    int start = -1;
    for (int y = 0; y <= raster.height; ++y) {
      if (y < raster.height && raster.black(x, y)) {
        if (start < 0) start = y;
      } else if (start >= 0) {
        if (y - 1 - start > best.to - best.from) best = {x, start, y - 1};
        start = -1;
      }
    }
  }
  return best;
}

int horizontalRunFrom(const Raster& raster, int x, int y) {
  int end = x;
  while (end + 1 < raster.width && raster.black(end + 1, y)) ++end;
  return end - x + 1;
}

// Both scale bars measure their stated length on the page: 50 mm, or 2 in (50.8 mm) for a
// drawing in inches, each from the outer corner of the L they make. The vertical bar's outer
// edge is the longest black upright line of the legend; the horizontal bar's bottom edge runs
// from its foot.
void expectScaleBars(const Raster& raster, double millimetresLong) {
  const Run vertical = longestVerticalRun(raster);
  ASSERT_GE(vertical.at, 0);
  const double tall = (vertical.to - vertical.from + 1) / static_cast<double>(kPixelsPerMillimetre);
  EXPECT_NEAR(tall, millimetresLong, kTolerance);
  // The horizontal bar's lowest row of ink, at the vertical bar's column.
  int foot = vertical.to;
  while (foot + 1 < raster.height && raster.black(vertical.at, foot + 1)) ++foot;
  int left = vertical.at;
  while (left > 0 && raster.black(left - 1, foot)) --left;
  const double wide =
      horizontalRunFrom(raster, left, foot) / static_cast<double>(kPixelsPerMillimetre);
  EXPECT_NEAR(wide, millimetresLong, kTolerance);
}

TEST(PdfTemplate, TwoScaleBarsAtRightAnglesMeasureTheirLength) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdftoppm) not installed";
  const ScratchFolder folder;
  for (const auto& [chord, length] : {std::pair{millimetres(100.0), 50.0},
                                      std::pair{units::Length{4.0, units::Unit::kInch}, 50.8}}) {
    SCOPED_TRACE(length);
    Raster raster;
    ASSERT_TRUE(renderPdfPage(
        writeFile(folder, "rib.pdf", templateOf(2412, chord), TemplateFormat::kPdf), 1, raster));
    expectScaleBars(raster, length);
    Raster sheet;
    ASSERT_TRUE(renderSvgFile(
        writeFile(folder, "rib.svg", templateOf(2412, chord), TemplateFormat::kSvg), sheet));
    expectScaleBars(sheet, length);
  }
}

// One page of a tiled template: its picture and where its label places it.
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
  const int inset = static_cast<int>(std::lround(kInsetMillimetres * kPixelsPerMillimetre));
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
  whole.rgb.assign(static_cast<std::size_t>(whole.width) * whole.height * 3, 255);
  std::vector<int> coverage(static_cast<std::size_t>(whole.width) * whole.height, 0);
  std::vector<int> inkedBy(coverage.size(), 0);
  for (const Tile& tile : tiles) {
    const int left = (tile.column - 1) * (windowWidth - step);
    const int top = (tile.row - 1) * (windowHeight - step);
    for (int y = 0; y < windowHeight; ++y) {
      for (int x = 0; x < windowWidth; ++x) {
        const auto at = static_cast<std::size_t>(top + y) * whole.width + left + x;
        const auto from = static_cast<std::size_t>(inset + y) * tile.raster.width + inset + x;
        for (int channel = 0; channel < 3; ++channel) {
          std::uint8_t& value = whole.rgb[at * 3 + channel];
          value = std::min(value, tile.raster.rgb[from * 3 + channel]);
        }
        ++coverage[at];
        if (tile.raster.inked(inset + x, inset + y)) ++inkedBy[at];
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

// The tiles of a PDF, by their labels "..., page 2 of 3 (row 1, column 2)"; pages of nested
// parts (no row) are left out.
std::vector<Tile> tilesOf(const std::string& pdf, const PdfPages& pages) {
  std::vector<Tile> tiles;
  std::map<std::pair<int, int>, int> seen;
  for (int page = 1; page <= pages.count; ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    const std::string text = pdfText(pdf, page);
    const std::size_t at = text.find("(row ");
    if (at == std::string::npos) continue;
    Tile tile;
    EXPECT_EQ(std::sscanf(text.c_str() + at, "(row %d, column %d)", &tile.row, &tile.column), 2);
    EXPECT_EQ(++seen[std::pair(tile.row, tile.column)], 1) << "a second page at the same place";
    EXPECT_TRUE(renderPdfPage(pdf, page, tile.raster));
    tiles.push_back(std::move(tile));
  }
  return tiles;
}

void expectTiledTrueSize(std::int32_t designation, double chord, Paper paper, int expectedTiles,
                         int expectedRows, double thicknessAt30) {
  const ScratchFolder folder;
  const std::string pdf = writeFile(
      folder, "rib.pdf", templateOf(designation, millimetres(chord), paper), TemplateFormat::kPdf);
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(pdf, pages));
  const std::vector<Tile> tiles = tilesOf(pdf, pages);
  ASSERT_EQ(static_cast<int>(tiles.size()), expectedTiles);
  int rows = 0;
  for (const Tile& tile : tiles) rows = std::max(rows, tile.row);
  EXPECT_EQ(rows, expectedRows);
  const double pageWidth = pages.widths[0] / kPointsPerMillimetre;
  const double pageHeight = pages.heights[0] / kPointsPerMillimetre;
  for (int page = 0; page < pages.count; ++page) {
    EXPECT_NEAR(pages.widths[page] / kPointsPerMillimetre, pageWidth, 0.01);
    EXPECT_NEAR(pages.heights[page] / kPointsPerMillimetre, pageHeight, 0.01);
  }
  for (const Tile& tile : tiles) EXPECT_TRUE(clearOfEdges(tile.raster, 5.0));
  double agreement = 0.0;
  const Raster whole = assemble(tiles, pageWidth, pageHeight, agreement);
  EXPECT_GT(agreement, 0.99);
  expectTrueSize(whole, designation, chord, thicknessAt30);
}

// 600 mm on A4: three landscape pages of 265 mm windows (255 mm apart), one row, the legend in
// the room the section leaves on the first.
TEST(PdfTemplate, TiledPagesGiveBackTheOutline) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) not installed";
  expectTiledTrueSize(2412, 600.0, Paper::kA4, 3, 1, 72.0);
}

// 0030 at 800 mm is 240 mm thick, and with its labels fits the 265 mm height of a portrait
// window: five columns of 178 mm windows (168 mm apart), against two rows of four landscape.
// At 30 % of the chord its thickness is 30.00 % (0012's 12.00 % scaled by 30 / 12).
TEST(PdfTemplate, TiledInColumnsOfTheOrientationThatNeedsFewerPages) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) not installed";
  expectTiledTrueSize(30, 800.0, Paper::kA4, 5, 1, 240.0);
}

// 0030 at 900 mm (270 mm thick) no longer fits any window's height: two rows.
TEST(PdfTemplate, TiledInRowsAndColumns) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) not installed";
  expectTiledTrueSize(30, 900.0, Paper::kA4, 8, 2, 270.0);
}

// Every word of a tiled template is printed whole: inside its page's window, or (the page's
// label) in the band above it, never within 5 mm of the paper's edge; and every station label
// once. Chords whose tenths fall on or near the windows' edges on letter and A4.
TEST(PdfTemplate, LabelsAreNeverClipped) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdftotext) not installed";
  const ScratchFolder folder;
  for (const Paper paper : {Paper::kLetter, Paper::kA4}) {
    for (const double chord : {260.0, 300.0, 350.0, 420.0, 500.0, 550.0, 620.0, 700.0}) {
      SCOPED_TRACE(testing::Message() << chord << " mm on paper " << static_cast<int>(paper));
      const std::string pdf = writeFile(
          folder, "rib.pdf", templateOf(2412, millimetres(chord), paper), TemplateFormat::kPdf);
      PdfPages pages;
      ASSERT_TRUE(readPdfPages(pdf, pages));
      ASSERT_GT(pages.count, 1);
      for (const PdfWord& word : readPdfWords(pdf)) {
        SCOPED_TRACE(testing::Message() << "page " << word.page << " '" << word.text << "'");
        const double width =
            pages.widths[static_cast<std::size_t>(word.page - 1)] / kPointsPerMillimetre;
        const double height =
            pages.heights[static_cast<std::size_t>(word.page - 1)] / kPointsPerMillimetre;
        const bool inBand = word.bottom <= kInsetMillimetres;
        EXPECT_GE(word.left, inBand ? 5.0 : kInsetMillimetres);
        EXPECT_LE(word.right, width - (inBand ? 5.0 : kInsetMillimetres));
        EXPECT_GE(word.top, inBand ? 5.0 : kInsetMillimetres);
        EXPECT_LE(word.bottom, height - kInsetMillimetres);
      }
      // "40 %" under the chord line, once, not the title block's "at 40 % of chord"
      // (pdftotext may close up the space of the narrowest label, "0 %").
      const std::string text = pdfText(pdf);
      for (int tenth = 0; tenth <= 10; ++tenth) {
        EXPECT_EQ(countWords(text, std::to_string(tenth * 10) + " ?%(?! of)"), 1)
            << tenth * 10 << " %";
      }
    }
  }
}

// A tile is trimmed along its window's edges that lie over a neighbour (the left and the top),
// marked by a dashed black line just outside the window; the first page has none.
TEST(PdfTemplate, TrimLinesWhereAPageLiesOverItsNeighbour) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils (pdftoppm) not installed";
  const ScratchFolder folder;
  const std::string pdf =
      writeFile(folder, "rib.pdf", templateOf(30, millimetres(900.0)), TemplateFormat::kPdf);
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(pdf, pages));
  const std::vector<Tile> tiles = tilesOf(pdf, pages);
  ASSERT_FALSE(tiles.empty());
  const int edge = static_cast<int>(kInsetMillimetres * kPixelsPerMillimetre);
  for (const Tile& tile : tiles) {
    SCOPED_TRACE(testing::Message() << "row " << tile.row << ", column " << tile.column);
    // The share of black pixels along the window's left edge (two columns just outside it),
    // and along its top edge, over the window's length.
    const auto share = [&](bool vertical) {
      int black = 0;
      const int length = vertical ? tile.raster.height - 2 * edge : tile.raster.width - 2 * edge;
      for (int i = 0; i < length; ++i) {
        const bool hit =
            vertical
                ? tile.raster.black(edge - 3, edge + i) || tile.raster.black(edge - 2, edge + i)
                : tile.raster.black(edge + i, edge - 3) || tile.raster.black(edge + i, edge - 2);
        if (hit) ++black;
      }
      return static_cast<double>(black) / length;
    };
    // Dashes of 1.5 mm with gaps of 1 mm: 60 % black.
    if (tile.column > 1) {
      EXPECT_NEAR(share(true), 0.6, 0.1);
    } else {
      EXPECT_LT(share(true), 0.05);
    }
    if (tile.row > 1) {
      EXPECT_NEAR(share(false), 0.6, 0.1);
    } else {
      EXPECT_LT(share(false), 0.1);  // the page label's band is above, clear of the edge
    }
  }
}

std::string attribute(const std::string& tag, const std::string& name) {
  const std::size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return "";
  const std::size_t start = at + name.size() + 3;
  return tag.substr(start, tag.find('"', start) - start);
}

// The SVG's groups as the file holds them: id -> the group's opening tag.
std::map<std::string, std::string> groupsOf(const std::string& svg) {
  std::map<std::string, std::string> groups;
  for (std::size_t at = svg.find("<g "); at != std::string::npos; at = svg.find("<g ", at + 1)) {
    const std::string tag = svg.substr(at, svg.find('>', at) - at);
    groups[attribute(tag, "id")] = tag;
  }
  return groups;
}

TEST(SvgTemplate, OneSheetInMillimetresAtTrueSize) {
  if (!haveCommands({"rsvg-convert"})) GTEST_SKIP() << "librsvg2-bin (rsvg-convert) not installed";
  const ScratchFolder folder;
  const std::string svg = writeFile(
      folder, "rib.svg", templateOf(2412, {20.0, units::Unit::kCentimetre}), TemplateFormat::kSvg);
  const std::string text = readText(svg);
  const std::size_t at = text.find("<svg");
  ASSERT_NE(at, std::string::npos);
  const std::string tag = text.substr(at, text.find('>', at) - at);
  double width = 0.0;
  double height = 0.0;
  char unit[3] = {};
  ASSERT_EQ(std::sscanf(attribute(tag, "width").c_str(), "%lf%2s", &width, unit), 2);
  EXPECT_STREQ(unit, "mm");
  ASSERT_EQ(std::sscanf(attribute(tag, "height").c_str(), "%lf%2s", &height, unit), 2);
  EXPECT_STREQ(unit, "mm");
  // The section and its labels, and 10 mm margins all round.
  EXPECT_GT(width, 220.0);
  EXPECT_LT(width, 240.0);

  Raster raster;
  ASSERT_TRUE(renderSvgFile(svg, raster));
  EXPECT_NEAR(raster.width, width * kPixelsPerMillimetre, 1.0);
  EXPECT_NEAR(raster.height, height * kPixelsPerMillimetre, 1.0);
  expectTrueSize(raster, 2412, 200.0, 24.0);
}

// Cut lines red and unfilled, marks and labels blue, the title block and the bars black, each
// kind a named group; on the picture the outline is red, the chord line blue, and nothing red
// lies outside the section.
TEST(SvgTemplate, CutLinesRedMarksBlueInNamedGroups) {
  if (!haveCommands({"rsvg-convert"})) GTEST_SKIP() << "librsvg2-bin (rsvg-convert) not installed";
  const ScratchFolder folder;
  const std::string svg =
      writeFile(folder, "rib.svg", templateOf(2412, millimetres(150.0)), TemplateFormat::kSvg);
  const std::map<std::string, std::string> groups = groupsOf(readText(svg));
  ASSERT_EQ(groups.count("CUT"), 1u);
  ASSERT_EQ(groups.count("MARK"), 1u);
  ASSERT_EQ(groups.count("SHEET"), 1u);
  EXPECT_EQ(attribute(groups.at("CUT"), "stroke"), "#ff0000");
  EXPECT_EQ(attribute(groups.at("CUT"), "fill"), "none");
  EXPECT_EQ(attribute(groups.at("MARK"), "stroke"), "#0000ff");
  EXPECT_EQ(attribute(groups.at("SHEET"), "stroke"), "#000000");

  Raster raster;
  ASSERT_TRUE(renderSvgFile(svg, raster));
  const Reference reference = referenceOf(2412, 150.0);
  const SectionOnPicture section =
      findSection(raster, reference.top + 1.0, reference.bottom + 1.0, kCutStroke);
  ASSERT_TRUE(section.found);
  const int row = static_cast<int>(std::lround(section.chordRow));
  const int middle =
      static_cast<int>(section.leadingEdgeColumn + 0.45 * 150.0 * kPixelsPerMillimetre);
  bool chordBlue = false;
  for (int y = row - 1; y <= row + 1; ++y) chordBlue = chordBlue || raster.blue(middle, y);
  EXPECT_TRUE(chordBlue);
  // Every red pixel within the section's own rows and columns: the title block's frame and
  // the bars are not in the cut's colour.
  const double top = section.chordRow - (reference.top + 0.5) * kPixelsPerMillimetre;
  const double bottom = section.chordRow + (reference.bottom + 0.5) * kPixelsPerMillimetre;
  long red = 0;
  long stray = 0;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if (!raster.red(x, y)) continue;
      ++red;
      if (y < top || y > bottom || x < section.leadingEdgeColumn - 5 ||
          x > section.leadingEdgeColumn + 150.5 * kPixelsPerMillimetre) {
        ++stray;
      }
    }
  }
  EXPECT_GT(red, 3000);  // about 310 mm of outline, 2 pixels wide
  EXPECT_EQ(stray, 0);
}

// As many points as a coordinate file may have (10000 a surface) lie closer at the trailing
// edge than the drawing's 0.1 µm: the path leaves out each that would print as the one before
// it, so no piece of the outline is of zero length, and the picture is still read.
TEST(SvgTemplate, NoPathRepeatsAPoint) {
  if (!haveCommands({"rsvg-convert"})) GTEST_SKIP() << "librsvg2-bin (rsvg-convert) not installed";
  const ScratchFolder folder;
  const std::string svg =
      writeFile(folder, "rib.svg", templateOf(4412, millimetres(100.0), Paper::kA4, 10000),
                TemplateFormat::kSvg);
  const std::string text = readText(svg);
  const std::regex point("[ML]([-0-9.]+ [-0-9.]+)");
  int paths = 0;
  for (std::size_t at = text.find("<path d=\""); at != std::string::npos;
       at = text.find("<path d=\"", at + 1)) {
    ++paths;
    const std::size_t begin = at + 9;
    const std::string path = text.substr(begin, text.find('"', begin) - begin);
    std::string previous;
    int repeats = 0;
    for (std::sregex_iterator it(path.begin(), path.end(), point), end; it != end; ++it) {
      if ((*it)[1] == previous) ++repeats;
      previous = (*it)[1];
    }
    EXPECT_EQ(repeats, 0) << path.substr(0, 80);
  }
  EXPECT_GT(paths, 0);
  Raster raster;
  EXPECT_TRUE(renderSvgFile(svg, raster));
}

// The DXF as ezdxf reads it: one line a fact ("units 4", "layer CUT 1", "extmin x y"), then each
// entity with its layer and its points.
std::string readDxf(const std::string& python, const std::string& dxf) {
  const std::string script =
      "import sys, ezdxf\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "print('units', d.header.get('$INSUNITS', 0))\n"
      "a = d.audit()\n"
      "print('errors', len(a.errors), len(a.fixes))\n"
      "for name in ('$EXTMIN', '$EXTMAX'):\n"
      "  v = d.header.get(name, (float('nan'),) * 2)\n"
      "  print(name[1:].lower(), '%.17g %.17g' % (v[0], v[1]))\n"
      "for l in d.layers: print('layer', l.dxf.name, l.dxf.color)\n"
      "for e in d.modelspace():\n"
      "  t = e.dxftype()\n"
      "  if t == 'LWPOLYLINE':\n"
      "    print('polyline', e.dxf.layer, int(e.closed), len(e))\n"
      "    for x, y in e.get_points('xy'): print('%.17g %.17g' % (x, y))\n"
      "  elif t == 'CIRCLE':\n"
      "    print('circle', e.dxf.layer, '%.17g %.17g %.17g' % (e.dxf.center.x, e.dxf.center.y,"
      " e.dxf.radius))\n"
      "  elif t == 'TEXT':\n"
      "    print('text', e.dxf.layer, '%.17g %.17g' % (e.dxf.insert.x, e.dxf.insert.y),"
      " e.dxf.text.replace(' ', '_'))\n"
      "  else: print('other', t)\n";
  const std::string scriptPath = dxf + ".py";
  std::ofstream(scriptPath) << script;
  std::string output;
  EXPECT_EQ(runCommand(python + " '" + scriptPath + "' '" + dxf + "'", output), 0) << output;
  return output;
}

struct DxfPolyline {
  std::string layer;
  bool closed = false;
  std::vector<ReferencePoint> points;
};

struct DxfContents {
  int units = -1;
  int errors = -1;
  int fixes = -1;
  ReferencePoint extmin{std::nan(""), std::nan("")};
  ReferencePoint extmax{std::nan(""), std::nan("")};
  std::map<std::string, int> layers;  // name -> colour
  std::vector<DxfPolyline> polylines;
  std::vector<std::pair<std::string, std::vector<double>>> circles;  // cx cy r
  std::vector<std::pair<std::string, std::string>> texts;            // layer, text ('_' for spaces)
  std::vector<ReferencePoint> textPoints;
  int others = 0;
};

DxfContents parseDxf(const std::string& listing) {
  DxfContents contents;
  std::istringstream in(listing);
  std::string word;
  while (in >> word) {
    if (word == "units") {
      in >> contents.units;
    } else if (word == "errors") {
      in >> contents.errors >> contents.fixes;
    } else if (word == "extmin") {
      in >> contents.extmin.x >> contents.extmin.y;
    } else if (word == "extmax") {
      in >> contents.extmax.x >> contents.extmax.y;
    } else if (word == "layer") {
      std::string name;
      int colour = 0;
      in >> name >> colour;
      contents.layers[name] = colour;
    } else if (word == "polyline") {
      DxfPolyline polyline;
      int closed = 0;
      std::size_t count = 0;
      in >> polyline.layer >> closed >> count;
      polyline.closed = closed == 1;
      for (std::size_t i = 0; i < count; ++i) {
        ReferencePoint point;
        in >> point.x >> point.y;
        polyline.points.push_back(point);
      }
      contents.polylines.push_back(polyline);
    } else if (word == "circle") {
      std::string layer;
      std::vector<double> values(3);
      in >> layer >> values[0] >> values[1] >> values[2];
      contents.circles.emplace_back(layer, values);
    } else if (word == "text") {
      std::string layer;
      std::string text;
      ReferencePoint at;
      in >> layer >> at.x >> at.y >> text;
      contents.texts.emplace_back(layer, text);
      contents.textPoints.push_back(at);
    } else if (word == "other") {
      in >> word;
      ++contents.others;
    }
  }
  return contents;
}

// Layers CUT (colour 1) and MARK (5), the outline the only cut, closed; the chord line, ticks,
// mean line, circle, station labels and the name on MARK; nothing for the audit to repair; the
// extents in the header; the unit; every vertex on the exact surface.
TEST(DxfTemplate, ReadBackByAnIndependentReader) {
  const std::string python = ezdxfPython();
  if (python.empty()) GTEST_SKIP() << "python3-ezdxf not installed";
  const ScratchFolder folder;
  const struct {
    const char* what;
    units::Length chord;
    int units;      // $INSUNITS: 4 millimetres, 1 inches
    double length;  // the chord in the file's unit
    int points;     // per surface
  } cases[] = {
      {"200 mm", millimetres(200.0), 4, 200.0, 81},
      {"20 cm", {20.0, units::Unit::kCentimetre}, 4, 200.0, 81},
      {"8 in", {8.0, units::Unit::kInch}, 1, 8.0, 81},
      {"200 mm, 1000 points", millimetres(200.0), 4, 200.0, 1000},
  };
  const ReferenceShape shape = referenceShape(2412);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dxf = writeFile(
        folder, "rib.dxf", templateOf(2412, c.chord, Paper::kA4, c.points), TemplateFormat::kDxf);
    const DxfContents contents = parseDxf(readDxf(python, dxf));
    EXPECT_EQ(contents.units, c.units);
    EXPECT_EQ(contents.errors, 0);
    EXPECT_EQ(contents.fixes, 0);
    EXPECT_EQ(contents.layers.at("CUT"), 1);
    EXPECT_EQ(contents.layers.at("MARK"), 5);
    EXPECT_EQ(contents.others, 0);

    std::vector<const DxfPolyline*> cuts;
    std::vector<const DxfPolyline*> marks;
    for (const DxfPolyline& polyline : contents.polylines) {
      (polyline.layer == "CUT" ? cuts : marks).push_back(&polyline);
      EXPECT_TRUE(polyline.layer == "CUT" || polyline.layer == "MARK") << polyline.layer;
    }
    ASSERT_EQ(cuts.size(), 1u);
    EXPECT_TRUE(cuts[0]->closed);
    // The chord line, eleven ticks, the mean line; the circle; eleven station labels and the
    // name, all on MARK.
    EXPECT_EQ(marks.size(), 13u);
    for (const DxfPolyline* mark : marks) EXPECT_FALSE(mark->closed);
    ASSERT_EQ(contents.circles.size(), 1u);
    EXPECT_EQ(contents.circles[0].first, "MARK");
    ASSERT_EQ(contents.texts.size(), 12u);
    int names = 0;
    for (const auto& [layer, text] : contents.texts) {
      EXPECT_EQ(layer, "MARK");
      if (text == "NACA_2412") ++names;
    }
    EXPECT_EQ(names, 1);

    // The outline, in fractions of the chord: upper trailing edge first, round the leading
    // edge (0, 0) exactly, every vertex on the surface.
    std::vector<ReferencePoint> outline = cuts[0]->points;
    for (ReferencePoint& point : outline) point = {point.x / c.length, point.y / c.length};
    EXPECT_GT(outline.front().y, outline.back().y);
    EXPECT_EQ(std::count_if(outline.begin(), outline.end(),
                            [](const ReferencePoint& p) { return p.x == 0.0 && p.y == 0.0; }),
              1);
    double worst = 0.0;
    for (const ReferencePoint& point : outline) {
      worst = std::max(worst, distanceToSection(shape, point.x, point.y));
    }
    EXPECT_LT(worst, 1e-9);
    // Between the vertices within 0.02 mm at the drawn size (the blunt trailing edge, the
    // closing piece, is straight).
    const double millimetresPerUnit = c.units == 1 ? 25.4 : 1.0;
    EXPECT_LT(largestDeviation(shape, outline, false) * c.length * millimetresPerUnit, 0.02);

    // The extents: every line, circle and text's position inside them, and the outline
    // reaching them on the left (the leading-edge circle's left side) and right.
    double right = -std::numeric_limits<double>::infinity();
    for (const DxfPolyline& polyline : contents.polylines) {
      for (const ReferencePoint& point : polyline.points) {
        EXPECT_GE(point.x, contents.extmin.x);
        EXPECT_LE(point.x, contents.extmax.x);
        EXPECT_GE(point.y, contents.extmin.y);
        EXPECT_LE(point.y, contents.extmax.y);
        right = std::max(right, point.x);
      }
    }
    for (const ReferencePoint& point : contents.textPoints) {
      EXPECT_GE(point.x, contents.extmin.x);
      EXPECT_LE(point.x, contents.extmax.x);
      EXPECT_GE(point.y, contents.extmin.y);
      EXPECT_LE(point.y, contents.extmax.y);
    }
    // The "100 %" label, centred on the trailing edge, reaches a little past it.
    EXPECT_GT(contents.extmax.x, right);
    EXPECT_LT(contents.extmax.x, right + 0.05 * c.length);

    // The program's circle for 2412, in percent of chord: radius 1.58674, centre (1.57962,
    // 0.15006) on the line of slope 0.095 through the leading edge.
    const std::vector<double>& circle = contents.circles[0].second;
    EXPECT_NEAR(circle[0], 0.0157962 * c.length, 1e-6 * c.length);
    EXPECT_NEAR(circle[1], 0.0015006 * c.length, 1e-6 * c.length);
    EXPECT_NEAR(circle[2], 0.0158674 * c.length, 1e-6 * c.length);
  }
}

// However coarse the points a coordinate file would have, the outline follows the true section
// within 0.02 mm at its drawn size: 600 mm with uniform spacing (whose straight joins were 1.66
// mm off at the leading edge) or only 11 points a surface (2.9 mm), 3 points, a closed trailing
// edge, and a 10 m chord; and it passes through every one of those points.
TEST(DxfTemplate, OutlineFollowsTheExactSectionHoweverFewThePoints) {
  const std::string python = ezdxfPython();
  if (python.empty()) GTEST_SKIP() << "python3-ezdxf not installed";
  const ScratchFolder folder;
  const struct {
    const char* what;
    std::int32_t designation;
    double chord;  // millimetres
    int points;
    geometry::PointSpacing spacing;
    bool closed;
  } cases[] = {
      {"uniform", 2412, 600.0, 81, geometry::PointSpacing::kUniform, false},
      {"11 points", 2412, 600.0, 11, geometry::PointSpacing::kCosine, false},
      {"3 points", 4415, 300.0, 3, geometry::PointSpacing::kUniform, false},
      {"closed edge", 12, 400.0, 21, geometry::PointSpacing::kCosine, true},
      {"10 m", 2412, 10000.0, 81, geometry::PointSpacing::kCosine, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PartSet set =
        templateOf(c.designation, millimetres(c.chord), Paper::kA4, c.points, c.spacing,
                   c.closed ? geometry::TrailingEdge::kClosed : geometry::TrailingEdge::kOpen);
    const DxfContents contents =
        parseDxf(readDxf(python, writeFile(folder, "rib.dxf", set, TemplateFormat::kDxf)));
    const DxfPolyline* cut = nullptr;
    for (const DxfPolyline& polyline : contents.polylines) {
      if (polyline.layer == "CUT") cut = &polyline;
    }
    ASSERT_NE(cut, nullptr);
    std::vector<ReferencePoint> outline = cut->points;
    for (ReferencePoint& point : outline) point = {point.x / c.chord, point.y / c.chord};
    const ReferenceShape shape = referenceShape(c.designation, c.closed);
    EXPECT_LT(largestDeviation(shape, outline, c.closed) * c.chord, 0.02);

    // The coordinate file's points, from the tests' own construction: every one a vertex.
    std::vector<double> stations;
    geometry::placeStations(c.points, c.spacing, stations);
    std::size_t found = 0;
    for (const double x : stations) {
      for (const bool upper : {true, false}) {
        const ReferencePoint point = surfacePoint(shape, x, upper);
        const bool there =
            std::any_of(outline.begin(), outline.end(), [&](const ReferencePoint& p) {
              return std::hypot(p.x - point.x, p.y - point.y) < 1e-12;
            });
        if (there) ++found;
      }
    }
    EXPECT_EQ(found, 2 * stations.size());
  }
}

// A rib set as the layout takes it: ribs of 2412 tapering from root to tip, each its closed
// outline (from the tests' own construction), its chord line and "RIB i".
Part ribPart(int number, double chord) {
  const ReferenceShape shape = referenceShape(2412);
  Part part;
  part.label = "RIB " + std::to_string(number);
  Polyline outline;
  outline.closed = true;
  outline.width = kCutStroke;
  constexpr int kPoints = 120;
  for (int i = kPoints; i >= 0; --i) {
    const double s = static_cast<double>(i) / kPoints;
    const ReferencePoint point = surfacePoint(shape, s * s, true);
    outline.points.push_back({point.x * chord, point.y * chord});
  }
  for (int i = 1; i <= kPoints; ++i) {
    const double s = static_cast<double>(i) / kPoints;
    const ReferencePoint point = surfacePoint(shape, s * s, false);
    outline.points.push_back({point.x * chord, point.y * chord});
  }
  part.cuts.push_back(outline);
  Polyline chordLine;
  chordLine.points = {{0.0, 0.0}, {chord, 0.0}};
  part.marks.push_back(chordLine);
  return part;
}

PartSet ribSet(const std::vector<double>& chords, Paper paper = Paper::kA4) {
  PartSet set;
  set.name = "RIBS 2412";
  set.paper = paper;
  set.titleLines = {"RIBS 2412", "ribs " + std::to_string(chords.size())};
  for (std::size_t i = 0; i < chords.size(); ++i) {
    set.parts.push_back(ribPart(static_cast<int>(i) + 1, chords[i]));
  }
  return set;
}

std::vector<double> taper(int ribs, double root, double tip) {
  std::vector<double> chords(static_cast<std::size_t>(ribs));
  for (int i = 0; i < ribs; ++i)
    chords[static_cast<std::size_t>(i)] = root + (tip - root) * i / (ribs - 1);
  return chords;
}

// What a rib set's PDF shows: each page clear of its edges by 5 mm, the red outlines on each
// page apart from one another (no box of one meets another's), every rib that fits a window
// whole on exactly one page (a piece clear of the window's edges), tiles only for the others,
// and every label once in the whole file.
void expectNestedRibs(const PartSet& set, int wholeRibs) {
  const ScratchFolder folder;
  const std::string pdf = writeFile(folder, "ribs.pdf", set, TemplateFormat::kPdf);
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(pdf, pages));
  int whole = 0;
  for (int page = 1; page <= pages.count; ++page) {
    SCOPED_TRACE(testing::Message() << "page " << page);
    Raster raster;
    ASSERT_TRUE(renderPdfPage(pdf, page, raster));
    EXPECT_TRUE(clearOfEdges(raster, 5.0));
    const std::vector<PixelBox> pieces = redPieces(raster);
    const int inset = static_cast<int>(kInsetMillimetres * kPixelsPerMillimetre);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      for (std::size_t j = i + 1; j < pieces.size(); ++j) {
        const bool apart = pieces[i].right < pieces[j].left || pieces[j].right < pieces[i].left ||
                           pieces[i].bottom < pieces[j].top || pieces[j].bottom < pieces[i].top;
        EXPECT_TRUE(apart) << "pieces " << i << " and " << j << " meet";
      }
      const bool clear = pieces[i].left > inset + 2 && pieces[i].top > inset + 2 &&
                         pieces[i].right < raster.width - inset - 3 &&
                         pieces[i].bottom < raster.height - inset - 3;
      if (clear) ++whole;
    }
  }
  EXPECT_EQ(whole, wholeRibs);
  const std::string text = pdfText(pdf);
  for (std::size_t i = 1; i <= set.parts.size(); ++i) {
    EXPECT_EQ(countWords(text, "RIB " + std::to_string(i)), 1) << "RIB " << i;
  }
}

// Twenty ribs from 250 mm to 150 mm: nested over A4 pages, none tiled.
TEST(RibSet, NestedOnPagesApartAndWholeEachLabelledOnce) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils not installed";
  const PartSet set = ribSet(taper(20, 250.0, 150.0));
  expectNestedRibs(set, 20);
  const ScratchFolder folder;
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(writeFile(folder, "ribs.pdf", set, TemplateFormat::kPdf), pages));
  // 20 boxes of about 260 x 34 mm at most, 9 to a 178 x 265 mm landscape window... or fewer:
  // never more pages than one rib a page.
  EXPECT_LE(pages.count, 5);
  EXPECT_GE(pages.count, 2);
}

// A 600 mm root rib does not fit one page: it is tiled, and the small ribs fill the room its
// tiles leave, each whole on one of them, clear of the overlaps.
TEST(RibSet, ALargeRibIsTiledAndTheOthersFillItsPages) {
  if (!haveCommands(kPdfTools)) GTEST_SKIP() << "poppler-utils not installed";
  std::vector<double> chords{600.0};
  for (const double chord : taper(8, 120.0, 60.0)) chords.push_back(chord);
  const PartSet set = ribSet(chords);
  expectNestedRibs(set, 8);
  const ScratchFolder folder;
  const std::string pdf = writeFile(folder, "ribs.pdf", set, TemplateFormat::kPdf);
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(pdf, pages));
  // Three landscape tiles hold the root rib and, under it, the others and the legend.
  EXPECT_EQ(pages.count, 3);
  EXPECT_NE(pdfText(pdf, 2).find("page 2 of 3 (part 1, row 1, column 2)"), std::string::npos);
}

// The same set as one SVG sheet and as one DXF drawing: every outline a closed red path or a
// closed LWPOLYLINE on CUT, no two outlines' boxes meeting, the labels on MARK.
TEST(RibSet, OneSheetAndOneDrawingWithoutOverlap) {
  const std::string python = ezdxfPython();
  if (python.empty() || !haveCommands({"rsvg-convert"})) {
    GTEST_SKIP() << "python3-ezdxf or librsvg2-bin not installed";
  }
  const ScratchFolder folder;
  const PartSet set = ribSet(taper(20, 250.0, 150.0));
  const DxfContents contents =
      parseDxf(readDxf(python, writeFile(folder, "ribs.dxf", set, TemplateFormat::kDxf)));
  EXPECT_EQ(contents.errors, 0);
  EXPECT_EQ(contents.fixes, 0);
  EXPECT_EQ(contents.units, 4);
  struct Extent {
    double left, bottom, right, top;
  };
  std::vector<Extent> outlines;
  for (const DxfPolyline& polyline : contents.polylines) {
    if (polyline.layer != "CUT") continue;
    EXPECT_TRUE(polyline.closed);
    Extent extent{1e300, 1e300, -1e300, -1e300};
    for (const ReferencePoint& point : polyline.points) {
      extent = {std::min(extent.left, point.x), std::min(extent.bottom, point.y),
                std::max(extent.right, point.x), std::max(extent.top, point.y)};
      EXPECT_GE(point.x, contents.extmin.x);
      EXPECT_LE(point.y, contents.extmax.y);
    }
    outlines.push_back(extent);
  }
  ASSERT_EQ(outlines.size(), 20u);
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    for (std::size_t j = i + 1; j < outlines.size(); ++j) {
      EXPECT_TRUE(outlines[i].right < outlines[j].left || outlines[j].right < outlines[i].left ||
                  outlines[i].top < outlines[j].bottom || outlines[j].top < outlines[i].bottom)
          << i << " and " << j;
    }
  }
  int labels = 0;
  for (const auto& [layer, text] : contents.texts) {
    EXPECT_EQ(layer, "MARK");
    if (text.rfind("RIB_", 0) == 0) ++labels;
  }
  EXPECT_EQ(labels, 20);

  Raster raster;
  ASSERT_TRUE(renderSvgFile(writeFile(folder, "ribs.svg", set, TemplateFormat::kSvg), raster));
  const std::vector<PixelBox> pieces = redPieces(raster);
  EXPECT_EQ(pieces.size(), 20u);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      EXPECT_TRUE(pieces[i].right < pieces[j].left || pieces[j].right < pieces[i].left ||
                  pieces[i].bottom < pieces[j].top || pieces[j].bottom < pieces[i].top);
    }
  }
}

TEST(TemplateFile, AFileThatCannotBeWrittenIsNamedAndNothingIsLeft) {
  const ScratchFolder folder;
  const PartSet set = templateOf(2412, millimetres(100.0));
  for (const TemplateFormat format :
       {TemplateFormat::kPdf, TemplateFormat::kSvg, TemplateFormat::kDxf}) {
    std::string reason;
    EXPECT_FALSE(writeTemplate(builtRenderer(), folder.path + "/missing/rib", set, format, reason));
    EXPECT_EQ(reason, "No such file or directory");
  }
  struct stat status {};
  EXPECT_NE(stat((folder.path + "/missing").c_str(), &status), 0);
}

TEST(TemplateFile, RefusesATemplateOfTooManyPages) {
  // 100 m of chord: 400 columns of A4.
  const PartSet set = templateOf(2412, millimetres(100000.0));
  std::string bytes;
  std::string reason;
  EXPECT_EQ(renderPartSet(builtRenderer(), set, TemplateFormat::kPdf, bytes, reason),
            Rendered::kTooManyPages);
  EXPECT_EQ(reason, "the drawing would need more than 1000 pages");
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
}  // namespace templates
