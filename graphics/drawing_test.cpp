#include "graphics/drawing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/testing/adapter_fixture.h"
#include "graphics/video_modes.h"

namespace graphics {
namespace {

// Every lit pixel of the framebuffer, beyond the screen included, as "(x,y)" in row order.
std::string litList(const VideoAdapter& adapter) {
  std::string text;
  for (std::size_t i = 0; i < adapter.pixels.size(); ++i) {
    if (adapter.pixels[i] == 0) continue;
    const int index = static_cast<int>(i);
    text += pointText(index % adapter.width, index / adapter.width);
  }
  return text;
}

std::string listOf(const std::vector<Point>& pixels) {
  std::string text;
  for (const Point& p : pixels) text += pointText(p);
  return text;
}

struct LineCase {
  Point from;
  Point to;
  std::vector<Point> lit;  // in row order, then column order
};

// Hand-drawn lines: Bresenham's iteration, stepping the minor axis only when the
// error is past the midpoint, so that ties stay on the start point's side.
TEST(Drawing, LinesLightEveryPixelBothEndsIncluded) {
  const LineCase cases[] = {
      {{3, 5}, {7, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
      {{7, 5}, {3, 5}, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}}},
      {{2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {{2, 4}, {2, 1}, {{2, 1}, {2, 2}, {2, 3}, {2, 4}}},
      {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {{4, 1}, {1, 4}, {{4, 1}, {3, 2}, {2, 3}, {1, 4}}},
      {{5, 5}, {5, 5}, {{5, 5}}},
      // dx 4, dy 2: the half steps at x 1 and 3 stay low.
      {{0, 0}, {4, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      // The same line drawn back: the ties now stay on the (4, 2) side.
      {{4, 2}, {0, 0}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
      // dy 4, dx 2: steep, the same with the axes swapped.
      {{0, 0}, {2, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}}},
      // dx 5, dy 2: y = round(0.4 x) = 0, 0, 1, 1, 2, 2.
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      // dx 3, dy -1, going up: y = 2 - round(x / 3) = 2, 2, 1, 1.
      {{0, 2}, {3, 1}, {{2, 1}, {3, 1}, {0, 2}, {1, 2}}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(listOf({c.from, c.to}));
    auto screen = makeTestScreen("vga");
    VideoAdapter& adapter = screen->adapter;
    ASSERT_NE(setVideoMode(adapter, 17), 0);
    moveTo(adapter, c.from.x, c.from.y);
    lineTo(adapter, c.to.x, c.to.y);
    EXPECT_EQ(litList(adapter), listOf(c.lit));
    EXPECT_EQ(pointText(adapter.position), pointText(c.to));
  }
}

TEST(Drawing, LinesAreDrawnInTheDrawingColour) {
  auto screen = makeTestScreen("ega");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 16), 0);
  moveTo(adapter, 0, 0);
  lineTo(adapter, 2, 0);
  EXPECT_EQ(pixelAt(adapter, 0, 0), 15);
  EXPECT_EQ(pixelAt(adapter, 2, 0), 15);
}

struct ClipCase {
  const char* name;
  Point origin;
  Point from;
  Point to;
  int litCount;
  std::vector<Point> lit;    // some of the pixels that must be lit
  std::vector<Point> unlit;  // some that must not
};

// On the 640x480 screen. Ends at +-32767 are 32767 pixels off the screen.
TEST(Drawing, LinesAreClippedToTheScreen) {
  const ClipCase cases[] = {
      {"across row 0", {0, 0}, {-32767, 0}, {32767, 0}, 640, {{0, 0}, {639, 0}}, {{0, 1}}},
      {"down column 5", {0, 0}, {5, -32767}, {5, 32767}, 480, {{5, 0}, {5, 479}}, {{4, 0}}},
      {"main diagonal",
       {0, 0},
       {-32767, -32767},
       {32767, 32767},
       480,
       {{0, 0}, {1, 1}, {479, 479}},
       {{1, 0}, {480, 479}}},
      // Slope 1/2 from (-32766, -16383): the line passes (0, 0) and lights x = 2y and 2y + 1
      // of every row y down to row 319.
      {"half slope",
       {0, 0},
       {-32766, -16383},
       {32766, 16383},
       640,
       {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {638, 319}, {639, 319}},
       {{2, 0}, {1, 1}, {0, 1}}},
      {"from on screen to far off",
       {0, 0},
       {100, 100},
       {32767, 100},
       540,
       {{100, 100}, {639, 100}},
       {{99, 100}}},
      {"above the screen", {0, 0}, {-32767, -5}, {32767, -5}, 0, {}, {}},
      {"right of the screen", {0, 0}, {700, 0}, {800, 479}, 0, {}, {}},
      {"past a corner", {0, 0}, {600, -100}, {700, 100}, 0, {}, {}},
      // Origin (600, 400): physical ends (-32167, -32367) and (33367, 33167), y = x - 200.
      {"diagonal with an origin",
       {600, 400},
       {-32767, -32767},
       {32767, 32767},
       440,
       {{200, 0}, {639, 439}},
       {{199, 0}, {0, 0}}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = makeTestScreen("vga");
    VideoAdapter& adapter = screen->adapter;
    ASSERT_NE(setVideoMode(adapter, 17), 0);
    setViewOrigin(adapter, c.origin.x, c.origin.y);
    moveTo(adapter, c.from.x, c.from.y);
    lineTo(adapter, c.to.x, c.to.y);
    // The count covers the whole framebuffer: nothing beyond the screen was written.
    EXPECT_EQ(litPixels(adapter), c.litCount);
    for (const Point& p : c.lit) EXPECT_EQ(pixelAt(adapter, p.x, p.y), 1) << pointText(p);
    for (const Point& p : c.unlit) EXPECT_EQ(pixelAt(adapter, p.x, p.y), 0) << pointText(p);
  }
}

TEST(Drawing, NothingIsWrittenBeyondASmallScreen) {
  auto screen = makeTestScreen("cga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 6), 0);  // 640x200 in a framebuffer of 720x480
  const std::int16_t far = 32767;
  moveTo(adapter, -far, -far);
  lineTo(adapter, far, far);   // 200 pixels: (0, 0) to (199, 199)
  lineTo(adapter, -far, far);  // below the screen
  lineTo(adapter, 639, 199);   // from far below left up to the bottom-right corner
  lineTo(adapter, 639, far);   // down from the corner, off the screen at once
  setPixel(adapter, 0, 200);
  setPixel(adapter, 640, 0);
  drawRectangle(adapter, kBorderOnly, -far, -far, far, far);
  drawRectangle(adapter, kFillInterior, 0, 200, 719, 479);
  for (std::size_t i = 640 * 200; i < adapter.pixels.size(); ++i) {
    ASSERT_EQ(adapter.pixels[i], 0) << "index " << i;
  }
  EXPECT_EQ(pixelAt(adapter, 199, 199), 1);
  EXPECT_EQ(pixelAt(adapter, 639, 199), 1);
}

TEST(Drawing, PointsOffTheScreenAreIgnored) {
  struct {
    Point origin;
    Point point;
    bool drawn;
    Point at;  // the physical pixel when drawn
  } const cases[] = {
      {{0, 0}, {0, 0}, true, {0, 0}},
      {{0, 0}, {639, 479}, true, {639, 479}},
      {{0, 0}, {640, 0}, false, {}},
      {{0, 0}, {0, 480}, false, {}},
      {{0, 0}, {-1, 0}, false, {}},
      {{0, 0}, {0, -1}, false, {}},
      {{0, 0}, {32767, 32767}, false, {}},
      {{0, 0}, {-32768, -32768}, false, {}},
      {{600, 400}, {39, 79}, true, {639, 479}},
      {{600, 400}, {40, 0}, false, {}},
      {{600, 400}, {-600, -400}, true, {0, 0}},
      {{0, 240}, {10, -240}, true, {10, 0}},
      // -65536 physical: 0 if the sum wrapped around in 16 bits.
      {{-32768, -32768}, {-32768, -32768}, false, {}},
      // 65534 physical: -2 if it wrapped.
      {{32767, 32767}, {32767, 32767}, false, {}},
      {{32767, 0}, {-32767, 5}, true, {0, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(listOf({c.origin, c.point}));
    auto screen = makeTestScreen("vga");
    VideoAdapter& adapter = screen->adapter;
    ASSERT_NE(setVideoMode(adapter, 17), 0);
    setViewOrigin(adapter, c.origin.x, c.origin.y);
    setPixel(adapter, c.point.x, c.point.y);
    EXPECT_EQ(litPixels(adapter), c.drawn ? 1 : 0);
    if (c.drawn) {
      EXPECT_EQ(pixelAt(adapter, c.at.x, c.at.y), 1);
    }
  }
}

TEST(Drawing, OriginAndPositionReturnTheirPreviousValues) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  EXPECT_EQ(pointText(setViewOrigin(adapter, 0, 240)), "(0,0)");
  EXPECT_EQ(pointText(setViewOrigin(adapter, -5, 7)), "(0,240)");
  EXPECT_EQ(pointText(moveTo(adapter, 3, 4)), "(0,0)");
  lineTo(adapter, 9, -2);
  EXPECT_EQ(pointText(moveTo(adapter, 0, 0)), "(9,-2)");
  // The line ran from physical (-2, 11) to (4, 5): on the screen from (0, 9) to (4, 5).
  EXPECT_EQ(litPixels(adapter), 5);
  EXPECT_EQ(pixelAt(adapter, 0, 9), 1);
  EXPECT_EQ(pixelAt(adapter, 4, 5), 1);
}

TEST(Drawing, RectangleOutlineOfTheSquarePlotFrame) {
  for (const bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "corners given bottom-right first" : "top-left first");
    auto screen = makeTestScreen("vga");
    VideoAdapter& adapter = screen->adapter;
    ASSERT_NE(setVideoMode(adapter, 17), 0);
    moveTo(adapter, 12, 34);
    if (reversed) {
      drawRectangle(adapter, kBorderOnly, 479, 479, 0, 0);
    } else {
      drawRectangle(adapter, kBorderOnly, 0, 0, 479, 479);
    }
    // 480 pixels on each side, the four corners shared: 4 * 480 - 4.
    EXPECT_EQ(litPixels(adapter), 1916);
    for (int i = 0; i < 480; ++i) {
      ASSERT_EQ(pixelAt(adapter, i, 0), 1) << i;
      ASSERT_EQ(pixelAt(adapter, i, 479), 1) << i;
      ASSERT_EQ(pixelAt(adapter, 0, i), 1) << i;
      ASSERT_EQ(pixelAt(adapter, 479, i), 1) << i;
    }
    EXPECT_EQ(pixelAt(adapter, 1, 1), 0);
    EXPECT_EQ(pixelAt(adapter, 478, 478), 0);
    EXPECT_EQ(pixelAt(adapter, 480, 0), 0);
    EXPECT_EQ(pointText(adapter.position), "(12,34)");  // the current position is not moved
  }
}

TEST(Drawing, RectanglesAreClippedAndOtherControlsFillOrDoNothing) {
  struct {
    const char* name;
    int control;
    Point corner1;
    Point corner2;
    int litCount;
  } const cases[] = {
      // Only the right edge x = 9 and the bottom edge y = 9, rows and columns 0..9, show.
      {"outline over the top-left corner", kBorderOnly, {-10, -10}, {9, 9}, 19},
      {"outline round the whole screen", kBorderOnly, {-1, -1}, {640, 480}, 0},
      {"one pixel", kBorderOnly, {7, 7}, {7, 7}, 1},
      {"filled 3x3", kFillInterior, {2, 3}, {4, 5}, 9},
      {"filled over the screen's edge", kFillInterior, {630, 470}, {700, 500}, 100},
      {"control 1", 1, {2, 3}, {40, 50}, 0},
      {"control 0", 0, {2, 3}, {40, 50}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = makeTestScreen("vga");
    VideoAdapter& adapter = screen->adapter;
    ASSERT_NE(setVideoMode(adapter, 17), 0);
    drawRectangle(adapter, c.control, c.corner1.x, c.corner1.y, c.corner2.x, c.corner2.y);
    EXPECT_EQ(litPixels(adapter), c.litCount);
  }
}

TEST(Drawing, TheViewOriginShiftsEveryOperation) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  setViewOrigin(adapter, 100, 240);
  setPixel(adapter, 5, -10);  // physical (105, 230)
  EXPECT_EQ(pixelAt(adapter, 105, 230), 1);
  moveTo(adapter, 0, 0);
  lineTo(adapter, 479, 0);  // physical row 240 from x 100 to 579
  EXPECT_EQ(pixelAt(adapter, 100, 240), 1);
  EXPECT_EQ(pixelAt(adapter, 579, 240), 1);
  EXPECT_EQ(pixelAt(adapter, 99, 240), 0);
  EXPECT_EQ(pixelAt(adapter, 580, 240), 0);
  drawRectangle(adapter, kBorderOnly, -100, -240, -99, -239);  // physical (0, 0) to (1, 1)
  EXPECT_EQ(litPixels(adapter), 1 + 480 + 4);
  EXPECT_EQ(pixelAt(adapter, 1, 1), 1);
}

}  // namespace
}  // namespace graphics
