#include "display/picture.h"

#include <algorithm>
#include <cstring>

namespace display {
namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr int kFullBrightness = 255;

// A whole-number shrink is taken when the largest fit is less than this many eighths of it.
constexpr int kWholeShrinkEighths = 9;

// a * b / c in 64 bits, for nonnegative operands that fit an int after the division.
int scaleDown(long long a, long long b, long long c) { return static_cast<int>(a * b / c); }

// a * b / c rounded to the nearest, halves up, for nonnegative operands.
int nearest(long long a, long long b, long long c) {
  return static_cast<int>((2 * a * b + c) / (2 * c));
}

// The highest index with a colour of its own; higher indices show its colour.
int lastIndex(const ScreenImage& image) {
  return image.palette.empty()
             ? 1
             : static_cast<int>(std::min<std::size_t>(image.palette.size(), 256)) - 1;
}

// Brightness of a colour from 0 to 255, weighing the components as the eye does (ITU-R
// BT.601: 299, 587 and 114 thousandths).
int brightness(Rgb colour) {
  return (299 * colour.red + 587 * colour.green + 114 * colour.blue + 500) / 1000;
}

// The picture's screen part with the screen's own indices, clamped to the last one.
void copyExact(const ScreenImage& image, const PictureLayout& layout, Picture& picture) {
  const auto last = static_cast<std::uint8_t>(lastIndex(image));
  for (int y = 0; y < layout.height; ++y) {
    const std::uint8_t* source = image.pixels + static_cast<std::ptrdiff_t>(y) * image.width;
    std::uint8_t* target = picture.pixels.data() +
                           static_cast<std::ptrdiff_t>(y + layout.margin) * picture.width +
                           layout.margin;
    for (int x = 0; x < layout.width; ++x) target[x] = std::min(source[x], last);
  }
}

// How each screen column is shared out among picture columns. Lengths are counted in units
// that make both sizes whole: a screen column is `width` units wide and a picture column
// `screenWidth` units, so picture column x covers units [x * screenWidth, (x + 1) *
// screenWidth). A picture column is never narrower than a screen column (pictures are not
// wider than their screen), so a screen column falls in one picture column or straddles two.
struct ColumnShares {
  std::array<std::uint16_t, kMaxScreenWidth> target{};  // the picture column it starts in
  std::array<std::uint32_t, kMaxScreenWidth> first{};   // its units in that column
  std::array<std::uint32_t, kMaxScreenWidth> second{};  // its units in the next one
};

void shareColumns(const PictureLayout& layout, ColumnShares& shares) {
  const long long unit = layout.width;
  const long long span = layout.screenWidth;
  for (int c = 0; c < layout.screenWidth; ++c) {
    const long long start = c * unit;
    const long long x = start / span;
    const long long boundary = (x + 1) * span;
    shares.target[c] = static_cast<std::uint16_t>(x);
    shares.first[c] = static_cast<std::uint32_t>(std::min(start + unit, boundary) - start);
    shares.second[c] = static_cast<std::uint32_t>(unit) - shares.first[c];
  }
}

// One screen row summed into picture columns: brightness times covered units. sums holds
// width + 1 entries (the last takes the empty second share of the last column). Returns
// false, with sums all 0, for a row without light. Eight dark pixels are skipped at once.
bool sumColumns(const std::uint8_t* row, int screenWidth,
                const std::array<std::uint16_t, 256>& light, const ColumnShares& shares, int width,
                std::uint32_t* sums) {
  std::fill_n(sums, width + 1, 0U);
  bool lit = false;
  int c = 0;
  for (; c + 8 <= screenWidth; c += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, row + c, sizeof word);
    if (word == 0) continue;
    for (int k = c; k < c + 8; ++k) {
      const std::uint32_t value = light[row[k]];
      sums[shares.target[k]] += value * shares.first[k];
      sums[shares.target[k] + 1] += value * shares.second[k];
    }
    lit = true;
  }
  for (; c < screenWidth; ++c) {
    const std::uint32_t value = light[row[c]];
    sums[shares.target[c]] += value * shares.first[c];
    sums[shares.target[c] + 1] += value * shares.second[c];
    lit = lit || value != 0;
  }
  return lit;
}

