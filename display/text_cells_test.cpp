#include "display/text_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "display/braille.h"
#include "display/testing/images.h"

namespace display {
namespace {

TEST(Braille, LightsTheDotOfEachLitBlock) {
  // 8x8 cells: dots are 4 pixels wide and 2 tall.
  struct Case {
    int x, y;
    std::uint8_t dots;
  };
  const Case cases[] = {
      {0, 0, 0x01},  // dot 1, top left
      {3, 1, 0x01},  // the far corner of the same block
      {4, 0, 0x08},  // dot 4, top right
      {0, 2, 0x02},  // dot 2
      {7, 5, 0x20},  // dot 6
      {1, 6, 0x40},  // dot 7, bottom left
      {7, 7, 0x80},  // dot 8, bottom right
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    CellScreen screen(2, 1, 8);
    screen.light(c.x, c.y);
    EXPECT_EQ(brailleDots(screen.image(), 0, 0), c.dots);
    EXPECT_EQ(brailleDots(screen.image(), 1, 0), 0);
  }
}

TEST(Braille, SplitsFourteenPixelCellsIntoUnevenDotRows) {
  // 14 / 4: dot rows cover pixel rows 0-2, 3-6, 7-9 and 10-13.
  struct Case {
    int y;
    std::uint8_t dots;
  };
  const Case cases[] = {{2, 0x01}, {3, 0x02},  {6, 0x02}, {7, 0x04},
                        {9, 0x04}, {10, 0x40}, {13, 0x40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    CellScreen screen(1, 2, 14);
    screen.light(0, c.y);
    EXPECT_EQ(brailleDots(screen.image(), 0, 0), c.dots);
    EXPECT_EQ(brailleDots(screen.image(), 0, 1), 0);
  }
}

TEST(Braille, WritesPatternsInUtf8AndShadesInAscii) {
  struct Case {
    std::uint8_t dots;
    const char* utf8;
    const char* ascii;
  };
  const Case cases[] = {
      {0x00, " ", " "},
      {0x01, "\xE2\xA0\x81", "."},  // U+2801
      {0x81, "\xE2\xA2\x81", "."},  // U+2881
      {0x07, "\xE2\xA0\x87", ":"},  // U+2887, three dots
      {0x3F, "\xE2\xA0\xBF", "#"},  // U+283F, six dots
      {0xFF, "\xE2\xA3\xBF", "#"},  // U+28FF, all eight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.dots));
    std::string utf8;
    std::string ascii;
    appendDots(c.dots, true, utf8);
    appendDots(c.dots, false, ascii);
    EXPECT_EQ(utf8, c.utf8);
    EXPECT_EQ(ascii, c.ascii);
  }
}

TEST(TextCells, ShowsCharactersAndTheBraillePixelsAroundThem) {
  CellScreen screen(3, 2, 8);
  screen.put(0, 0, 'A');
  screen.light(1, 1);        // under the 'A': the character wins
  screen.light(8, 0);        // cell (1, 0): dot 1
  screen.light(15, 7);       // and dot 8
  screen.put(2, 1, ' ');     // a drawn blank
  screen.light(17, 9);       // and a point drawn over it: dot 1 (U+2801)
  screen.put(1, 1, '\x07');  // no glyph: its pixels, none lit
  screen.put(2, 0, '~');     // the last printable character
  const ScreenImage image = screen.image();
  std::string out;
  encodeTextCells(image, cellWindow(image, 80, 24), true, true, out);
  EXPECT_EQ(out, "\x1b[1;1HA\xE2\xA2\x81~\x1b[K\x1b[2;1H  \xE2\xA0\x81\x1b[K");
  out.clear();
  encodeTextCells(image, cellWindow(image, 3, 2), false, false, out);
  EXPECT_EQ(out, "\x1b[1;1HA.~\x1b[2;1H  .");
}

TEST(TextCells, CropsAroundTheTextCursor) {
  struct Case {
    int columns, rows;  // the grid
    int cursorColumn, cursorRow;
    int terminalColumns, terminalRows;
    CellWindow expected;
  };
  const Case cases[] = {
      {80, 30, 0, 29, 80, 30, {0, 0, 80, 30}},   // fits exactly
      {80, 30, 0, 29, 100, 40, {0, 0, 80, 30}},  // a larger terminal
      {80, 30, 0, 10, 80, 24, {0, 0, 80, 24}},   // cursor inside the top 24 rows
      {80, 30, 0, 23, 80, 24, {0, 0, 80, 24}},   // on the last of them
      {80, 30, 0, 24, 80, 24, {0, 1, 80, 24}},   // one below: the view moves one row
      {80, 30, 5, 29, 80, 24, {0, 6, 80, 24}},   // bottom row: rows 6 to 29
      {90, 24, 0, 12, 80, 24, {0, 0, 80, 24}},   // a wider grid: the left 80 columns
      {90, 24, 85, 12, 80, 24, {6, 0, 80, 24}},  // unless the cursor is right of them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.columns << "x" << c.rows << " cursor " << c.cursorColumn << "," << c.cursorRow
                 << " on " << c.terminalColumns << "x" << c.terminalRows);
    ScreenImage image;
    image.columns = c.columns;
    image.rows = c.rows;
    image.cursorColumn = c.cursorColumn;
    image.cursorRow = c.cursorRow;
    const CellWindow window = cellWindow(image, c.terminalColumns, c.terminalRows);
    EXPECT_EQ(window.firstColumn, c.expected.firstColumn);
    EXPECT_EQ(window.firstRow, c.expected.firstRow);
    EXPECT_EQ(window.columns, c.expected.columns);
    EXPECT_EQ(window.rows, c.expected.rows);
  }
}

TEST(TextCells, ACroppedScreenIsNeverWrapped) {
  // 4x3 grid on a 2x2 terminal, cursor in the bottom right: rows 1-2, columns 2-3.
  CellScreen screen(4, 3, 8);
  const char text[] = "abcdefghijkl";
  for (int i = 0; i < 12; ++i) screen.put(i % 4, i / 4, text[i]);
  screen.cursorColumn = 3;
  screen.cursorRow = 2;
  const ScreenImage image = screen.image();
  std::string out;
  encodeTextCells(image, cellWindow(image, 2, 2), true, false, out);
  EXPECT_EQ(out, "\x1b[1;1Hgh\x1b[2;1Hkl");
}

}  // namespace
}  // namespace display
