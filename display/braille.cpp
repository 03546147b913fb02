#include "display/braille.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace display {
namespace {

constexpr int kDotColumns = 2;
constexpr int kDotRows = 4;

// Braille dot bit of dot (column, row): dots 1-3 and 4-6 run down the left and right sides
// of the first three rows, dots 7 and 8 are the fourth row.
constexpr std::array<std::array<std::uint8_t, kDotColumns>, kDotRows> kDotBit{{
    {0x01, 0x08},
    {0x02, 0x10},
    {0x04, 0x20},
    {0x40, 0x80},
}};

// Any lit pixel in columns [x0, x1) of the image row.
bool anyLit(const std::uint8_t* row, int x0, int x1) {
  for (int x = x0; x < x1; ++x) {
    if (row[x] != 0) return true;
  }
  return false;
}

// Cells 8 pixels wide inside the image: each half of a pixel row is read as one 32-bit word.
std::uint8_t eightPixelCellDots(const ScreenImage& image, int left, int top) {
  std::uint8_t dots = 0;
  for (int dotRow = 0; dotRow < kDotRows; ++dotRow) {
    const int y0 = top + dotRow * image.cellHeight / kDotRows;
    const int y1 = std::min(image.height, top + (dotRow + 1) * image.cellHeight / kDotRows);
    std::uint32_t leftHalf = 0;
    std::uint32_t rightHalf = 0;
    for (int y = y0; y < y1; ++y) {
      const std::uint8_t* pixels =
          image.pixels + static_cast<std::ptrdiff_t>(y) * image.width + left;
      std::uint32_t word = 0;
      std::memcpy(&word, pixels, sizeof word);
      leftHalf |= word;
      std::memcpy(&word, pixels + 4, sizeof word);
      rightHalf |= word;
    }
    if (leftHalf != 0) dots = static_cast<std::uint8_t>(dots | kDotBit[dotRow][0]);
    if (rightHalf != 0) dots = static_cast<std::uint8_t>(dots | kDotBit[dotRow][1]);
  }
  return dots;
}

}  // namespace

std::uint8_t brailleDots(const ScreenImage& image, int column, int row) {
  const int left = column * image.cellWidth;
  const int top = row * image.cellHeight;
  if (image.cellWidth == 8 && left >= 0 && top >= 0 && left + 8 <= image.width) {
    return eightPixelCellDots(image, left, top);
  }
  std::uint8_t dots = 0;
  for (int dotRow = 0; dotRow < kDotRows; ++dotRow) {
    const int y0 = std::max(0, top + dotRow * image.cellHeight / kDotRows);
    const int y1 = std::min(image.height, top + (dotRow + 1) * image.cellHeight / kDotRows);
    for (int dotColumn = 0; dotColumn < kDotColumns; ++dotColumn) {
      const int x0 = std::max(0, left + dotColumn * image.cellWidth / kDotColumns);
      const int x1 = std::min(image.width, left + (dotColumn + 1) * image.cellWidth / kDotColumns);
      for (int y = y0; y < y1; ++y) {
        if (anyLit(image.pixels + static_cast<std::ptrdiff_t>(y) * image.width, x0, x1)) {
          dots = static_cast<std::uint8_t>(dots | kDotBit[dotRow][dotColumn]);
          break;
        }
      }
    }
  }
  return dots;
}

void appendDots(std::uint8_t dots, bool utf8, std::string& out) {
  if (dots == 0) {
    out.push_back(' ');
  } else if (utf8) {
    // U+2800 + dots in UTF-8: 1110 0010, 10 1000 dd, 10 dddddd.
    out.push_back(static_cast<char>(0xE2));
    out.push_back(static_cast<char>(0xA0 | (dots >> 6)));
    out.push_back(static_cast<char>(0x80 | (dots & 0x3F)));
  } else {
    const int lit = std::popcount(dots);
    out.push_back(lit <= 2 ? '.' : lit <= 5 ? ':' : '#');
  }
}

}  // namespace display
