// Whole-program test of the sixel screen at common terminal sizes: zephra runs in a
// pseudo-terminal whose cells are given in pixels, and the picture it shows at the plot's wait
// is decoded by libsixel's sixel2png. The picture must have a dark margin round the frame,
// and every digit, decimal point and minus sign on the screen must look more like itself than
// like any other of the twelve. What each should look like comes from outside the program:
// the full-size screen (its --save-screens snapshot) with the cell's character replaced, shrunk
// by ImageMagick's area-averaging scale to the picture's size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display/testing/images.h"
#include "files/testing/scratch_folder.h"
#include "graphics/glyphs.h"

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

void writePgm(const std::string& path, const Grey& image) {
  std::ofstream file(path, std::ios::binary);
  file << "P5\n" << image.width << " " << image.height << "\n255\n";
  file.write(reinterpret_cast<const char*>(image.pixels.data()),
             static_cast<std::streamsize>(image.pixels.size()));
}

// A binary PGM as ImageMagick writes it; empty when it is not one.
Grey readPgm(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  Grey image;
  file >> magic >> image.width >> image.height >> maximum;
  file.get();
  if (magic != "P5" || maximum != 255 || image.width <= 0 || image.height <= 0) return {};
  image.pixels.resize(static_cast<std::size_t>(image.width * image.height));
  file.read(reinterpret_cast<char*>(image.pixels.data()),
            static_cast<std::streamsize>(image.pixels.size()));
  return file ? image : Grey{};
}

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

