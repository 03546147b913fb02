#include "display/picture_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "display/screen_image.h"

namespace display {
namespace {

TEST(PictureFont, FitsTheTallestThenWidestFontWhoseCellsFit) {
  // The fonts are 5x7, 5x8, 6x9, 6x12 and 7x14 cells, each with a blank column on the right: a
  // font fits when its width less that column and its height fit. 0x0: none fits.
  struct Case {
    int cellWidth, cellHeight, width, height;
  };
  const Case cases[] = {
      {4, 9, 5, 8},     // 80x24 terminal cells of 6x13: shrunk cells 4.85 x 9.7
      {4, 8, 5, 8},     // 5x8 just fits (half size: cells of 4x8)
      {4, 7, 5, 7},     // 5x8 one row short, 5x7 just tall enough
      {4, 6, 0, 0},     // one row short
      {3, 40, 0, 0},    // one column short
      {5, 9, 6, 9},     // 6x9 just fits
      {5, 11, 6, 9},    // 6x12 one row short
      {5, 12, 6, 12},   // 100x30 terminal cells of 6x13: shrunk cells 6.15 x 12.3
      {6, 13, 6, 12},   // 7x14 one row short
      {6, 14, 7, 14},   // 7x14 just fits
      {7, 15, 7, 14},   // 80x24 terminal cells of 10x20: shrunk cells 7.5 x 15
      {40, 40, 7, 14},  // the largest font for any larger cell
      {40, 8, 5, 8},    // wide but short cells
      {40, 7, 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cellWidth << "x" << c.cellHeight);
    const PictureFont* font = fitPictureFont(c.cellWidth, c.cellHeight);
    if (c.width == 0) {
      EXPECT_EQ(font, nullptr);
      continue;
    }
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->width, c.width);
    EXPECT_EQ(font->height, c.height);
  }
}

// The lit pixels of a glyph as (x, y), x counted from the left.
struct Ink {
  std::vector<int> xs;
  std::vector<int> ys;
  int count(bool columns, int at) const {
    int n = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) n += (columns ? xs[i] : ys[i]) == at;
    return n;
  }
};

Ink inkOf(const PictureFont& font, char character) {
  Ink ink;
  const std::span<const std::uint8_t> rows = pictureGlyph(font, character);
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    for (int x = 0; x < 8; ++x) {
      if ((rows[static_cast<std::size_t>(y)] & (0x80U >> x)) != 0) {
        ink.xs.push_back(x);
        ink.ys.push_back(y);
      }
    }
  }
  return ink;
}

TEST(PictureFont, GlyphsStandUprightInsideTheirCells) {
  for (const PictureFont& font : pictureFonts()) {
    SCOPED_TRACE(testing::Message() << font.width << "x" << font.height);
    ASSERT_EQ(font.glyphs.size(), static_cast<std::size_t>(kGlyphCount * font.height));
    EXPECT_TRUE(inkOf(font, ' ').xs.empty());
    for (int code = kFirstGlyph + 1; code <= kLastGlyph; ++code) {
      const Ink ink = inkOf(font, static_cast<char>(code));
      EXPECT_FALSE(ink.xs.empty()) << "no ink for '" << static_cast<char>(code) << "'";
      for (const int x : ink.xs) EXPECT_LT(x, font.width) << static_cast<char>(code);
    }
    // Rows top first and bit 7 leftmost: the stem of 'L' is its fullest column and its foot,
    // at the bottom, its fullest row; the bar of '7' is at its top; '_' lies below '-'.
    const Ink ell = inkOf(font, 'L');
    const int stem = *std::min_element(ell.xs.begin(), ell.xs.end());
    const int foot = *std::max_element(ell.ys.begin(), ell.ys.end());
    for (int k = 0; k < font.width; ++k) EXPECT_LE(ell.count(true, k), ell.count(true, stem));
    for (int k = 0; k < font.height; ++k) EXPECT_LE(ell.count(false, k), ell.count(false, foot));
    const Ink seven = inkOf(font, '7');
    const int bar = *std::min_element(seven.ys.begin(), seven.ys.end());
    for (int k = 0; k < font.height; ++k) {
      EXPECT_LE(seven.count(false, k), seven.count(false, bar));
    }
    EXPECT_GT(inkOf(font, '_').ys.front(), inkOf(font, '-').ys.back());
  }
}