// The screen part of the picture in grey levels, each picture pixel the mean brightness of the
// screen area it covers. Rows are counted in units as columns are: a screen row is `height`
// units tall, a picture row `screenHeight` units.
void averageAreas(const ScreenImage& image, const PictureLayout& layout, Picture& picture) {
  std::array<std::uint16_t, 256> light{};
  for (int index = 0; index < 256; ++index) {
    light[index] = static_cast<std::uint16_t>(brightness(indexColour(image, index)));
  }
  ColumnShares shares;
  shareColumns(layout, shares);

  // A picture pixel's sum is at most total; its level is sum * (levels - 1) / total, halves
  // up. Sums are added up in single precision, which the vector unit multiplies fastest; they
  // are whole numbers, exact up to 2^24 and within 1e-7 of it beyond, far inside a level.
  const double total = static_cast<double>(layout.screenWidth) *
                       static_cast<double>(layout.screenHeight) * kFullBrightness;
  const auto toLevel = static_cast<float>((kGreyLevels - 1) / total);
  constexpr float kHalfUp = 0.5F + 1e-3F;

  // The sums of the last screen row summed, kept for the next picture row that shares it.
  std::array<std::array<std::uint32_t, kMaxPictureWidth + 1>, 2> rowSums;
  std::array<bool, 2> rowLit{};
  int summedRow = -1;
  int slot = 0;
  std::array<float, kMaxPictureWidth> area;

  const long long unit = layout.height;
  const long long span = layout.screenHeight;
  const int width = layout.width;
  for (int y = 0; y < layout.height; ++y) {
    const long long start = y * span;
    const long long end = start + span;
    const int first = static_cast<int>(start / unit);
    const int last = static_cast<int>((end - 1) / unit);
    std::fill_n(area.begin(), width, 0.0F);
    bool lit = false;
    for (int r = first; r <= last; ++r) {
      if (r != summedRow) {
        slot ^= 1;
        summedRow = r;
        rowLit[slot] = sumColumns(image.pixels + static_cast<std::ptrdiff_t>(r) * image.width,
                                  image.width, light, shares, width, rowSums[slot].data());
      }
      if (!rowLit[slot]) continue;
      lit = true;
      const auto weight =
          static_cast<float>(std::min((r + 1) * unit, end) - std::max(r * unit, start));
      const std::uint32_t* sums = rowSums[slot].data();
      // A sum is at most 255 times a picture column's units (the screen's width): an int.
      for (int x = 0; x < width; ++x)
        area[x] += weight * static_cast<float>(static_cast<int>(sums[x]));
    }
    if (!lit) continue;  // the row stays black
    std::uint8_t* target = picture.pixels.data() +
                           static_cast<std::ptrdiff_t>(y + layout.margin) * picture.width +
                           layout.margin;
    for (int x = 0; x < width; ++x) {
      target[x] = static_cast<std::uint8_t>(area[x] * toLevel + kHalfUp);
    }
  }
}

}  // namespace

PictureLayout layoutPicture(const ScreenImage& image, int availableWidth, int availableHeight) {
  const long long monitorWidth = image.width;
  const long long monitorHeight = std::max(1LL, monitorWidth * 3 / 4);
  const long long roomWidth = std::clamp<long long>(availableWidth - 2 * kMarginPixels, 1,
                                                    kMaxPictureWidth - 2 * kMarginPixels);
  const long long roomHeight = std::clamp<long long>(availableHeight - 2 * kMarginPixels, 1,
                                                     kMaxPictureHeight - 2 * kMarginPixels);
  if (monitorWidth <= roomWidth && monitorHeight <= roomHeight) {
    return layoutPictureAt(image, static_cast<int>(monitorWidth), static_cast<int>(monitorHeight));
  }
  // The largest fit: width-limited when roomWidth / monitorWidth is the smaller ratio.
  long long width = roomWidth;
  long long height = monitorHeight * roomWidth / monitorWidth;
  if (roomWidth * monitorHeight > roomHeight * monitorWidth) {
    height = roomHeight;
    width = monitorWidth * roomHeight / monitorHeight;
  }
  // The least whole-number shrink that fits.
  const long long shrink = std::max((monitorWidth + roomWidth - 1) / roomWidth,
                                    (monitorHeight + roomHeight - 1) / roomHeight);
  if (monitorWidth % shrink == 0 && width * 8 < (monitorWidth / shrink) * kWholeShrinkEighths) {
    width = monitorWidth / shrink;
    height = monitorHeight / shrink;
  }
  return layoutPictureAt(image, static_cast<int>(std::max(1LL, width)),
                         static_cast<int>(std::max(1LL, height)));
}