bool glyphLit(char character, int x, int y) {
  const std::span<const std::uint8_t> rows = graphics::glyphRows(kCellHeight, character);
  return !rows.empty() && (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
}

// Everything one size of terminal shows at the plot's wait.
struct Shown {
  Grey picture;             // the decoded sixel picture
  Grey screen;              // the snapshot, 0 or 255
  std::vector<Cell> cells;  // the cells holding characters under test
};

// Runs the 2412 pass at the size and collects what it shows; failures are reported as test
// failures and leave the picture empty.
Shown showAt(int columns, int rows, int cellWidth, int cellHeight, const std::string& decoder,
             const files::ScratchFolder& scratch) {
  Shown shown;
  const std::string plots = scratch.path + "/plots";
  const std::string output =
      runInTerminal(columns, rows, cellWidth, cellHeight,
                    {"--display", "sixel", "--save-screens", plots}, "\n2412\n2\n\n2\n\n");
  // The graphics screen is left once; the picture before that is the plot's, and the text
  // rows written after it are the screen's text, from its top row on.
  const std::size_t left = output.find("\x1b[?1049l");
  const std::size_t start = output.rfind("\x1bP", left);
  const std::size_t end = output.find("\x1b\\", start);
  if (left == std::string::npos || start == std::string::npos || end > left) {
    ADD_FAILURE() << "no sixel picture before the graphics screen is left";
    return shown;
  }
  std::string text = output.substr(left + 8);
  if (text.starts_with("\r\n")) text.erase(0, 2);
  text.erase(text.find("\r\n\n") + 2);
  for (int row = 0; !text.empty(); ++row) {
    const std::size_t lineEnd = text.find("\r\n");
    const std::string line = text.substr(0, lineEnd);
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      if (kCharacters.find(line[column]) != std::string_view::npos) {
        shown.cells.push_back({column, row, line[column]});
      }
    }
    text.erase(0, lineEnd + 2);
  }

  const std::string sixel = scratch.path + "/screen.six";
  const std::string png = scratch.path + "/screen.png";
  std::ofstream(sixel, std::ios::binary) << output.substr(start, end + 2 - start);
  if (std::system((decoder + " -i " + sixel + " -o " + png).c_str()) != 0) {
    ADD_FAILURE() << "sixel2png could not decode the picture";
    return shown;
  }
  shown.picture = greyOf(display::readPngFile(png));
  const display::DecodedPng snapshot = display::readPngFile(plots + "/pass-001.png");
  if (!snapshot.good || snapshot.width != kScreenWidth || snapshot.height != kScreenHeight) {
    ADD_FAILURE() << "no 640x480 snapshot of the pass";
    shown.picture = {};
    return shown;
  }
  shown.screen = greyOf(snapshot);
  for (std::uint8_t& pixel : shown.screen.pixels) pixel = pixel != 0 ? 255 : 0;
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

struct Size {
  const char* name;
  int columns, rows, cellWidth, cellHeight;
};

// xterm's default font has 6x13-pixel cells; 10x20 is what the program assumes when a
// terminal gives no pixel size; 8x16 a common larger font.
constexpr Size kSizes[] = {
    {"80x24 cells of 6x13", 80, 24, 6, 13},
    {"100x30 cells of 6x13", 100, 30, 6, 13},
    {"80x24 cells of 10x20", 80, 24, 10, 20},
    {"80x24 cells of 8x16", 80, 24, 8, 16},
};

TEST(SixelLegibility, EveryDigitPointAndMinusReadsAsItself) {
  const std::string decoder = display::findOnPath("sixel2png");
  const std::string convert = display::findOnPath("convert");
  if (decoder.empty()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not on PATH";
  if (convert.empty()) GTEST_SKIP() << "convert (imagemagick) is not on PATH";
  for (const Size& size : kSizes) {
    SCOPED_TRACE(size.name);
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

    // Each cell against the twelve references. Cells are replaced a quarter at a time (by the
    // parity of column and row), so that a cell's neighbours keep their own characters.
    std::vector<std::array<long long, kCharacters.size()>> distances(shown.cells.size());
    for (int parity = 0; parity < 4; ++parity) {
      for (std::size_t k = 0; k < kCharacters.size(); ++k) {
        const char replacement = kCharacters[k];
        Grey reference = shown.screen;
        for (const Cell& cell : shown.cells) {
          if ((cell.column % 2) + 2 * (cell.row % 2) != parity) continue;
          for (int y = 0; y < kCellHeight; ++y) {
            for (int x = 0; x < kCellWidth; ++x) {
              const std::size_t at = static_cast<std::size_t>(
                  (cell.row * kCellHeight + y) * kScreenWidth + cell.column * kCellWidth + x);
              // What the plot drew into the cell stays; the character is exchanged.
              const bool drawn = reference.pixels[at] != 0 && !glyphLit(cell.character, x, y);
              reference.pixels[at] = drawn || glyphLit(replacement, x, y) ? 255 : 0;
            }
          }
        }
        const std::string full = scratch.path + "/reference.pgm";
        const std::string shrunk = scratch.path + "/shrunk.pgm";
        writePgm(full, reference);
        const std::string command = convert + " " + full + " -scale " + std::to_string(width) +
                                    "x" + std::to_string(height) + "! -depth 8 " + shrunk;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const Grey expected = readPgm(shrunk);
        ASSERT_EQ(expected.width, width);
        ASSERT_EQ(expected.height, height);
        for (std::size_t i = 0; i < shown.cells.size(); ++i) {
          const Cell& cell = shown.cells[i];
          if ((cell.column % 2) + 2 * (cell.row % 2) != parity) continue;
          // Every picture pixel that shows part of the cell.
          const int x0 = cell.column * kCellWidth * width / kScreenWidth;
          const int x1 = ((cell.column + 1) * kCellWidth * width + kScreenWidth - 1) / kScreenWidth;
          const int y0 = cell.row * kCellHeight * height / kScreenHeight;
          const int y1 =
              ((cell.row + 1) * kCellHeight * height + kScreenHeight - 1) / kScreenHeight;
          long long sum = 0;
          for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
              const int difference = picture.at(x + margin, y + margin) - expected.at(x, y);
              sum += difference * difference;
            }
          }
          distances[i][k] = sum;
        }
      }
    }
    int misread = 0;
    for (std::size_t i = 0; i < shown.cells.size(); ++i) {
      const Cell& cell = shown.cells[i];
      std::size_t nearest = 0;
      for (std::size_t k = 1; k < kCharacters.size(); ++k) {
        if (distances[i][k] < distances[i][nearest]) nearest = k;
      }
      if (kCharacters[nearest] != cell.character) {
        ++misread;
        ADD_FAILURE() << "'" << cell.character << "' at column " << cell.column << ", row "
                      << cell.row << " looks most like '" << kCharacters[nearest] << "'";
      }
    }
    EXPECT_EQ(misread, 0) << "of " << shown.cells.size() << " cells";
    EXPECT_GE(shown.cells.size(), 150u);  // the table's 19 rows of three numbers at least
  }
}

}  // namespace