// The counters of a glyph (the background it encloses, 4-connected, apart from the background
// round it) as their first and last rows, top to bottom.
struct Counter {
  int top = 0;
  int bottom = 0;
};

std::vector<Counter> countersOf(const PictureFont& font, char character) {
  const std::span<const std::uint8_t> rows = pictureGlyph(font, character);
  const int width = font.width;
  const int height = font.height;
  // 0: background not yet reached, 1: ink, 2: reached.
  std::vector<int> state(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      state[static_cast<std::size_t>(y * width + x)] =
          (rows[static_cast<std::size_t>(y)] & (0x80U >> x)) != 0 ? 1 : 0;
    }
  }
  std::vector<Counter> counters;
  for (int start = 0; start < width * height; ++start) {
    if (state[static_cast<std::size_t>(start)] != 0) continue;
    std::vector<int> pending{start};
    state[static_cast<std::size_t>(start)] = 2;
    Counter counter{height, -1};
    bool open = false;
    while (!pending.empty()) {
      const int at = pending.back();
      pending.pop_back();
      const int x = at % width;
      const int y = at / width;
      counter.top = std::min(counter.top, y);
      counter.bottom = std::max(counter.bottom, y);
      open = open || x == 0 || y == 0 || x == width - 1 || y == height - 1;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& [nx, ny] : next) {
        if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
        int& seen = state[static_cast<std::size_t>(ny * width + nx)];
        if (seen == 0) {
          seen = 2;
          pending.push_back(ny * width + nx);
        }
      }
    }
    if (!open) counters.push_back(counter);
  }
  std::sort(counters.begin(), counters.end(),
            [](const Counter& a, const Counter& b) { return a.top < b.top; });
  return counters;
}

TEST(PictureFont, DigitsKeepTheCountersThatTellThemApart) {
  // 0, 6 and 9 have one counter each, 6's lower than 9's; 8 has two, one above the other; 1,
  // 3, 5 and 7 have none. A digit whose counter closes up or opens reads as its neighbour once
  // the picture is small.
  for (const PictureFont& font : pictureFonts()) {
    SCOPED_TRACE(testing::Message() << font.width << "x" << font.height);
    EXPECT_EQ(countersOf(font, '0').size(), 1U);
    for (const char open : {'1', '3', '5', '7'}) {
      EXPECT_TRUE(countersOf(font, open).empty()) << open;
    }
    const std::vector<Counter> six = countersOf(font, '6');
    const std::vector<Counter> eight = countersOf(font, '8');
    const std::vector<Counter> nine = countersOf(font, '9');
    ASSERT_EQ(six.size(), 1U);
    ASSERT_EQ(eight.size(), 2U);
    ASSERT_EQ(nine.size(), 1U);
    EXPECT_LT(eight[0].bottom, eight[1].top);
    EXPECT_GT(six[0].top, nine[0].top);
    EXPECT_GT(six[0].bottom, nine[0].bottom);
  }
  // The font of an 80-column picture in xterm's cells of 6x13 (shrunk cells of 4.85 x 9.7):
  // each counter of its 8 two rows tall, so that the 8 does not look like a 6 or a 9 with a
  // stroke across.
  const PictureFont* font = fitPictureFont(4, 9);
  ASSERT_NE(font, nullptr);
  for (const Counter& counter : countersOf(*font, '8')) {
    EXPECT_GE(counter.bottom - counter.top + 1, 2);
  }
}

TEST(PictureFont, HasNoGlyphOutsidePrintableAscii) {
  const PictureFont& font = pictureFonts().front();
  EXPECT_TRUE(pictureGlyph(font, '\x1f').empty());
  EXPECT_TRUE(pictureGlyph(font, '\x7f').empty());
  EXPECT_TRUE(pictureGlyph(font, '\xe9').empty());
  EXPECT_EQ(pictureGlyph(font, '~').size(), static_cast<std::size_t>(font.height));
}

}  // namespace
}  // namespace display
