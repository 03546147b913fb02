#include "display/picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "display/picture_font.h"
#include "display/testing/images.h"

namespace display {
namespace {

using Rows = std::vector<std::vector<std::uint8_t>>;

// The rows of the picture inside its margin, as colour indices, top row first.
Rows screenRows(const Picture& picture, const PictureLayout& layout) {
  Rows rows;
  for (int y = 0; y < layout.height; ++y) {
    const auto* row = picture.pixels.data() + (y + layout.margin) * picture.width + layout.margin;
    rows.emplace_back(row, row + layout.width);
  }
  return rows;
}

// The picture of image at width x height inside the margin.
Rows pictureAt(const ScreenImage& image, int width, int height, Picture& picture) {
  const PictureLayout layout = layoutPictureAt(image, width, height);
  makePicture(image, layout, picture);
  return screenRows(picture, layout);
}

TEST(PictureLayout, ScreensGetTheProportionsOfAFourToThreeMonitor) {
  struct Case {
    int width, height, pictureWidth, pictureHeight;
  };
  // The heights a 4:3 monitor gave each screen: three quarters of its width.
  const Case cases[] = {
      {640, 200, 640, 480}, {640, 350, 640, 480}, {720, 348, 720, 540},
      {640, 400, 640, 480}, {640, 480, 640, 480},
  };
  const std::vector<std::uint8_t> pixels(720 * 480);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    const PictureLayout layout =
        layoutPicture(imageOf(c.width, c.height, pixels.data(), kTwoColours), 4000, 4000);
    EXPECT_EQ(layout.width, c.pictureWidth);
    EXPECT_EQ(layout.height, c.pictureHeight);
    EXPECT_EQ(layout.exact, c.height == 480);
  }
}

TEST(PictureLayout, ShrinksToFitInsideTheMarginPreferringWholeNumberShrinks) {
  struct Case {
    const char* name;
    int availableWidth, availableHeight, width, height;
  };
  // Rooms include the margin of 4 pixels on every side (8 in each direction).
  const Case cases[] = {
      {"fits exactly", 648, 488, 640, 480},
      {"width-limited half size", 328, 1000, 320, 240},
      {"height-limited half size", 1000, 248, 320, 240},
      // 80x24 cells of 10x20 pixels less a row: room 792x452, 640 * 452 / 480 = 602.7.
      {"10x20 cells at 80x24", 800, 460, 602, 452},
      // 80x24 cells of 6x13 pixels less a row: room 472x291, 640 * 291 / 480 = 388.
      {"6x13 cells at 80x24", 480, 299, 388, 291},
      // Room 340x255: the fit, 340 wide, is less than 9/8 of half size (360): half size.
      {"just above half size", 348, 263, 320, 240},
      // Room 380x285: 380 is more than 9/8 of 320: the fit.
      {"well above half size", 388, 293, 380, 285},
      // Room 220x165: a third (213x160) does not divide 640: the fit.
      {"just above a third", 228, 173, 220, 165},
      {"a quarter", 168, 128, 160, 120},
      {"no room", 1, 1, 1, 1},
  };
  const std::vector<std::uint8_t> pixels(640 * 480);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureLayout layout = layoutPicture(imageOf(640, 480, pixels.data(), kTwoColours),
                                               c.availableWidth, c.availableHeight);
    EXPECT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.height, c.height);
    EXPECT_EQ(layout.margin, 4);
  }
}

TEST(Picture, ADarkMarginSurroundsTheScreen) {
  // An all-lit 2x1 screen at its own size: a 10x9 picture, lit only inside the margin.
  const std::uint8_t pixels[] = {1, 1};
  Picture picture;
  const PictureLayout layout = layoutPictureAt(imageOf(2, 1, pixels, kTwoColours), 2, 1);
  makePicture(imageOf(2, 1, pixels, kTwoColours), layout, picture);
  ASSERT_EQ(picture.width, 10);
  ASSERT_EQ(picture.height, 9);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      const bool inside = y == 4 && (x == 4 || x == 5);
      EXPECT_EQ(picture.pixels[y * picture.width + x], inside ? 1 : 0);
    }
  }
  EXPECT_EQ(picture.colours[0].red, 0);
}

