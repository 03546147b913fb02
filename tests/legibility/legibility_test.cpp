// Whole-program test of the sixel screen at common terminal sizes: zephra runs in a
// pseudo-terminal whose cells are given in pixels, and the picture it shows at the plot's wait
// is decoded by libsixel's sixel2png. The picture must have a dark margin round the frame,
// and every digit, decimal point and minus sign on the screen must look more like its own glyph
// in the font that fits the shrunk cells than like any other of the twelve glyphs of that font,
// wherever within a pixel of its cell the glyph is put.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "display/picture_font.h"
#include "display/testing/images.h"
#include "files/testing/scratch_folder.h"

namespace {

constexpr std::string_view kCharacters = "0123456789.-";
constexpr int kScreenWidth = 640;  // the VGA screen the run plots on
constexpr int kScreenHeight = 480;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;

// Runs zephra with the arguments in a pseudo-terminal of columns x rows cells of cellWidth x
// cellHeight pixels, the input typed ahead, and returns everything it wrote. Output is taken
// raw (no carriage return added) and the input is not echoed.
std::string runInTerminal(int columns, int rows, int cellWidth, int cellHeight,
                          const std::vector<std::string>& arguments, const std::string& input) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_xpixel = static_cast<unsigned short>(columns * cellWidth);
  size.ws_ypixel = static_cast<unsigned short>(rows * cellHeight);
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return "";
  termios mode{};
  tcgetattr(slave, &mode);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  tcsetattr(slave, TCSANOW, &mode);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(master);
    // A terminal type without terminfo entry, whatever the test's own: the program then writes
    // the ECMA-48 sequences the reading below takes apart.
    setenv("TERM", "zephra-test-terminal", 1);
    std::vector<std::string> copies = arguments;
    std::string program = ZEPHRA_PROGRAM;
    std::vector<char*> argv{program.data()};
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(slave);
  const ssize_t typed = write(master, input.data(), input.size());
  (void)typed;
  std::string output;
  std::array<char, 65536> buffer{};
  pollfd ready{master, POLLIN, 0};
  while (poll(&ready, 1, 20000) > 0) {
    const ssize_t n = read(master, buffer.data(), buffer.size());
    if (n <= 0) break;  // EIO once the program has ended
    output.append(buffer.data(), static_cast<std::size_t>(n));
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  return output;
}

struct Grey {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Grey greyOf(const display::DecodedPng& png) {
  Grey image{png.width, png.height, {}};
  for (std::size_t i = 0; i < png.rgb.size(); i += 3) image.pixels.push_back(png.rgb[i]);
  return image;
}

// One character cell of the screen that holds a character under test.
struct Cell {
  int column = 0;
  int row = 0;
  char character = ' ';
};

// Everything one size of terminal shows at the plot's wait.
struct Shown {
  Grey picture;             // the decoded sixel picture
  std::vector<Cell> cells;  // the cells holding characters under test
};

// Runs the 2412 pass at the size and collects what it shows; failures are reported as test
// failures and leave the picture empty.
Shown showAt(int columns, int rows, int cellWidth, int cellHeight, const std::string& decoder,
             const files::ScratchFolder& scratch) {
  Shown shown;
  const std::string output = runInTerminal(columns, rows, cellWidth, cellHeight,
                                           {"--display", "sixel"}, "\n2412\n2\n\n2\n\n");
  // The graphics screen is left once; the picture before that is the plot's, and the text
  // rows written after it are every row the screen's text held, those that scrolled off its
  // top first.
  const std::size_t left = output.find("\x1b[?1049l");
  const std::size_t start = output.rfind("\x1bP", left);
  const std::size_t end = output.find("\x1b\\", start);
  if (left == std::string::npos || start == std::string::npos || end > left) {
    ADD_FAILURE() << "no sixel picture before the graphics screen is left";
    return shown;
  }
  // Leaving shows the cursor again, which the picture had hidden.
  std::string text = output.substr(left + 8);
  if (text.starts_with("\x1b[?25h")) text.erase(0, 6);
  text.erase(text.find("\r\n\n") + 2);
  std::vector<std::string> lines;
  while (!text.empty()) {
    const std::size_t lineEnd = text.find("\r\n");
    lines.push_back(text.substr(0, lineEnd));
    text.erase(0, lineEnd + 2);
  }
  // At the plot's wait of this pass the last title line is the screen's row 27, with the cursor
  // on the row below it (as the terminal session test sees it too): the 27 lines before it are
  // the rows above, those before them scrolled off earlier.
  constexpr int kWarningRow = 27;
  std::size_t warning = 0;
  while (warning < lines.size() && !lines[warning].starts_with("WARNING COMPUTER SCREEN")) {
    ++warning;
  }
  if (warning == lines.size() || warning < static_cast<std::size_t>(kWarningRow)) {
    ADD_FAILURE() << "the screen's text rows are not all on the main screen";
    return shown;
  }
  for (int row = 0; row <= kWarningRow; ++row) {
    const std::string& line = lines[warning - kWarningRow + static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      if (kCharacters.find(line[column]) != std::string_view::npos) {
        shown.cells.push_back({column, row, line[column]});
      }
    }
  }

  const std::string sixel = scratch.path + "/screen.six";
  const std::string png = scratch.path + "/screen.png";
  std::ofstream(sixel, std::ios::binary) << output.substr(start, end + 2 - start);
  if (std::system((decoder + " -i " + sixel + " -o " + png).c_str()) != 0) {
    ADD_FAILURE() << "sixel2png could not decode the picture";
    return shown;
  }
  shown.picture = greyOf(display::readPngFile(png));
  return shown;
}

// The first row (column) of the picture with any light: where the frame's top (left) edge,
// the screen's row (column) 0, shows.
int firstLitRow(const Grey& picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) != 0) return y;
    }
  }
  return picture.height;
}
int firstLitColumn(const Grey& picture) {
  for (int x = 0; x < picture.width; ++x) {
    for (int y = 0; y < picture.height; ++y) {
      if (picture.at(x, y) != 0) return x;
    }
  }
  return picture.width;
}

