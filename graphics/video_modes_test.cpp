#include "graphics/video_modes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/drawing.h"
#include "graphics/mode_table.h"
#include "graphics/screen_text.h"
#include "graphics/testing/adapter_fixture.h"
#include "graphics/video_adapter.h"

namespace graphics {
namespace {

constexpr std::array<std::int16_t, 6> kGraphicsModes{6, 8, 15, 16, 17, 64};

// The mode the program plots in on each adapter and monitor, as the program's adapter table
// gives it: EGA-class cards tell a monochrome monitor apart, the others do not; the monochrome
// display adapter and codes of no adapter have none.
TEST(VideoModes, EachAdapterPlotsInAModeItCanSet) {
  const struct {
    std::int16_t adapter;
    std::int16_t monitor;
    std::int16_t mode;
    std::int16_t height;  // pixel rows of that mode
  } cases[] = {
      {0x02, 8, 6, 200},  {0x04, 1, 15, 350}, {0x04, 8, 16, 350}, {0x04, 2, 16, 350},
      {0x08, 1, 17, 480}, {0x08, 8, 17, 480}, {0x10, 8, 17, 480}, {0x20, 1, 8, 348},
      {0x42, 8, 64, 400}, {0x44, 1, 15, 350}, {0x44, 8, 16, 350}, {0x48, 1, 17, 480},
      {0x48, 8, 17, 480}, {0x01, 1, 0, 0},    {0x00, 8, 0, 0},    {0x0A, 8, 0, 0},
      {0x18, 8, 0, 0},    {0x40, 8, 0, 0},    {-1, 8, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "adapter " << c.adapter << " monitor " << c.monitor);
    EXPECT_EQ(graphicsModeFor(c.adapter, c.monitor), c.mode);
    auto screen = makeTestScreen("vga");
    VideoAdapter& adapter = screen->adapter;
    adapter.adapterCode = c.adapter;
    adapter.monitorCode = c.monitor;
    if (c.mode != 0) {
      ASSERT_NE(setVideoMode(adapter, c.mode), 0);
      VideoConfig config;
      getVideoConfig(adapter, config);
      EXPECT_EQ(config.mode, c.mode);
      EXPECT_EQ(config.pixelHeight, c.height);
      EXPECT_NE(setVideoMode(adapter, kStartupMode), 0);
    } else {
      // No graphics mode at all, and the text mode all the same.
      for (const std::int16_t mode : kGraphicsModes) {
        EXPECT_EQ(setVideoMode(adapter, mode), 0) << mode;
        EXPECT_EQ(adapter.mode, kTextMode);
      }
      EXPECT_NE(setVideoMode(adapter, kTextMode), 0);
    }
  }
}

struct AdapterCase {
  std::string_view name;
  std::int16_t adapterCode;
  std::int16_t monitorCode;   // as the name selects it, unless overridden by the case
  std::array<bool, 6> shows;  // modes 6, 8, 15, 16, 17, 64
};

// Which modes each card can show, as the cards' own documentation gives them: a colour card
// cannot set the monochrome mode 15, a monochrome monitor on an EGA cannot show mode 16, and
// mode 64 exists only on the Olivetti cards. Typed here apart from the program's table.
constexpr AdapterCase kAdapterCases[] = {
    //                                     6      8      15     16     17     64
    {"cga", 0x02, 8, {true, false, false, false, false, false}},
    {"ega", 0x04, 8, {true, false, false, true, false, false}},
    {"ega-mono", 0x04, 1, {false, false, true, false, false, false}},
    {"vga", 0x08, 8, {true, false, false, true, true, false}},
    {"vga", 0x08, 1, {true, false, true, true, true, false}},
    {"mcga", 0x10, 8, {true, false, false, false, true, false}},
    {"hercules", 0x20, 1, {false, true, false, false, false, false}},
    {"olivetti-cga", 0x42, 8, {true, false, false, false, false, true}},
    {"olivetti-ega", 0x44, 8, {true, false, false, true, false, true}},
    {"olivetti-ega", 0x44, 1, {false, false, true, false, false, true}},
    {"olivetti-vga", 0x48, 8, {true, false, false, true, true, true}},
    {"olivetti-vga", 0x48, 1, {true, false, true, true, true, true}},
    {"mda", 0x01, 1, {false, false, false, false, false, false}},
};

TEST(VideoModes, EachAdapterSetsExactlyItsModes) {
  for (const AdapterCase& c : kAdapterCases) {
    auto screen = makeTestScreen(c.name);
    VideoAdapter& adapter = screen->adapter;
    adapter.monitorCode = c.monitorCode;
    for (std::size_t i = 0; i < kGraphicsModes.size(); ++i) {
      const std::int16_t mode = kGraphicsModes[i];
      SCOPED_TRACE(testing::Message()
                   << c.name << " monitor " << c.monitorCode << " mode " << mode);
      ASSERT_EQ(adapter.mode, kTextMode);
      const std::int16_t status = setVideoMode(adapter, mode);
      VideoConfig config;
      getVideoConfig(adapter, config);
      EXPECT_EQ(config.adapter, c.adapterCode);
      EXPECT_EQ(config.monitor, c.monitorCode);
      if (c.shows[i]) {
        EXPECT_NE(status, 0);
        EXPECT_EQ(config.mode, mode);
        EXPECT_NE(config.pixelHeight, 0);
        EXPECT_NE(setVideoMode(adapter, kStartupMode), 0);
      } else {
        EXPECT_EQ(status, 0);
        EXPECT_EQ(config.mode, kTextMode);
        EXPECT_EQ(config.pixelHeight, 0);
      }
    }
  }
}

TEST(VideoModes, NumbersOfNoModeAreRefusedEverywhere) {
  for (const std::string_view name : {"vga", "olivetti-vga", "hercules", "ega-mono"}) {
    for (const std::int16_t mode : {0, 1, 5, 7, 18, 19, 63, 65, -2}) {
      SCOPED_TRACE(testing::Message() << name << " mode " << mode);
      auto screen = makeTestScreen(name);
      EXPECT_EQ(setVideoMode(screen->adapter, static_cast<std::int16_t>(mode)), 0);
      EXPECT_EQ(screen->adapter.mode, kTextMode);
    }
  }
}

TEST(VideoModes, NamesSelectAdapterAndMonitor) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  EXPECT_EQ(adapter.adapterCode, 0x08);  // the default before any name is given
  EXPECT_EQ(VideoAdapter{}.adapterCode, 0x08);
  ASSERT_TRUE(selectAdapter(adapter, "ega-mono"));
  EXPECT_EQ(adapter.adapterCode, 0x04);
  EXPECT_EQ(adapter.monitorCode, 1);
  ASSERT_TRUE(selectAdapter(adapter, "ega"));
  EXPECT_EQ(adapter.monitorCode, 8);
  for (const std::string_view refused : {"", "VGA", "svga", "ega-", "vga "}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(selectAdapter(adapter, refused));
    EXPECT_EQ(adapter.adapterCode, 0x04);
    EXPECT_EQ(adapter.monitorCode, 8);
  }
}

TEST(VideoModes, ConfigReportsTheActiveModesGeometry) {
  struct {
    std::int16_t mode;
    std::int16_t width, height, columns, rows, colours;
  } const cases[] = {
      {6, 640, 200, 80, 25, 2},      {8, 720, 348, 90, 24, 2},  {15, 640, 350, 80, 25, 4},
      {16, 640, 350, 80, 25, 16},    {17, 640, 480, 80, 30, 2}, {64, 640, 400, 80, 25, 2},
      {kTextMode, 0, 0, 80, 25, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto screen = makeTestScreen(c.mode == 8 ? "hercules" : "olivetti-vga");
    VideoAdapter& adapter = screen->adapter;
    if (c.mode == 15) adapter.monitorCode = kMonochromeMonitor;
    ASSERT_NE(setVideoMode(adapter, c.mode), 0);
    VideoConfig config;
    getVideoConfig(adapter, config);
    EXPECT_EQ(config.pixelWidth, c.width);
    EXPECT_EQ(config.pixelHeight, c.height);
    EXPECT_EQ(config.textColumns, c.columns);
    EXPECT_EQ(config.textRows, c.rows);
    EXPECT_EQ(config.colourCount, c.colours);
    EXPECT_EQ(config.mode, c.mode);
    // The drawing colour is the highest colour index.
    EXPECT_EQ(adapter.colour, c.colours - 1);
  }
}

TEST(VideoModes, AModeChangeResetsTheScreen) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  writeConsoleText(adapter, "HELLO\r\n");
  setViewOrigin(adapter, 10, 20);
  moveTo(adapter, 5, 6);
  setPixel(adapter, 0, 0);
  ASSERT_NE(litPixels(adapter), 0);

  // Setting the same mode again is a change too; then a change to another mode.
  for (const std::int16_t mode : {17, 16}) {
    SCOPED_TRACE(mode);
    ASSERT_NE(setVideoMode(adapter, mode), 0);
    EXPECT_EQ(litPixels(adapter), 0);
    EXPECT_EQ(cellRow(adapter, 0).substr(0, 6), "......");
    EXPECT_EQ(cursorText(adapter), "(0,0)");
    EXPECT_EQ(pointText(adapter.origin), "(0,0)");
    EXPECT_EQ(pointText(adapter.position), "(0,0)");
    writeConsoleText(adapter, "X");
    setViewOrigin(adapter, 3, 3);
    setPixel(adapter, 0, 0);
  }
  EXPECT_EQ(adapter.colour, 15);
  EXPECT_EQ(pixelAt(adapter, 3, 3), 15);
}

TEST(VideoModes, ARefusedModeChangesNothing) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  writeConsoleText(adapter, "AB");
  setViewOrigin(adapter, 7, 9);
  setPixel(adapter, 1, 1);
  for (const std::int16_t mode : {8, 64, 0, 2, 7, 18, -2}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(setVideoMode(adapter, mode), 0);
    EXPECT_EQ(adapter.mode, 17);
    EXPECT_EQ(adapter.height, 480);
    EXPECT_EQ(pixelAt(adapter, 8, 10), 1);
    EXPECT_EQ(adapter.cursorColumn, 2);
    EXPECT_EQ(adapter.origin.x, 7);
  }
}

