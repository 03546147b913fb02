#include "templates/template_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "files/testing/scratch_folder.h"
#include "templates/testing/built_renderer.h"
#include "templates/testing/template_readers.h"

namespace templates {
namespace {

namespace fs = std::filesystem;

TEST(TemplateRenderer, LoadsTheFirstLocationThatHoldsTheModule) {
  const files::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::vector<fs::path> locations{fs::path(folder.path) / "absent.so",
                                        ZEPHRA_TEMPLATE_MODULE};
  TemplateRenderer renderer;
  std::string reason;
  ASSERT_TRUE(loadRenderer(renderer, locations, reason)) << reason;
  ASSERT_NE(renderer.table, nullptr);
  EXPECT_EQ(renderer.table->interfaceVersion, kZephraDrawingInterface);
  // Loaded once: a second call with nowhere to look keeps it.
  EXPECT_TRUE(loadRenderer(renderer, std::vector<fs::path>{}, reason));
}

TEST(TemplateRenderer, SaysWhatWasTriedAndWhatWasWrong) {
  const files::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const fs::path absentA = fs::path(folder.path) / "a.so";
  const fs::path absentB = fs::path(folder.path) / "b.so";
  const fs::path text = fs::path(folder.path) / "text.so";
  std::ofstream(text) << "not a shared object\n";
  // A shared object of the system's own: it loads, but has no table of ours.
  const fs::path foreign = "/lib/x86_64-linux-gnu/libz.so.1";
  struct Case {
    const char* name;
    std::vector<fs::path> locations;
    std::string reasonStart;
  };
  const Case cases[] = {
      {"nothing there",
       {absentA, absentB},
       "the template module zephra-templates.so is missing (looked for " + absentA.string() + ", " +
           absentB.string() + ")"},
      {"no locations", {}, "the template module zephra-templates.so is missing"},
      {"not a shared object", {text}, "cannot load " + text.string() + ": "},
      {"another library", {foreign}, foreign.string() + " is not this program's template module"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.locations.size() == 1 && !fs::exists(c.locations[0])) {
      GTEST_SKIP() << c.locations[0] << " is not on this machine";
    }
    TemplateRenderer renderer;
    std::string reason;
    EXPECT_FALSE(loadRenderer(renderer, c.locations, reason));
    EXPECT_EQ(renderer.table, nullptr);
    EXPECT_EQ(reason.rfind(c.reasonStart, 0), 0u) << reason;
  }
}

// DejaVu Sans sets its figures on one width (tabular figures), an "i" narrower than an "M",
// and its bold face wider than its regular one.
TEST(TemplateRenderer, ReportsTheFontsAdvances) {
  const TextMetrics& metrics = builtRenderer().metrics;
  const double zero = textWidth(metrics, "0", 1.0);
  EXPECT_GT(zero, 0.4);
  EXPECT_LT(zero, 0.8);
  for (const char* digit : {"1", "4", "7", "9"})
    EXPECT_DOUBLE_EQ(textWidth(metrics, digit, 1.0), zero);
  EXPECT_LT(textWidth(metrics, "i", 1.0), textWidth(metrics, "M", 1.0));
  EXPECT_GT(textWidth(metrics, "RIB", 1.0, true), textWidth(metrics, "RIB", 1.0));
  EXPECT_DOUBLE_EQ(textWidth(metrics, "00", 2.5), 5.0 * zero);
  // "°" (U+00B0) is in the table; a character past it counts as an "M".
  EXPECT_GT(textWidth(metrics, "\u00b0", 1.0), 0.0);
  EXPECT_DOUBLE_EQ(textWidth(metrics, "\u2014", 1.0), textWidth(metrics, "M", 1.0));
}

// A drawing built by hand, 100 x 60 mm, its window 10 mm inside: a closed square and a line
// across the whole page on the clipped CUT layer, a circle and a text on MARK, a filled square
// on SHEET.
Drawing handDrawing() {
  Drawing drawing;
  drawing.title = "hand & drawn";
  drawing.creator = "ZEPHRA test";
  Page& page = drawing.pages.emplace_back();
  page.box = {0.0, 0.0, 100.0, 60.0};
  page.window = {10.0, 10.0, 90.0, 50.0};
  Layer cut{"CUT", LayerRole::kCut, true, {}, {}, {}};
  Polyline square;
  square.points = {{20.0, 20.0}, {40.0, 20.0}, {40.0, 40.0}, {20.0, 40.0}};
  square.closed = true;
  square.width = 0.2;
  cut.polylines.push_back(square);
  Polyline across;
  across.points = {{2.0, 30.0}, {98.0, 30.0}};
  across.width = 0.2;
  cut.polylines.push_back(across);
  Layer mark{"MARK", LayerRole::kMark, true, {}, {}, {}};
  mark.circles.push_back({{70.0, 30.0}, 5.0, 0.2});
  mark.texts.push_back({{70.0, 42.0}, "WWWW", 5.0, Anchor::kMiddle});
  Layer sheet{"SHEET", LayerRole::kSheet, false, {}, {}, {}};
  Polyline filled;
  filled.points = {{2.0, 2.0}, {8.0, 2.0}, {8.0, 8.0}, {2.0, 8.0}};
  filled.filled = true;
  sheet.polylines.push_back(filled);
  page.layers = {cut, mark, sheet};
  return drawing;
}

std::string rendered(const Drawing& drawing, TemplateFormat format, const std::string& path) {
  std::string bytes;
  std::string reason;
  EXPECT_TRUE(renderDrawing(builtRenderer(), drawing, format, bytes, reason)) << reason;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The picture at page millimetres (x from the left, y from the top).
bool redAt(const Raster& raster, double x, double y) {
  return raster.red(static_cast<int>(x * kPixelsPerMillimetre),
                    static_cast<int>(y * kPixelsPerMillimetre));
}

// The clipped line shows only inside the window, the square in red, the circle in blue, the
// filled square in black, at their true places on a page of the box's size.
void expectHandPicture(const Raster& raster) {
  EXPECT_NEAR(raster.width, 1000, 1);
  EXPECT_NEAR(raster.height, 600, 1);
  EXPECT_TRUE(redAt(raster, 30.0, 40.0));  // the square's bottom edge, y = 20 up
  EXPECT_TRUE(redAt(raster, 20.0, 30.0 + 5.0));
  EXPECT_TRUE(redAt(raster, 50.0, 30.0));  // the line inside the window
  EXPECT_TRUE(redAt(raster, 11.0, 30.0));
  EXPECT_FALSE(redAt(raster, 8.0, 30.0));  // clipped
  EXPECT_FALSE(redAt(raster, 94.0, 30.0));
  EXPECT_TRUE(raster.blue(static_cast<int>(75.0 * kPixelsPerMillimetre),
                          static_cast<int>(30.0 * kPixelsPerMillimetre)));
  EXPECT_TRUE(raster.black(50, 550));  // the filled square, 5 mm from the left, 55 from the top
}

TEST(DrawingBoundary, PdfPagesShowTheLayersInTheirColoursClippedToTheWindow) {
  if (!haveCommands({"pdfinfo", "pdftoppm", "pdftotext"})) GTEST_SKIP() << "poppler-utils";
  const files::ScratchFolder folder;
  Drawing drawing = handDrawing();
  drawing.pages.push_back(drawing.pages.front());
  drawing.pages.back().box = {0.0, 0.0, 60.0, 100.0};  // the second page upright
  const std::string pdf = rendered(drawing, TemplateFormat::kPdf, folder.path + "/hand.pdf");
  PdfPages pages;
  ASSERT_TRUE(readPdfPages(pdf, pages));
  ASSERT_EQ(pages.count, 2);
  EXPECT_NEAR(pages.widths[0], 100.0 * 72.0 / 25.4, 0.01);
  EXPECT_NEAR(pages.heights[0], 60.0 * 72.0 / 25.4, 0.01);
  EXPECT_NEAR(pages.widths[1], 60.0 * 72.0 / 25.4, 0.01);
  Raster raster;
  ASSERT_TRUE(renderPdfPage(pdf, 1, raster));
  expectHandPicture(raster);
  // The text measures on the page what the module's advances say: "WWWW" at 5 mm, centred.
  const std::vector<PdfWord> words = readPdfWords(pdf);
  ASSERT_GE(words.size(), 1u);
  EXPECT_EQ(words[0].text, "WWWW");
  const double width = textWidth(builtRenderer().metrics, "WWWW", 5.0);
  EXPECT_NEAR(words[0].right - words[0].left, width, 0.3);
  EXPECT_NEAR((words[0].left + words[0].right) / 2.0, 70.0, 0.3);
}

TEST(DrawingBoundary, SvgSheetIsTheBoxInMillimetresWithNamedGroups) {
  if (!haveCommands({"rsvg-convert"})) GTEST_SKIP() << "librsvg2-bin";
  const files::ScratchFolder folder;
  const std::string svg = rendered(handDrawing(), TemplateFormat::kSvg, folder.path + "/h.svg");
  std::ifstream file(svg);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("width=\"100mm\" height=\"60mm\" viewBox=\"0 0 100 60\""), std::string::npos)
      << text;
  EXPECT_NE(text.find("<title>hand &amp; drawn</title>"), std::string::npos);
  EXPECT_NE(text.find("<g id=\"CUT\" fill=\"none\" stroke=\"#ff0000\""), std::string::npos);
  EXPECT_NE(text.find("<g id=\"MARK\" fill=\"none\" stroke=\"#0000ff\""), std::string::npos);
  EXPECT_NE(text.find("<g id=\"SHEET\" fill=\"none\" stroke=\"#000000\""), std::string::npos);
  Raster raster;
  ASSERT_TRUE(renderSvgFile(svg, raster));
  expectHandPicture(raster);
}

TEST(DrawingBoundary, DxfHoldsThePageAsItIsGiven) {
  const std::string python = ezdxfPython();
  if (python.empty()) GTEST_SKIP() << "python3-ezdxf not installed";
  const files::ScratchFolder folder;
  for (const units::Unit unit : {units::Unit::kMillimetre, units::Unit::kInch}) {
    SCOPED_TRACE(unit == units::Unit::kInch ? "inches" : "millimetres");
    Drawing drawing = handDrawing();
    drawing.unit = unit;
    const std::string dxf = rendered(drawing, TemplateFormat::kDxf, folder.path + "/h.dxf");
    const std::string script = folder.path + "/read.py";
    std::ofstream(script)
        << "import sys, ezdxf\n"
           "d = ezdxf.readfile(sys.argv[1])\n"
           "a = d.audit()\n"
           "print(len(a.errors), len(a.fixes), d.header['$INSUNITS'])\n"
           "print('%g %g %g %g' % (d.header['$EXTMIN'][0], d.header['$EXTMIN'][1],"
           " d.header['$EXTMAX'][0], d.header['$EXTMAX'][1]))\n"
           "for name in ('CUT', 'MARK', 'SHEET'): print(d.layers.get(name).dxf.color)\n"
           "for e in d.modelspace():\n"
           "  if e.dxftype() == 'LWPOLYLINE':\n"
           "    print(e.dxf.layer, int(e.closed), ' '.join('%.17g' % v for p in"
           " e.get_points('xy') for v in p))\n"
           "  elif e.dxftype() == 'CIRCLE':\n"
           "    print(e.dxf.layer, e.dxf.center.x, e.dxf.center.y, e.dxf.radius)\n"
           "  elif e.dxftype() == 'TEXT':\n"
           "    print(e.dxf.layer, e.dxf.text, e.dxf.align_point.x, e.dxf.halign)\n";
    std::string listing;
    ASSERT_EQ(runCommand(python + " '" + script + "' '" + dxf + "'", listing), 0) << listing;
    const int insunits = unit == units::Unit::kInch ? 1 : 4;
    // A text's height is its capitals', 0.73 of the 5 mm em, in the drawing's unit.
    EXPECT_EQ(listing, "0 0 " + std::to_string(insunits) +
                           "\n"
                           "0 0 100 60\n"
                           "1\n5\n7\n"
                           "CUT 1 20 20 40 20 40 40 20 40\n"
                           "CUT 0 2 30 98 30\n"
                           "MARK 70.0 30.0 5.0\n"
                           "MARK WWWW 70.0 1\n"
                           "SHEET 1 2 2 8 2 8 8 2 8\n");
  }
}

TEST(DrawingBoundary, OneSheetFormatsRefuseSeveralPages) {
  Drawing drawing = handDrawing();
  drawing.pages.push_back(drawing.pages.front());
  for (const auto& [format, words] :
       {std::pair{TemplateFormat::kSvg, "an SVG drawing is one sheet"},
        std::pair{TemplateFormat::kDxf, "a DXF drawing is one sheet"}}) {
    std::string bytes;
    std::string reason;
    EXPECT_FALSE(renderDrawing(builtRenderer(), drawing, format, bytes, reason));
    EXPECT_EQ(reason, words);
    EXPECT_TRUE(bytes.empty());
  }
}

// The C records point into the program's drawing, page by page and layer by layer, so that
// the module reads exactly what the program laid out.
TEST(DrawingBoundary, TheCRecordsPointIntoTheDrawing) {
  Drawing drawing = handDrawing();
  drawing.pages.push_back(drawing.pages.front());
  drawing.pages.back().layers[1].texts.front().text = "second";
  VectorDrawing vector;
  toVectorDrawing(drawing, vector);
  ASSERT_EQ(vector.drawing.pageCount, 2u);
  EXPECT_EQ(vector.drawing.unit, kZephraMillimetres);
  EXPECT_STREQ(vector.drawing.title, "hand & drawn");
  for (std::size_t p = 0; p < 2; ++p) {
    const ZephraPage& page = vector.drawing.pages[p];
    ASSERT_EQ(page.layerCount, 3u);
    EXPECT_EQ(page.window.left, 10.0);
    EXPECT_EQ(page.box.top, 60.0);
    EXPECT_STREQ(page.layers[0].name, "CUT");
    EXPECT_EQ(page.layers[0].role, kZephraCut);
    EXPECT_EQ(page.layers[0].clipped, 1);
    ASSERT_EQ(page.layers[0].polylineCount, 2u);
    EXPECT_EQ(page.layers[0].polylines[0].points,
              drawing.pages[p].layers[0].polylines[0].points.data());
    EXPECT_EQ(page.layers[0].polylines[0].count, 4u);
    EXPECT_EQ(page.layers[0].polylines[0].flags, kZephraClosed);
    EXPECT_EQ(page.layers[2].role, kZephraSheet);
    EXPECT_EQ(page.layers[2].polylines[0].flags, kZephraFilled);
    EXPECT_EQ(page.layers[1].circles[0].radius, 5.0);
    EXPECT_EQ(page.layers[1].texts[0].anchor, kZephraMiddle);
  }
  EXPECT_STREQ(vector.drawing.pages[1].layers[1].texts[0].text, "second");
}

}  // namespace
}  // namespace templates