PictureLayout layoutPictureAt(const ScreenImage& image, int width, int height) {
  PictureLayout layout;
  layout.screenWidth = image.width;
  layout.screenHeight = image.height;
  layout.width = std::clamp(width, 1, kMaxPictureWidth - 2 * kMarginPixels);
  layout.height = std::clamp(height, 1, kMaxPictureHeight - 2 * kMarginPixels);
  layout.exact = layout.width == image.width && layout.height == image.height;
  return layout;
}

void reservePicture(Picture& picture) {
  picture.pixels.reserve(static_cast<std::size_t>(kMaxPictureWidth) * kMaxPictureHeight +
                         kPictureSlack);
}

void makePicture(const ScreenImage& image, const PictureLayout& layout, Picture& picture) {
  picture.width = layout.width + 2 * layout.margin;
  picture.height = layout.height + 2 * layout.margin;
  const std::size_t size = static_cast<std::size_t>(picture.width) * picture.height;
  picture.pixels.resize(size + kPictureSlack);
  std::fill(picture.pixels.begin(), picture.pixels.end(), std::uint8_t{0});
  if (layout.exact) {
    picture.colourCount = lastIndex(image) + 1;
    for (int index = 0; index < picture.colourCount; ++index) {
      picture.colours[index] = indexColour(image, index);
    }
    copyExact(image, layout, picture);
  } else {
    picture.colourCount = kGreyLevels;
    for (int level = 0; level < kGreyLevels; ++level) {
      const auto grey = static_cast<std::uint8_t>(
          (level * kFullBrightness + (kGreyLevels - 1) / 2) / (kGreyLevels - 1));
      picture.colours[level] = Rgb{grey, grey, grey};
    }
    averageAreas(image, layout, picture);
  }
}

void drawPictureCursor(const ScreenImage& image, const PictureLayout& layout, Picture& picture) {
  if (image.columns <= 0 || image.rows <= 0 || image.cellWidth <= 0 || image.cellHeight <= 0) {
    return;
  }
  const int column = std::clamp(image.cursorColumn, 0, image.columns - 1);
  const int row = std::clamp(image.cursorRow, 0, image.rows - 1);
  const int left = std::min(column * image.cellWidth, layout.screenWidth - 1);
  const int right = std::min(left + image.cellWidth, layout.screenWidth);
  const int bottom = std::min((row + 1) * image.cellHeight, layout.screenHeight);
  const int top =
      std::clamp(bottom - std::max(1, image.cellHeight / 8), 0, layout.screenHeight - 1);
  // The picture pixels that show most of the underline, at least one.
  const int x0 =
      layout.margin + std::min(layout.width - 1, nearest(left, layout.width, layout.screenWidth));
  const int x1 = layout.margin + nearest(right, layout.width, layout.screenWidth);
  const int y0 =
      layout.margin + std::min(layout.height - 1, nearest(top, layout.height, layout.screenHeight));
  const int y1 = layout.margin + nearest(bottom, layout.height, layout.screenHeight);
  const auto colour = static_cast<std::uint8_t>(picture.colourCount - 1);
  for (int y = y0; y < std::max(y0 + 1, y1); ++y) {
    std::uint8_t* target = picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.width;
    for (int x = x0; x < std::max(x0 + 1, x1); ++x) target[x] = colour;
  }
}

Rgb indexColour(const ScreenImage& image, int index) {
  if (image.palette.empty()) return index == 0 ? kBlack : kWhite;
  const std::size_t last = image.palette.size() - 1;
  return image.palette[std::min(static_cast<std::size_t>(std::max(index, 0)), last)];
}

int pictureX(const PictureLayout& layout, int imageX) {
  const int x = std::clamp(imageX, 0, layout.screenWidth);
  return layout.margin + std::min(layout.width - 1, scaleDown(x, layout.width, layout.screenWidth));
}

int pictureY(const PictureLayout& layout, int imageY) {
  const int y = std::clamp(imageY, 0, layout.screenHeight);
  return layout.margin +
         std::min(layout.height - 1, scaleDown(y, layout.height, layout.screenHeight));
}

}  // namespace display
