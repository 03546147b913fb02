#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "console/in_memory_console.h"
#include "geometry/leading_edge_circle.h"
#include "geometry/section.h"
#include "graphics/video_adapter.h"
#include "plot/graphics_mode.h"
#include "plot/section_plot.h"

namespace plot {
namespace {

TEST(GraphicsMode, AdapterTablePicksTheMode) {
  const struct {
    std::int16_t adapter;
    std::int16_t monitor;
    std::int16_t mode;
  } cases[] = {
      {0x02, 8, 6}, {0x04, 1, 15}, {0x04, 8, 16}, {0x04, 2, 16}, {0x08, 1, 17}, {0x10, 8, 17},
      {0x20, 1, 8}, {0x42, 8, 64}, {0x44, 1, 15}, {0x44, 8, 16}, {0x48, 8, 17}, {0x01, 1, 0},
      {0x00, 8, 0}, {0x0A, 8, 0},  {0x18, 8, 0},  {0x40, 8, 0},  {-1, 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "adapter " << c.adapter << " monitor " << c.monitor);
    EXPECT_EQ(graphicsModeFor(c.adapter, c.monitor), c.mode);
  }
}

// The frame's extents on each adapter, and where the chord line's left end lands: world 500
// through the single-precision factor (399 gives 199, not 200).
TEST(GraphicsMode, FrameExtentsAndChordHeight) {
  const struct {
    const char* adapter;
    std::int16_t extent;
    std::int16_t chordY;
  } cases[] = {{"vga", 479, 240},          {"mcga", 479, 240},         {"ega", 349, 175},
               {"ega-mono", 349, 175},     {"hercules", 347, 174},     {"cga", 199, 100},
               {"olivetti-cga", 399, 199}, {"olivetti-ega", 349, 175}, {"olivetti-vga", 479, 240}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.adapter);
    auto console = console::makeInMemoryConsole("");
    ASSERT_TRUE(graphics::selectAdapter(console->adapter, c.adapter));
    PlotFrame frame;
    enterGraphicsMode(console->adapter, console->channel, frame);
    EXPECT_EQ(frame.maxX, c.extent);
    EXPECT_EQ(frame.maxY, c.extent);
    EXPECT_EQ(toScreenY(500, frame), c.chordY);
    EXPECT_EQ(toScreenX(1000, frame), c.extent);
  }
}

TEST(GraphicsMode, MonochromeAdapterStopsTheProgram) {
  EXPECT_EXIT(
      {
        auto console = console::makeInMemoryConsole("");
        graphics::selectAdapter(console->adapter, "mda");
        PlotFrame frame;
        enterGraphicsMode(console->adapter, console->channel, frame);
        std::exit(3);  // not reached when the stop works
      },
      testing::ExitedWithCode(0), "");
}

TEST(Mapping, TruncatesTowardZeroAfterTheFactor) {
  const PlotFrame frame{479, 479};
  // 60 x 0.479 + 0.5 = 29.24; -60 x 0.479 + 0.5 = -28.24.
  EXPECT_EQ(toScreenY(60, frame), 29);
  EXPECT_EQ(toScreenY(-60, frame), -28);
  EXPECT_EQ(toScreenX(0, frame), 0);
  EXPECT_EQ(toScreenX(-32768, frame), -15695);
}

TEST(Mapping, WorldValuesOutOfRangeBecomeIndefinite) {
  const struct {
    float percent;
    std::int16_t world;
  } cases[] = {
      {0.89999998f, 8},
      {0.9f, 8},
      {7.2425f, 72},
      {-3.3462f, -33},
      {3276.75f, 32767},
      {3276.8f, -32768},
      {-3276.8f, -32768},
      {-3276.9f, -32768},
      {1e30f, -32768},
      {-1e30f, -32768},
      {std::numeric_limits<float>::infinity(), -32768},
      {std::numeric_limits<float>::quiet_NaN(), -32768},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(toWorld(c.percent), c.world);
  }
}

geometry::SectionTables risingSection() {
  geometry::SectionTables tables;
  for (int i = 1; i <= geometry::kStationCount; ++i) {
    tables.station[i] = static_cast<float>(i / 1000.0);
    tables.upper[i] = static_cast<float>(i);
    tables.lower[i] = -1.0f;
    tables.camber[i] = 0.5f;
  }
  return tables;
}

TEST(BuildPlotArray, StationsInPercentLoseOneWorldUnitFourHundredTimes) {
  geometry::SectionTables tables = risingSection();
  PlotArray plotArray;
  buildPlotArray(tables, 0.0f, plotArray);
  EXPECT_EQ(toWorld(tables.station[9]), 8);
  int oneBelow = 0;
  for (int i = 2; i <= geometry::kStationCount; ++i) {
    const int world = toWorld(tables.station[i]);
    ASSERT_TRUE(world == i || world == i - 1) << i;
    oneBelow += world == i - 1;
  }
  EXPECT_EQ(oneBelow, 400);
}

TEST(BuildPlotArray, BlanksLeadingEdgeStationsWhereUpperSurfaceDoesNotRise) {
  geometry::SectionTables tables = risingSection();
  tables.upper[2] = -1.0f;  // below station 1's blanked 0: blanked
  tables.upper[3] = 2.0f;   // above the blanked entry 2: kept
  tables.upper[4] = 1.5f;   // below entry 3, within the radius: blanked
  tables.upper[5] = 0.5f;   // beyond the radius (0.45 %): kept
  PlotArray plotArray;
  buildPlotArray(tables, 0.45f, plotArray);
  const struct {
    int station;
    float stationPercent, upper, lower;
  } expected[] = {{1, 0.0f, 0.0f, 0.0f},
                  {2, 0.0f, 0.0f, 0.0f},
                  {3, 0.3f, 2.0f, -1.0f},
                  {4, 0.0f, 0.0f, 0.0f},
                  {5, 0.5f, 0.5f, -1.0f}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.station);
    EXPECT_FLOAT_EQ(tables.station[e.station], e.stationPercent);
    EXPECT_EQ(plotArray[e.station].upper, e.upper);
    EXPECT_EQ(plotArray[e.station].lower, e.lower);
  }
  EXPECT_EQ(plotArray[1].camber, 0.0f);
  EXPECT_EQ(plotArray[4].camber, 0.5f);  // the mean line keeps its value
}