// The least sum of squared differences between the picture and the glyph of character in
// font (lit pixels 255, the rest 0) over the glyph's ink box (its cell less the spacing
// column), for every place of that box whose left edge is within a pixel and a half of the
// cell's middle place and whose top is within a pixel of it. x and y: where the cell starts in
// the picture, width and height its size, all in pixels.
long long distanceToGlyph(const Grey& picture, double x, double y, double width, double height,
                          const display::PictureFont& font, char character) {
  const std::span<const std::uint8_t> glyph = display::pictureGlyph(font, character);
  const int inkWidth = font.width - 1;
  const double left = x + (width - inkWidth) / 2;
  const double top = y + (height - font.height) / 2;
  long long best = -1;
  for (int gx = static_cast<int>(std::ceil(left - 1.5)); gx <= left + 1.5; ++gx) {
    for (int gy = static_cast<int>(std::ceil(top - 1)); gy <= top + 1; ++gy) {
      if (gx < 0 || gy < 0 || gx + inkWidth > picture.width || gy + font.height > picture.height) {
        continue;
      }
      long long sum = 0;
      for (int row = 0; row < font.height; ++row) {
        for (int column = 0; column < inkWidth; ++column) {
          const int lit = (glyph[static_cast<std::size_t>(row)] & (0x80U >> column)) != 0 ? 255 : 0;
          const int difference = picture.at(gx + column, gy + row) - lit;
          sum += static_cast<long long>(difference) * difference;
        }
      }
      if (best < 0 || sum < best) best = sum;
    }
  }
  return best;
}

struct Size {
  const char* name;
  int columns, rows, cellWidth, cellHeight;
  int fontWidth, fontHeight;  // the font whose cells fit the picture's
};

