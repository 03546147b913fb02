#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "console/testing/in_memory_console.h"
#include "graphics/video_adapter.h"
#include "plot/graphics_mode.h"
#include "plot/section_plot.h"

namespace plot {
namespace {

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

}  // namespace
}  // namespace plot