TEST(Picture, AtItsOwnSizeKeepsIndicesAndColours) {
  const std::array<Rgb, 3> palette{Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{170, 85, 0}};
  const std::uint8_t pixels[] = {0, 1, 2, 7};  // 7 is past the palette: its last colour
  Picture picture;
  EXPECT_EQ(pictureAt(imageOf(4, 1, pixels, palette), 4, 1, picture), (Rows{{0, 1, 2, 2}}));
  EXPECT_EQ(picture.colourCount, 3);
  EXPECT_EQ(picture.colours[2].green, 85);
}

TEST(Picture, AveragesTheAreaEachPixelCoversInSixteenGreys) {
  struct Case {
    const char* name;
    int imageWidth, imageHeight;
    std::vector<std::uint8_t> pixels;
    int width, height;
    Rows expected;
  };
  // Levels are 15 times the lit share of the area, halves rounded up.
  const Case cases[] = {
      // Halving: 3 of 4 lit is 11.25, none lit 0.
      {"2x2 blocks", 4, 2, {1, 0, 0, 0, 1, 1, 0, 0}, 2, 1, {{11, 0}}},
      // Three columns into two: [0, 1.5) holds 1.5 lit columns, [1.5, 3) half a column: 5.
      {"uneven columns", 3, 1, {1, 1, 0}, 2, 1, {{15, 5}}},
      // Two rows stretched to three: the middle row is half of each: 7.5 rounds up.
      {"stretched rows", 1, 2, {1, 0}, 1, 3, {{15}, {8}, {0}}},
      // A lit pixel never vanishes: 1 of 16 lit in a 4x4 block is 0.94, level 1.
      {"one pixel in sixteen", 4, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}, 1, 1, {{1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture picture;
    EXPECT_EQ(pictureAt(imageOf(c.imageWidth, c.imageHeight, c.pixels.data(), kTwoColours), c.width,
                        c.height, picture),
              c.expected);
    EXPECT_EQ(picture.colourCount, 16);
  }
}

TEST(Picture, GreysAreEvenStepsOfBrightness) {
  const std::uint8_t pixels[] = {1, 0};
  Picture picture;
  pictureAt(imageOf(2, 1, pixels, kTwoColours), 1, 1, picture);
  ASSERT_EQ(picture.colourCount, 16);
  for (int level = 0; level < 16; ++level) {
    SCOPED_TRACE(level);
    const Rgb grey = picture.colours[level];
    EXPECT_EQ(grey.red, 17 * level);  // 255 / 15 = 17
    EXPECT_EQ(grey.green, grey.red);
    EXPECT_EQ(grey.blue, grey.red);
  }
}

TEST(Picture, ColoursAverageByTheirBrightness) {
  // Brightness weighs red 0.299, green 0.587, blue 0.114 (ITU-R BT.601). Each case is one
  // colour beside black, shown as one pixel: half its brightness.
  struct Case {
    Rgb colour;
    int level;
  };
  const Case cases[] = {
      {Rgb{255, 0, 0}, 2},      // 76 / 2 / 255 * 15 = 2.2
      {Rgb{0, 255, 0}, 4},      // 150 / 2 / 255 * 15 = 4.4
      {Rgb{0, 0, 255}, 1},      // 29 / 2 / 255 * 15 = 0.85
      {Rgb{170, 170, 170}, 5},  // 170 / 2 / 255 * 15 = 5
  };
  const std::uint8_t pixels[] = {1, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << int{c.colour.red} << "," << int{c.colour.green} << "," << int{c.colour.blue});
    const std::array<Rgb, 2> palette{Rgb{0, 0, 0}, c.colour};
    Picture picture;
    const Rows rows = pictureAt(imageOf(2, 1, pixels, palette), 1, 1, picture);
    EXPECT_EQ(rows[0][0], c.level);
  }
}

TEST(Picture, ALitPixelOfAFullScreenShowsAtHalfSize) {
  std::vector<std::uint8_t> pixels(640 * 480);
  pixels[301 * 640 + 333] = 1;
  Picture picture;
  const Rows rows = pictureAt(imageOf(640, 480, pixels.data(), kTwoColours), 320, 240, picture);
  // Its 2x2 block is (332-333, 300-301): a quarter lit, 3.75, level 4; all else dark.
  int lit = 0;
  for (const auto& row : rows) {
    for (const std::uint8_t level : row) lit += level != 0;
  }
  EXPECT_EQ(rows[150][166], 4);
  EXPECT_EQ(lit, 1);
}

TEST(Picture, TheCursorUnderlinesItsCell) {
  // Two dark cells of 8x16, the cursor on the second: the underline is the cell's bottom
  // eighth, rows 14 and 15 of columns 8 to 15, in the brightest colour; at half size rows 7
  // of columns 4 to 7.
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {{"own size", 16, 16}, {"half size", 8, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellScreen screen(2, 1, 16);
    screen.cursorColumn = 1;
    const ScreenImage image = screen.image();
    const PictureLayout layout = layoutPictureAt(image, c.width, c.height);
    Picture picture;
    makePicture(image, layout, picture);
    drawPictureCursor(image, layout, picture);
    const Rows rows = screenRows(picture, layout);
    const int scale = 16 / c.width;
    const std::uint8_t brightest = layout.exact ? 1 : 15;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        const bool underline = x >= 8 / scale && y >= 14 / scale;
        EXPECT_EQ(rows[y][x], underline ? brightest : 0);
      }
    }
  }
}