// xterm's default font has 6x13-pixel cells; 10x20 is what the program assumes when a
// terminal gives no pixel size; 8x16 a common larger font. The screen, 640x480 in cells of
// 8x16, is shrunk to fit the terminal less a row: to 388x291 (cells of 4.85 x 9.7 pixels) at
// 80x24 cells of 6x13, 492x369 (6.15 x 12.3) at 100x30, 602x452 (7.5 x 15.1) at 80x24 cells
// of 10x20 and 480x360 (6 x 12) at 80x24 cells of 8x16. A font fits when its cell less the
// spacing column is no wider than the whole pixels of the shrunk cell and no taller.
constexpr Size kSizes[] = {
    {"80x24 cells of 6x13", 80, 24, 6, 13, 5, 8},
    {"100x30 cells of 6x13", 100, 30, 6, 13, 6, 12},
    {"80x24 cells of 10x20", 80, 24, 10, 20, 7, 14},
    {"80x24 cells of 8x16", 80, 24, 8, 16, 6, 12},
};

const display::PictureFont* fontOf(int width, int height) {
  for (const display::PictureFont& font : display::pictureFonts()) {
    if (font.width == width && font.height == height) return &font;
  }
  return nullptr;
}

TEST(SixelLegibility, EveryDigitPointAndMinusIsItsOwnGlyph) {
  const std::string decoder = display::findOnPath("sixel2png");
  if (decoder.empty()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not on PATH";
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
    const display::PictureFont* font = fontOf(size.fontWidth, size.fontHeight);
    ASSERT_NE(font, nullptr);
    const files::ScratchFolder scratch;
    ASSERT_FALSE(scratch.path.empty());
    const Shown shown =
        showAt(size.columns, size.rows, size.cellWidth, size.cellHeight, decoder, scratch);
    if (shown.picture.pixels.empty()) continue;
    const Grey& picture = shown.picture;

    // A dark margin of a few pixels all round, then the screen at 4:3.
    const int margin = firstLitRow(picture);
    EXPECT_EQ(firstLitColumn(picture), margin);
    EXPECT_GE(margin, 2);
    EXPECT_LE(margin, 8);
    const int width = picture.width - 2 * margin;
    const int height = picture.height - 2 * margin;
    EXPECT_NEAR(width * 3, height * 4, 4);
    EXPECT_LE(picture.height, (size.rows - 1) * size.cellHeight);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const bool inMargin =
            x < margin || y < margin || x >= margin + width || y >= margin + height;
        if (inMargin && picture.at(x, y) != 0) {
          ADD_FAILURE() << "margin pixel " << x << "," << y << " is not dark";
          y = picture.height;
          break;
        }
      }
    }

    // All ten digits, the point and the minus sign are on the screen.
    for (const char c : kCharacters) {
      bool seen = false;
      for (const Cell& cell : shown.cells) seen = seen || cell.character == c;
      EXPECT_TRUE(seen) << "no '" << c << "' on the screen";
    }

    // Each cell against the twelve glyphs.
    const double cellWidth = static_cast<double>(width) * kCellWidth / kScreenWidth;
    const double cellHeight = static_cast<double>(height) * kCellHeight / kScreenHeight;
    int misread = 0;
    for (const Cell& cell : shown.cells) {
      const double x = margin + cell.column * cellWidth;
      const double y = margin + cell.row * cellHeight;
      const long long own =
          distanceToGlyph(picture, x, y, cellWidth, cellHeight, *font, cell.character);
      for (const char other : kCharacters) {
        if (other == cell.character) continue;
        const long long distance =
            distanceToGlyph(picture, x, y, cellWidth, cellHeight, *font, other);
        if (distance <= own) {
          ++misread;
          ADD_FAILURE() << "'" << cell.character << "' at column " << cell.column << ", row "
                        << cell.row << " looks as much like '" << other << "'";
          break;
        }
      }
    }
    EXPECT_EQ(misread, 0) << "of " << shown.cells.size() << " cells";
    EXPECT_GE(shown.cells.size(), 150u);  // the table's 19 rows of three numbers at least
  }
}

}  // namespace