// One whole section pass in-process, as the driver runs it, on a fresh adapter.
struct PlottedPass {
  std::unique_ptr<console::InMemoryConsole> console = std::make_unique<console::InMemoryConsole>();
  geometry::SectionParameters parameters;
  geometry::SectionTables tables;
  geometry::CircleCentre centre;
  report::ScaleChoice scale;
  PlotFrame frame;
  PlotArray plotArray;
};

void plotPass(PlottedPass& pass, std::int32_t designation) {
  enterGraphicsMode(pass.console->adapter, pass.console->channel, pass.frame);
  geometry::computeSection(designation, pass.parameters, pass.tables, pass.console->channel,
                           pass.scale);
  writePlotTitle(pass.console->channel, pass.parameters);
  drawPlotFrame(pass.console->adapter, pass.frame);
  buildPlotArray(pass.tables, pass.parameters.leadingEdgeRadius, pass.plotArray);
  plotSectionRows(pass.console->adapter, pass.frame, pass.tables.station, pass.plotArray);
  geometry::leadingEdgeCentre(pass.parameters.leadingEdgeRadius, pass.parameters.leadingEdgeSlope,
                              pass.centre);
  geometry::leadingEdgeCircle(pass.parameters.leadingEdgeRadius, pass.centre, pass.tables);
  plotLeadingEdgeCircle(pass.console->adapter, pass.frame, pass.tables);
}

bool lit(const graphics::VideoAdapter& adapter, int x, int y) {
  return adapter.pixels[static_cast<std::size_t>(y * adapter.width + x)] != 0;
}

TEST(SectionPlot, PointsOf2412OnTheVga) {
  PlottedPass pass;
  console::bindInMemory(*pass.console, "2\n");
  plotPass(pass, 2412);
  const graphics::VideoAdapter& adapter = pass.console->adapter;
  ASSERT_EQ(adapter.width, 640);
  // Physical pixels worked out by hand: x = w 0.479 + 0.5 truncated, y = 240 - (same for y).
  const struct {
    const char* what;
    int x, y;
  } expected[] = {
      {"frame top-left", 0, 0},
      {"frame top-right", 479, 0},
      {"frame bottom-left", 0, 479},
      {"frame bottom-right", 479, 479},
      {"chord line start", 0, 240},
      {"chord line end", 479, 240},
      {"upper at 50 % (7.2425)", 240, 206},
      {"lower at 50 % (-3.3462)", 240, 255},
      {"mean line at 50 % (1.9444)", 240, 231},
      {"upper at 30 % (7.8786)", 144, 203},
      {"lower at 30 % (-4.1286)", 144, 259},
      {"upper at 10 % (5.6306)", 48, 213},
      {"circle bottom (1.5796, -1.4367)", 7, 246},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.what);
    EXPECT_TRUE(lit(adapter, e.x, e.y));
  }
  // Nothing of the plot right of the frame's column on the chord line.
  EXPECT_FALSE(lit(adapter, 480, 240));
  // The view origin stays at the chord line's left end.
  EXPECT_EQ(adapter.origin.x, 0);
  EXPECT_EQ(adapter.origin.y, 240);
}

TEST(SectionPlot, PointsOffTheScreenAreDropped) {
  PlottedPass pass;
  console::bindInMemory(*pass.console, "2\n");
  plotPass(pass, 9999);  // upper surface above the top, circle right of the screen
  const graphics::VideoAdapter& adapter = pass.console->adapter;
  for (std::size_t i = static_cast<std::size_t>(adapter.width * adapter.height);
       i < adapter.pixels.size(); ++i) {
    ASSERT_EQ(adapter.pixels[i], 0) << i;
  }
}

TEST(SectionPlot, RepeatedRefusalsRescaleStationsSafely) {
  PlottedPass pass;
  std::string answers;
  for (int i = 0; i < 40; ++i) answers += "2\n";
  console::bindInMemory(*pass.console, answers);
  plotPass(pass, 2412);
  for (int i = 0; i < 39; ++i) plotPass(pass, 2400);
  // 2412's station 500, in percent after its own pass, then 39 times 100 more: far beyond
  // every integer type, and infinite in single precision.
  EXPECT_TRUE(std::isinf(pass.tables.station[500]));
  EXPECT_EQ(toWorld(pass.tables.station[500]), -32768);
}

}  // namespace
}  // namespace plot