// The font with cells of width x height.
const PictureFont& fontOf(int width, int height) {
  for (const PictureFont& font : pictureFonts()) {
    if (font.width == width && font.height == height) return font;
  }
  ADD_FAILURE() << "no font of " << width << "x" << height;
  return pictureFonts().front();
}

// Lights the glyph of character in rows at (left, top) in level, as the picture's font shows it.
void drawGlyph(const PictureFont& font, char character, int left, int top, std::uint8_t level,
               Rows& rows) {
  const std::span<const std::uint8_t> glyph = pictureGlyph(font, character);
  for (int y = 0; y < font.height; ++y) {
    for (int x = 0; x < font.width; ++x) {
      if ((glyph[static_cast<std::size_t>(y)] & (0x80U >> x)) != 0) {
        rows[static_cast<std::size_t>(top + y)][static_cast<std::size_t>(left + x)] = level;
      }
    }
  }
}

TEST(PictureText, AShrunkScreensCharactersAreTheGlyphsOfTheFontThatFits) {
  // Cells of 8x16 at 0.625 are 5x10 pixels: the 6x9 font, whose five columns of ink fill the
  // cell's width and whose nine rows leave one, above the glyph (the half rounds up).
  CellScreen screen(4, 2, 16);
  screen.write(0, 0, '8');
  screen.write(1, 0, '0');
  screen.write(3, 0, ' ');
  screen.write(2, 1, '-');
  screen.write(3, 1, '.');
  Picture picture;
  const Rows rows = pictureAt(screen.image(), 20, 20, picture);
  Rows expected(20, std::vector<std::uint8_t>(20, 0));
  const PictureFont& font = fontOf(6, 9);
  drawGlyph(font, '8', 0, 1, 15, expected);
  drawGlyph(font, '0', 5, 1, 15, expected);
  drawGlyph(font, '-', 10, 11, 15, expected);
  drawGlyph(font, '.', 15, 11, 15, expected);
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(picture.colourCount, 16);
}

