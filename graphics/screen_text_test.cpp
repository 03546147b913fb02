#include "graphics/screen_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "graphics/drawing.h"
#include "graphics/glyphs.h"
#include "graphics/screen_image.h"
#include "graphics/testing/adapter_fixture.h"
#include "graphics/video_modes.h"

namespace graphics {
namespace {

// The cell at (column, row) as rows of '#' (the text colour) and '.' (colour 0); any other
// colour shows as '?'.
std::string cellPicture(const VideoAdapter& adapter, int column, int row) {
  std::string picture;
  const int textColour = adapter.colourCount - 1;
  for (int y = row * adapter.cellHeight; y < (row + 1) * adapter.cellHeight; ++y) {
    for (int x = column * 8; x < column * 8 + 8; ++x) {
      const int pixel = pixelAt(adapter, x, y);
      picture += pixel == textColour ? '#' : pixel == 0 ? '.' : '?';
    }
    picture += '\n';
  }
  return picture;
}

// 'A' of the 8x8, 8x14 and 8x16 console fonts, as glyphs_8x*.inc show it.
constexpr std::string_view kA8 =
    "..###...\n.##.##..\n##...##.\n#######.\n##...##.\n##...##.\n##...##.\n........\n";
constexpr std::string_view kA14 =
    "........\n........\n...#....\n..###...\n.##.##..\n##...##.\n##...##.\n"
    "#######.\n##...##.\n##...##.\n##...##.\n##...##.\n........\n........\n";
constexpr std::string_view kA16 =
    "........\n........\n...#....\n..###...\n.##.##..\n##...##.\n##...##.\n"
    "#######.\n##...##.\n##...##.\n##...##.\n##...##.\n........\n........\n"
    "........\n........\n";

TEST(ScreenText, AGlyphIsDrawnInItsCell) {
  struct {
    const char* adapter;
    std::int16_t mode;
    std::string_view picture;
  } const cases[] = {
      {"cga", 6, kA8},   {"ega", 16, kA14},          {"hercules", 8, kA14},
      {"vga", 17, kA16}, {"olivetti-cga", 64, kA16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    auto screen = makeTestScreen(c.adapter);
    VideoAdapter& adapter = screen->adapter;
    ASSERT_NE(setVideoMode(adapter, c.mode), 0);
    writeConsoleText(adapter, "\r\n  A");  // the cell in column 2 of row 1
    EXPECT_EQ(cellPicture(adapter, 2, 1), c.picture);
    EXPECT_EQ(cellRow(adapter, 1).substr(0, 4), "  A.");
    EXPECT_EQ(cursorText(adapter), "(3,1)");
    // A few pixels by their screen position: the top of the 14- and 16-row 'A' is pixel 3 of
    // its row 2, its bar fills pixels 0 to 6 of row 7 (rows 0 and 3 of the 8x8 'A').
    const int top = adapter.cellHeight;
    const int apexRow = adapter.cellHeight == 8 ? 0 : 2;
    const int barRow = adapter.cellHeight == 8 ? 3 : 7;
    EXPECT_EQ(pixelAt(adapter, 16 + 3, top + apexRow), adapter.colourCount - 1);
    EXPECT_EQ(pixelAt(adapter, 16 + 1, top + apexRow), 0);
    EXPECT_EQ(pixelAt(adapter, 16 + 0, top + barRow), adapter.colourCount - 1);
    EXPECT_EQ(pixelAt(adapter, 16 + 6, top + barRow), adapter.colourCount - 1);
    EXPECT_EQ(pixelAt(adapter, 16 + 7, top + barRow), 0);
  }
}

TEST(ScreenText, GlyphsCoverPrintableAsciiOnly) {
  for (const int height : {8, 14, 16}) {
    SCOPED_TRACE(height);
    EXPECT_EQ(glyphRows(height, ' ').size(), static_cast<std::size_t>(height));
    for (const std::uint8_t row : glyphRows(height, ' ')) EXPECT_EQ(row, 0);
    // The last glyph of the data: its top stroke ".###.##." over "##.###..".
    const auto tilde = glyphRows(height, '~');
    ASSERT_EQ(tilde.size(), static_cast<std::size_t>(height));
    const std::size_t top = height == 8 ? 0 : 2;
    EXPECT_EQ(tilde[top], 0x76);
    EXPECT_EQ(tilde[top + 1], 0xdc);
    for (const char none : {'\0', '\x1f', '\x7f', '\x80', '\xff'}) {
      EXPECT_TRUE(glyphRows(height, none).empty()) << static_cast<int>(none);
    }
  }
}

TEST(ScreenText, ACharacterReplacesItsWholeCell) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  drawRectangle(adapter, kFillInterior, 0, 0, 639, 479);  // every pixel lit
  writeConsoleText(adapter, "A \x01");
  EXPECT_EQ(cellPicture(adapter, 0, 0), kA16);
  std::string blankPicture;
  for (int row = 0; row < 16; ++row) blankPicture += "........\n";
  EXPECT_EQ(cellPicture(adapter, 1, 0), blankPicture);
  EXPECT_EQ(cellPicture(adapter, 2, 0), blankPicture);  // no glyph: a blank cell
  // The pixels round the three cells are untouched.
  EXPECT_EQ(pixelAt(adapter, 24, 0), 1);
  EXPECT_EQ(pixelAt(adapter, 0, 16), 1);
  EXPECT_EQ(cellRow(adapter, 0).substr(0, 4), "A  .");
}

struct MovementCase {
  std::string text;
  int column;
  int row;
  std::string_view row0;  // the first 12 cells of rows 0 and 1
  std::string_view row1;
};

TEST(ScreenText, ControlCharactersAndWrapMoveTheCursor) {
  const std::string full(80, 'x');
  const std::string almost(79, 'x');
  const MovementCase cases[] = {
      {"AB\rC", 1, 0, "CB..........", "............"},
      {"A\nB", 2, 1, "A...........", ".B.........."},  // a line feed keeps the column
      {"A\r\nB", 1, 1, "A...........", "B..........."},
      {"A\tB", 9, 0, "A.......B...", "............"},
      {"12345678\tC", 17, 0, "12345678....", "............"},
      {"\t\tC", 17, 0, "............", "............"},
      {"\x01\x7f\xff", 3, 0, "   .........", "............"},
      {full, 0, 1, "xxxxxxxxxxxx", "............"},
      {full + "y", 1, 1, "xxxxxxxxxxxx", "y..........."},
      {almost + "\t", 0, 1, "xxxxxxxxxxxx", "............"},
      {almost + "\tz", 1, 1, "xxxxxxxxxxxx", "z..........."},
      {"ab\r\n\r\n", 0, 2, "ab..........", "............"},
  };
  for (const MovementCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto screen = makeTestScreen("vga");
    VideoAdapter& adapter = screen->adapter;
    ASSERT_NE(setVideoMode(adapter, 17), 0);
    writeConsoleText(adapter, c.text);
    EXPECT_EQ(cursorText(adapter), pointText(c.column, c.row));
    EXPECT_EQ(cellRow(adapter, 0).substr(0, 12), c.row0);
    EXPECT_EQ(cellRow(adapter, 1).substr(0, 12), c.row1);
  }
}

TEST(ScreenText, NinetyColumnsOnTheMonochromeGraphicsCard) {
  auto screen = makeTestScreen("hercules");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 8), 0);
  EXPECT_EQ(adapter.columns, 90);
  EXPECT_EQ(adapter.rows, 24);
  writeConsoleText(adapter, std::string(89, 'h'));
  EXPECT_EQ(adapter.cursorColumn, 89);
  EXPECT_EQ(cellPicture(adapter, 88, 0).substr(0, 9), "........\n");  // 'h' starts low
  writeConsoleText(adapter, "h");
  EXPECT_EQ(cursorText(adapter), "(0,1)");
  EXPECT_EQ(cellRow(adapter, 0), std::string(90, 'h'));
}

