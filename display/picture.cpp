#include "display/picture.h"

#include <algorithm>
#include <cstring>

namespace display {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

// Widest image whose shrinking takes the fast way: at most two image columns per picture
// column.
constexpr int kMaxNarrowWidth = 2 * kMaxPictureWidth;

// a * b / c in 64 bits, for nonnegative operands that fit an int after the division.
int scaleDown(long long a, long long b, long long c) { return static_cast<int>(a * b / c); }

// First image row of picture row y, and one past its last.
void rowRange(const PictureScale& scale, int y, int& first, int& end) {
  first = scaleDown(y, scale.imageHeight, scale.height);
  end = std::max(first + 1, scaleDown(y + 1, scale.imageHeight, scale.height));
  end = std::min(end, scale.imageHeight);
}

}  // namespace

void scalePicture(const ScreenImage& image, int width, int height, PictureScale& scale) {
  scale.imageWidth = image.width;
  scale.imageHeight = image.height;
  scale.width = std::clamp(width, 1, kMaxPictureWidth);
  scale.height = std::max(height, 1);
  scale.lastIndex = image.palette.empty()
                        ? 1
                        : static_cast<int>(std::min<std::size_t>(image.palette.size(), 256)) - 1;
  for (int x = 0; x <= scale.width; ++x) {
    scale.columnStart[x] = scaleDown(x, image.width, scale.width);
  }
  scale.narrowColumns = image.width <= kMaxNarrowWidth;
  for (int x = 0; x < scale.width && scale.narrowColumns; ++x) {
    const int first = scale.columnStart[x];
    const int columns = std::max(1, scale.columnStart[x + 1] - first);
    scale.narrowColumns = columns <= 2;
    scale.pick[x] = static_cast<std::uint16_t>(columns == 1 ? first : image.width + first);
  }
}

void fitPicture(const ScreenImage& image, int availableWidth, int availableHeight,
                PictureScale& scale) {
  const long long monitorWidth = image.width;
  const long long monitorHeight = std::max(1LL, monitorWidth * 3 / 4);
  const long long fitWidth = std::clamp<long long>(availableWidth, 1, kMaxPictureWidth);
  const long long fitHeight = std::max(1, availableHeight);
  long long width = monitorWidth;
  long long height = monitorHeight;
  if (width > fitWidth || height > fitHeight) {
    // Width-limited when fitWidth / monitorWidth is the smaller ratio.
    if (fitWidth * monitorHeight <= fitHeight * monitorWidth) {
      width = fitWidth;
      height = monitorHeight * fitWidth / monitorWidth;
    } else {
      height = fitHeight;
      width = monitorWidth * fitHeight / monitorHeight;
    }
  }
  scalePicture(image, static_cast<int>(std::max(1LL, width)),
               static_cast<int>(std::max(1LL, height)), scale);
}

void pictureRow(const ScreenImage& image, const PictureScale& scale, int row,
                std::span<std::uint8_t> out) {
  int first = 0;
  int end = 0;
  rowRange(scale, row, first, end);
  const auto lastIndex = static_cast<std::uint8_t>(scale.lastIndex);
  const std::uint8_t* top = image.pixels + static_cast<std::ptrdiff_t>(first) * image.width;
  if (scale.width == image.width) {
    // Columns map one to one: the highest index over the block's rows.
    std::memcpy(out.data(), top, static_cast<std::size_t>(scale.width));
    for (int y = first + 1; y < end; ++y) {
      const std::uint8_t* source = top + static_cast<std::ptrdiff_t>(y - first) * image.width;
      for (int x = 0; x < scale.width; ++x) out[x] = std::max(out[x], source[x]);
    }
  } else if (scale.narrowColumns) {
    // Blocks of one or two columns: the higher of the block's first and last pixel.
    // The block's rows merged first, then the pairs beside them, then one pick a column.
    const int width = image.width;
    std::array<std::uint8_t, kMaxNarrowWidth> rows;  // filled up to width before it is read
    const std::uint8_t* merged = top;
    if (end > first + 1) {
      std::memcpy(rows.data(), top, static_cast<std::size_t>(width));
      for (int y = first + 1; y < end; ++y) {
        const std::uint8_t* source = top + static_cast<std::ptrdiff_t>(y - first) * width;
        for (int c = 0; c < width; ++c) rows[c] = std::max(rows[c], source[c]);
      }
      merged = rows.data();
    }
    std::array<std::uint8_t, 2 * kMaxNarrowWidth> entries;  // the same, up to 2 * width - 1
    std::memcpy(entries.data(), merged, static_cast<std::size_t>(width));
    for (int c = 0; c + 1 < width; ++c) entries[width + c] = std::max(merged[c], merged[c + 1]);
    for (int x = 0; x < scale.width; ++x) out[x] = entries[scale.pick[x]];
  } else {
    for (int x = 0; x < scale.width; ++x) {
      const int columnFirst = scale.columnStart[x];
      const int columnEnd =
          std::min(image.width, std::max(columnFirst + 1, scale.columnStart[x + 1]));
      std::uint8_t highest = 0;
      for (int y = first; y < end; ++y) {
        const std::uint8_t* source = top + static_cast<std::ptrdiff_t>(y - first) * image.width;
        for (int c = columnFirst; c < columnEnd; ++c) highest = std::max(highest, source[c]);
      }
      out[x] = highest;
    }
  }
  if (lastIndex == 255) return;
  // In blocks of a fixed size, which the compiler turns into vector operations.
  constexpr int kBlock = 16;
  int x = 0;
  for (; x + kBlock <= scale.width; x += kBlock) {
    for (int k = 0; k < kBlock; ++k) out[x + k] = std::min(out[x + k], lastIndex);
  }
  for (; x < scale.width; ++x) out[x] = std::min(out[x], lastIndex);
}

Rgb indexColour(const ScreenImage& image, int index) {
  if (image.palette.empty()) return index == 0 ? kBlack : kWhite;
  const std::size_t last = image.palette.size() - 1;
  return image.palette[std::min(static_cast<std::size_t>(std::max(index, 0)), last)];
}

int pictureX(const PictureScale& scale, int imageX) {
  const int x = std::clamp(imageX, 0, scale.imageWidth - 1);
  int p = scaleDown(x, scale.width, scale.imageWidth);
  while (p + 1 < scale.width && std::max(scale.columnStart[p] + 1, scale.columnStart[p + 1]) <= x) {
    ++p;
  }
  return p;
}

int pictureY(const PictureScale& scale, int imageY) {
  const int y = std::clamp(imageY, 0, scale.imageHeight - 1);
  int p = scaleDown(y, scale.height, scale.imageHeight);
  int first = 0;
  int end = 0;
  rowRange(scale, p, first, end);
  while (p + 1 < scale.height && end <= y) {
    ++p;
    rowRange(scale, p, first, end);
  }
  return p;
}

}  // namespace display