TEST(PictureText, ThePlotInATextCellStaysAveraged) {
  // Two cells of 8x16 at half size, 4x8 pixels: the 5x8 font, its four columns of ink filling
  // the width, its eight rows the height. 'A' stands in the first cell; a plot line runs down
  // column 0 and along row 15, beside the screen glyph's block (columns 1-6, rows 2-13).
  CellScreen screen(2, 1, 16);
  screen.write(0, 0, 'A');
  for (int y = 0; y < 16; ++y) screen.light(0, y);
  for (int x = 0; x < 16; ++x) screen.light(x, 15);
  Picture picture;
  const Rows rows = pictureAt(screen.image(), 8, 8, picture);
  // Each picture pixel averages 2x2 screen pixels: the line down column 0 lights half of the
  // first column's (7.5, level 8), row 15 half of the last row's (8), both three quarters of
  // the corner's (11.25, level 11). The block of the screen's 'A' is gone from the average.
  Rows expected(8, std::vector<std::uint8_t>(8, 0));
  for (int y = 0; y < 8; ++y) expected[y][0] = 8;
  for (int x = 0; x < 8; ++x) expected[7][x] = 8;
  expected[7][0] = 11;
  drawGlyph(fontOf(5, 8), 'A', 0, 0, 15, expected);
  EXPECT_EQ(rows, expected);
}

TEST(PictureText, EachCharacterShowsInTheGreyOfItsColour) {
  // 170 of 255 is level 10. A character drawn over (its glyph's pixels all dark) is not shown.
  // The glyphs of 'X' and 'H' keep to their four columns.
  const std::array<Rgb, 3> palette{Rgb{0, 0, 0}, Rgb{170, 170, 170}, Rgb{255, 255, 255}};
  CellScreen screen(3, 1, 16);
  screen.write(0, 0, 'X', 1);
  screen.write(1, 0, 'H', 2);
  screen.write(2, 0, 'Z', 2);
  for (int y = 0; y < 16; ++y) {
    for (int x = 16; x < 24; ++x) screen.light(x, y, 0);
  }
  ScreenImage image = screen.image();
  image.palette = palette;
  Picture picture;
  const Rows rows = pictureAt(image, 12, 8, picture);
  for (int cell = 0; cell < 3; ++cell) {
    SCOPED_TRACE(cell);
    std::uint8_t brightest = 0;
    for (const auto& row : rows) {
      for (int x = 4 * cell; x < 4 * cell + 4; ++x) brightest = std::max(brightest, row[x]);
    }
    const std::uint8_t levels[] = {10, 15, 0};
    EXPECT_EQ(brightest, levels[cell]);
  }
}