TEST(VideoModes, OnlyCrossingBetweenTextAndGraphicsSwitchesTheDisplayScreen) {
  auto screen = makeTestScreen("olivetti-vga");
  pretendTerminal(*screen);
  VideoAdapter& adapter = screen->adapter;
  const terminal::TerminalState& shown = screen->shownOn.terminal;
  EXPECT_FALSE(shown.graphicsShown);
  ASSERT_NE(setVideoMode(adapter, kTextMode), 0);
  EXPECT_FALSE(shown.graphicsShown);
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  EXPECT_TRUE(shown.graphicsShown);
  ASSERT_NE(setVideoMode(adapter, 64), 0);
  EXPECT_TRUE(shown.graphicsShown);
  ASSERT_NE(setVideoMode(adapter, kStartupMode), 0);
  EXPECT_FALSE(shown.graphicsShown);
  EXPECT_EQ(adapter.mode, kTextMode);
  EXPECT_EQ(adapter.width, 0);
  EXPECT_EQ(adapter.columns, 0);
}

TEST(VideoModes, ClearScreenEmptiesPixelsAndCellsAndHomesTheCursor) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  setViewOrigin(adapter, 2, 3);
  moveTo(adapter, 4, 5);
  writeConsoleText(adapter, "\r\nAB");
  drawRectangle(adapter, kBorderOnly, 0, 0, 600, 400);

  clearScreen(adapter, 1);  // only area 0 is a clear
  EXPECT_NE(litPixels(adapter), 0);
  EXPECT_EQ(cellRow(adapter, 1).substr(0, 3), "AB.");

  clearScreen(adapter, 0);
  EXPECT_EQ(litPixels(adapter), 0);
  EXPECT_EQ(cellRow(adapter, 1).substr(0, 3), "...");
  EXPECT_EQ(cursorText(adapter), "(0,0)");
  // The view origin and current position stay.
  EXPECT_EQ(pointText(adapter.origin), "(2,3)");
  EXPECT_EQ(pointText(adapter.position), "(4,5)");
}

TEST(VideoModes, TheTextModeHasNothingToDrawOn) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  setPixel(adapter, 0, 0);
  moveTo(adapter, 0, 0);
  lineTo(adapter, 100, 100);
  drawRectangle(adapter, kBorderOnly, 0, 0, 10, 10);
  drawRectangle(adapter, kFillInterior, 0, 0, 10, 10);
  writeConsoleText(adapter, "TEXT\r\n");
  EXPECT_EQ(litPixels(adapter), 0);
  EXPECT_EQ(adapter.cells[0], '\0');
  EXPECT_EQ(adapter.cursorColumn, 0);
  EXPECT_EQ(screen->out.str(), "TEXT\r\n");
  clearScreen(adapter, 0);
  EXPECT_EQ(screen->out.str(), "TEXT\r\n");  // not a terminal: nothing to clear
}

}  // namespace
}  // namespace graphics
