// For the tests of the presentations and of anything that keeps or shows a screen: tiny screen
// images built in place, a screen of text cells with a few lit pixels, PNG files and bytes read
// back by the PNG library so that a picture can be checked pixel by pixel, and the readers
// found on PATH.
#pragma once

#include <png.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "display/screen_image.h"
#include "files/testing/scratch_folder.h"

namespace display {

// Black and white, the palette of the two-colour screens.
inline constexpr std::array<Rgb, 2> kTwoColours{Rgb{0, 0, 0}, Rgb{255, 255, 255}};

// A screen image of width x height pixels without text cells; the rest as ScreenImage leaves
// it. Requires: pixels holds width * height colour indices.
inline ScreenImage imageOf(int width, int height, const std::uint8_t* pixels,
                           std::span<const Rgb> palette) {
  ScreenImage image;
  image.width = width;
  image.height = height;
  image.pixels = pixels;
  image.palette = palette;
  return image;
}

// A screen of columns x rows cells of 8 x cellHeight pixels in two colours, all dark and empty
// ('\0' cells) until a test lights pixels and puts or writes characters. Characters are written
// as the adapter writes them, with a stand-in for its font (glyphs): every character but the
// blank is a block over columns 1 to 6 and all rows but the top two and the bottom two.
struct CellScreen {
  int columns = 0;
  int rows = 0;
  int cellHeight = 8;
  int cursorColumn = 0;
  int cursorRow = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<char> cells;
  std::vector<std::uint8_t> glyphs;

  CellScreen(int columnCount, int rowCount, int height)
      : columns(columnCount),
        rows(rowCount),
        cellHeight(height),
        pixels(static_cast<std::size_t>(columnCount * 8 * rowCount * height)),
        cells(static_cast<std::size_t>(columnCount * rowCount)),
        glyphs(static_cast<std::size_t>(kGlyphCount * height)) {
    for (int code = kFirstGlyph + 1; code <= kLastGlyph; ++code) {
      for (int y = 2; y < height - 2; ++y) {
        glyphs[static_cast<std::size_t>((code - kFirstGlyph) * height + y)] = 0x7e;
      }
    }
  }

  void light(int x, int y, std::uint8_t colour = 1) {
    pixels[static_cast<std::size_t>(y * columns * 8 + x)] = colour;
  }
  void put(int column, int row, char c) {
    cells[static_cast<std::size_t>(row * columns + column)] = c;
  }
  // The character drawn into its cell, which it replaces whole: glyph pixels in colour.
  void write(int column, int row, char c, std::uint8_t colour = 1) {
    put(column, row, c);
    const int code = static_cast<unsigned char>(c);
    for (int y = 0; y < cellHeight; ++y) {
      const unsigned bits =
          code < kFirstGlyph || code > kLastGlyph
              ? 0U
              : glyphs[static_cast<std::size_t>((code - kFirstGlyph) * cellHeight + y)];
      for (int x = 0; x < 8; ++x) {
        light(column * 8 + x, row * cellHeight + y, (bits & (0x80U >> x)) != 0 ? colour : 0);
      }
    }
  }

  // Points into this screen: valid while it lives and is not resized.
  ScreenImage image() const {
    ScreenImage image = imageOf(columns * 8, rows * cellHeight, pixels.data(), kTwoColours);
    image.columns = columns;
    image.rows = rows;
    image.cellWidth = 8;
    image.cellHeight = cellHeight;
    image.cells = cells.data();
    image.glyphs = glyphs;
    image.cursorColumn = cursorColumn;
    image.cursorRow = cursorRow;
    return image;
  }
};

// A PNG read back as 8-bit RGB, three bytes a pixel, top row first.
struct DecodedPng {
  bool good = false;          // the PNG library read it whole
  bool colourMapped = false;  // it was stored with a palette
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // empty unless good
};

// Finishes a read that png_image_begin_read_from_* started (begun: it succeeded).
inline DecodedPng finishPngRead(png_image& png, bool begun) {
  DecodedPng decoded;
  if (begun) {
    decoded.colourMapped = (png.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    decoded.width = static_cast<int>(png.width);
    decoded.height = static_cast<int>(png.height);
    png.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(png));
    decoded.good = png_image_finish_read(&png, nullptr, decoded.rgb.data(), 0, nullptr) != 0;
    if (!decoded.good) decoded.rgb.clear();
  }
  png_image_free(&png);
  return decoded;
}

inline DecodedPng readPngFile(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  const bool begun = png_image_begin_read_from_file(&png, path.c_str()) != 0;
  return finishPngRead(png, begun);
}

inline DecodedPng readPngBytes(std::span<const std::uint8_t> bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  const bool begun = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) != 0;
  return finishPngRead(png, begun);
}

// The full path of an executable program found on PATH, "" when there is none.
inline std::string findOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string directories = path == nullptr ? "" : path;
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    std::string candidate = directories.substr(start, end - start) + "/" + program;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// A folder of the test's own for the files a picture's readers exchange.
using ScratchDirectory = files::ScratchFolder;

}  // namespace display