TEST(PictureText, OnlyShrunkPicturesDrawTheirTextAgain) {
  // A picture is drawn again only when it is narrower than its screen and a font fits its
  // cells; otherwise the text cells make no difference to it.
  struct Case {
    const char* name;
    int cellHeight, width, height;
    bool drawnAgain;
  };
  const Case cases[] = {
      {"own size", 16, 16, 16, false},
      {"stretched to 4:3, as wide as the screen", 8, 16, 12, false},
      {"half size, 4x8 cells", 16, 8, 8, true},
      {"cells of 3x6, too small for any font", 16, 6, 6, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellScreen screen(2, 1, c.cellHeight);
    screen.write(0, 0, 'E');
    screen.write(1, 0, 'H');
    CellScreen withoutText = screen;
    std::fill(withoutText.cells.begin(), withoutText.cells.end(), '\0');
    Picture picture;
    const Rows rows = pictureAt(screen.image(), c.width, c.height, picture);
    EXPECT_EQ(rows != pictureAt(withoutText.image(), c.width, c.height, picture), c.drawnAgain);
  }
}

// The picture columns lit in row 3 of a screen of 20 cells of 8x16 shrunk to 97x10, with '|'
// written in count cells from first on.
std::vector<int> barsShown(int first, int count) {
  CellScreen screen(20, 1, 16);
  for (int k = first; k < first + count; ++k) screen.write(k, 0, '|');
  Picture picture;
  const Rows rows = pictureAt(screen.image(), 97, 10, picture);
  std::vector<int> lit;
  for (int x = 0; x < 97; ++x) {
    if (rows[3][x] == 15) lit.push_back(x);
  }
  return lit;
}

TEST(PictureText, AWordsCharactersStandEvenlyApart) {
  // 20 cells of 8 pixels in 97: 4.85 pixels a cell, the 5x8 font. The font's '|' is its
  // column 2. Whatever column a word of six starts in, its glyphs stand 5 pixels apart (cells
  // rounded one by one would put two of them 4 apart somewhere); in a longer word each stands
  // 4 or 5 from the last and within a pixel of its cell's middle.
  for (int start = 0; start + 6 <= 20; ++start) {
    SCOPED_TRACE(start);
    const std::vector<int> lit = barsShown(start, 6);
    ASSERT_EQ(lit.size(), 6U);
    for (std::size_t k = 1; k < lit.size(); ++k) EXPECT_EQ(lit[k] - lit[k - 1], 5);
  }
  const std::vector<int> lit = barsShown(0, 20);
  ASSERT_EQ(lit.size(), 20U);
  for (std::size_t k = 0; k < lit.size(); ++k) {
    SCOPED_TRACE(k);
    // The glyph's four columns of ink centred on the cell put '|' at 4.85 k + 0.425 + 2.
    EXPECT_LE(std::abs(lit[k] - (4.85 * static_cast<double>(k) + 2.425)), 1.0);
    if (k > 0) {
      EXPECT_TRUE(lit[k] - lit[k - 1] == 4 || lit[k] - lit[k - 1] == 5);
    }
  }
}

TEST(PictureCursor, TheTerminalCursorStandsOnTheCellThatShowsTheUnderline) {
  // 80x24 terminal cells of 6x13 pixels: the 640x480 screen of 8x16 cells is shown at 388x291
  // inside the margin of 4, cells of 4.85 x 9.7 pixels. Below the scale question the cursor is
  // on screen row 2, column 0: its underline, picture pixels 4-8 of row 32, is in terminal row
  // 3 (pixels 26-38), column 2 (pixels 6-11, which show more of the cell than column 1's
  // 0-5), not in row 2 with the question. Column 10 starts at picture pixel 4 + 48.5, in
  // terminal column 9, but its underline (53-56) is mostly in column 10. Below the chord
  // question the cursor is on screen row 4 (picture pixels 43-52), its underline in terminal
  // row 4 (39-51), which would cover the question's glyphs down to pixel 41 as the answer is
  // typed: the answer goes to row 5 (52-64) instead, which covers nothing written.
  struct Case {
    int column, row, terminalRow, terminalColumn;
  };
  const Case cases[] = {{0, 2, 3, 2}, {0, 4, 5, 2}, {10, 5, 5, 10}, {79, 29, 23, 65}};
  const std::vector<std::uint8_t> pixels(640 * 480);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.column << "," << c.row);
    ScreenImage image = imageOf(640, 480, pixels.data(), kTwoColours);
    image.columns = 80;
    image.rows = 30;
    image.cellHeight = 16;
    image.cursorColumn = c.column;
    image.cursorRow = c.row;
    const PictureLayout layout = layoutPicture(image, 80 * 6, 23 * 13);
    ASSERT_EQ(layout.width, 388);
    const TerminalCell cell = cursorTerminalCell(image, layout, 6, 13);
    EXPECT_EQ(cell.row, c.terminalRow);
    EXPECT_EQ(cell.column, c.terminalColumn);
  }
  // Without text cells: the cell of the screen's top left corner.
  const ScreenImage bare = imageOf(640, 480, pixels.data(), kTwoColours);
  const TerminalCell corner = cursorTerminalCell(bare, layoutPicture(bare, 480, 299), 6, 13);
  EXPECT_EQ(corner.row, 1);
  EXPECT_EQ(corner.column, 1);
}

}  // namespace
}  // namespace display