TEST(ScreenText, ALineFeedOnTheLastRowScrollsPixelsAndCells) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);  // 30 rows of 16 pixels
  writeConsoleText(adapter, "TOP\r\nSECOND\r\n");
  for (int row = 2; row < 29; ++row) writeConsoleText(adapter, "\r\n");
  writeConsoleText(adapter, "LAST");
  ASSERT_EQ(adapter.cursorRow, 29);
  setPixel(adapter, 639, 5);    // row 0: scrolled away
  setPixel(adapter, 639, 19);   // row 1, pixel row 3
  setPixel(adapter, 639, 470);  // row 29, pixel row 6
  const std::string second = cellPicture(adapter, 0, 1);
  const std::string last = cellPicture(adapter, 0, 29);

  writeConsoleText(adapter, "\r\n");
  EXPECT_EQ(cursorText(adapter), "(0,29)");
  EXPECT_EQ(cellRow(adapter, 0).substr(0, 7), "SECOND.");
  EXPECT_EQ(cellRow(adapter, 28).substr(0, 5), "LAST.");
  EXPECT_EQ(cellRow(adapter, 29), std::string(80, '.'));
  EXPECT_EQ(cellPicture(adapter, 0, 0), second);
  EXPECT_EQ(cellPicture(adapter, 0, 28), last);
  EXPECT_EQ(pixelAt(adapter, 639, 3), 1);
  EXPECT_EQ(pixelAt(adapter, 639, 5), 0);
  EXPECT_EQ(pixelAt(adapter, 639, 454), 1);
  EXPECT_EQ(pixelAt(adapter, 639, 470), 0);
  // The new bottom row is blank.
  for (int x = 0; x < 640; ++x) {
    for (int y = 464; y < 480; ++y) ASSERT_EQ(pixelAt(adapter, x, y), 0) << x << "," << y;
  }
}

TEST(ScreenText, AWrapOnTheLastRowScrollsToo) {
  auto screen = makeTestScreen("cga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 6), 0);  // 25 rows of 8 pixels
  for (int row = 0; row < 24; ++row) writeConsoleText(adapter, "\r\n");
  writeConsoleText(adapter, std::string(80, 'w'));
  EXPECT_EQ(cursorText(adapter), "(0,24)");
  EXPECT_EQ(cellRow(adapter, 23), std::string(80, 'w'));
  EXPECT_EQ(cellRow(adapter, 24), std::string(80, '.'));
}

TEST(ScreenText, ScrollingClearsTheRowsBelowTheLastWholeTextRow) {
  auto screen = makeTestScreen("hercules");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 8), 0);  // 24 rows of 14 pixels, then 12 pixel rows
  for (int row = 0; row < 23; ++row) writeConsoleText(adapter, "\r\n");
  setPixel(adapter, 700, 330);  // in the last text row, which starts at 322
  setPixel(adapter, 700, 340);  // below it
  writeConsoleText(adapter, "\r\n");
  EXPECT_EQ(pixelAt(adapter, 700, 316), 1);
  EXPECT_EQ(litPixels(adapter), 1);
}

TEST(ScreenText, DrawingDoesNotMoveTheTextCursor) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  writeConsoleText(adapter, "\r\nABC");
  setViewOrigin(adapter, 0, 240);
  moveTo(adapter, 0, 0);
  lineTo(adapter, 479, 0);
  setPixel(adapter, 10, 10);
  drawRectangle(adapter, kBorderOnly, 0, -240, 479, 239);
  EXPECT_EQ(cursorText(adapter), "(3,1)");
  writeConsoleText(adapter, "D");
  EXPECT_EQ(cellRow(adapter, 1).substr(0, 5), "ABCD.");
}

TEST(ScreenText, TextReachesTheDisplayInEveryMode) {
  auto screen = makeTestScreen("vga");
  VideoAdapter& adapter = screen->adapter;
  writeConsoleText(adapter, "text mode\r\n");
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  writeConsoleText(adapter, "graphics mode");
  // Not a terminal: the screen writes everything it is handed.
  EXPECT_EQ(screen->out.str(), "text mode\r\ngraphics mode");
  EXPECT_EQ(cellRow(adapter, 0).substr(0, 14), "graphics mode.");
}

TEST(ScreenText, TheEchoOfATypedLineIsDrawnOnlyWhenTheDisplayAsksForIt) {
  auto piped = makeTestScreen("vga");
  ASSERT_NE(setVideoMode(piped->adapter, 17), 0);
  writeConsoleText(piped->adapter, "ANSWER? ");
  afterRead(piped->adapter, "12");  // piped input: no echo to draw
  EXPECT_EQ(cursorText(piped->adapter), "(8,0)");
  EXPECT_EQ(cellRow(piped->adapter, 0).substr(0, 11), "ANSWER? ...");

  auto typed = makeTestScreen("vga");
  pretendTerminal(*typed);
  VideoAdapter& adapter = typed->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);
  writeConsoleText(adapter, "ANSWER? ");
  afterRead(adapter, "12");
  EXPECT_EQ(cellRow(adapter, 0).substr(0, 11), "ANSWER? 12.");
  EXPECT_EQ(cursorText(adapter), "(0,1)");
  // Drawn only: the terminal has echoed the line itself.
  EXPECT_EQ(typed->out.str().find("12"), std::string::npos);
}

TEST(ScreenText, BeforeAReadAGraphicsScreenIsPresented) {
  auto screen = makeTestScreen("vga");
  pretendTerminal(*screen);
  VideoAdapter& adapter = screen->adapter;
  writeConsoleText(adapter, "PROMPT");
  beforeRead(adapter, true);
  EXPECT_EQ(screen->out.str(), "PROMPT");  // the text screen is the terminal's own

  ASSERT_NE(setVideoMode(adapter, 17), 0);
  writeConsoleText(adapter, "HELLO");
  const std::size_t before = screen->out.str().size();
  EXPECT_EQ(screen->out.str().find("HELLO"), std::string::npos);  // the presentation shows it
  beforeRead(adapter, true);
  EXPECT_NE(screen->out.str().find("HELLO", before), std::string::npos);
}

TEST(ScreenText, TheScreenImageDescribesTheActiveMode) {
  auto screen = makeTestScreen("ega");
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 16), 0);
  writeConsoleText(adapter, "ab\r\nc");
  display::ScreenImage image = screenImage(adapter);
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.height, 350);
  EXPECT_EQ(image.pixels, adapter.pixels.data());
  ASSERT_EQ(image.palette.size(), 16u);
  EXPECT_EQ(image.palette[0].red, 0);
  EXPECT_EQ(image.palette[15].red, 255);
  EXPECT_EQ(image.palette[15].green, 255);
  EXPECT_EQ(image.palette[15].blue, 255);
  EXPECT_EQ(image.palette[1].blue, 170);  // blue
  EXPECT_EQ(image.palette[1].red, 0);
  EXPECT_EQ(image.columns, 80);
  EXPECT_EQ(image.rows, 25);
  EXPECT_EQ(image.cellWidth, 8);
  EXPECT_EQ(image.cellHeight, 14);
  EXPECT_EQ(image.cells, adapter.cells.data());
  EXPECT_EQ(image.cells[80], 'c');
  EXPECT_EQ(image.cursorColumn, 1);
  EXPECT_EQ(image.cursorRow, 1);

  auto mono = makeTestScreen("ega-mono");
  ASSERT_NE(setVideoMode(mono->adapter, 15), 0);
  image = screenImage(mono->adapter);
  ASSERT_EQ(image.palette.size(), 4u);
  EXPECT_EQ(image.palette[0].green, 0);
  EXPECT_EQ(image.palette[1].green, image.palette[2].green);  // blinking shown as normal
  EXPECT_LT(image.palette[1].green, image.palette[3].green);  // intensified is brighter
  EXPECT_EQ(mono->adapter.colour, 3);

  auto vga = makeTestScreen("vga");
  ASSERT_NE(setVideoMode(vga->adapter, 17), 0);
  image = screenImage(vga->adapter);
  ASSERT_EQ(image.palette.size(), 2u);
  EXPECT_EQ(image.palette[1].red, 255);
  EXPECT_EQ(image.rows, 30);
  EXPECT_EQ(image.cellHeight, 16);
}

// Every text row the graphics screen showed reaches the terminal's main screen when it is left,
// in order and once: the rows that scrolled off its top, those a clear took, and those on it
// at the end.
TEST(ScreenText, EveryRowTheGraphicsScreenShowedIsKeptOnce) {
  auto screen = makeTestScreen("vga");
  pretendTerminal(*screen);
  VideoAdapter& adapter = screen->adapter;
  ASSERT_NE(setVideoMode(adapter, 17), 0);  // 30 rows
  std::string expected;
  for (int line = 1; line <= 40; ++line) {
    const std::string text = "LINE " + std::to_string(line);
    writeConsoleText(adapter, text + "\r\n");
    expected += text + "\r\n";
  }
  clearScreen(adapter, 0);
  writeConsoleText(adapter, "AFTER THE CLEAR");
  expected += "AFTER THE CLEAR\r\n";
  screen->out.str("");
  ASSERT_NE(setVideoMode(adapter, kStartupMode), 0);
  const std::string written = screen->out.str();
  const std::size_t rows = written.find("LINE 1\r\n");
  ASSERT_NE(rows, std::string::npos) << written;
  EXPECT_EQ(written.substr(rows), expected);
}

}  // namespace
}  // namespace graphics
