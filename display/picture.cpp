#include "display/picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "display/picture_font.h"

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

// The grey level of a brightness, to the nearest.
int greyLevel(int light) {
  return (light * (kGreyLevels - 1) + kFullBrightness / 2) / kFullBrightness;
}

// Whether the image's text cells can be told apart from the rest of the screen: cells that lie
// on the screen, drawn from known glyphs of at most 8 pixels' width.
bool knowsGlyphs(const ScreenImage& image) {
  return image.cells != nullptr && image.columns > 0 && image.rows > 0 && image.cellWidth > 0 &&
         image.cellWidth <= 8 && image.cellHeight > 0 &&
         image.columns * image.cellWidth <= image.width &&
         image.rows * image.cellHeight <= image.height &&
         image.glyphs.size() >= static_cast<std::size_t>(kGlyphCount * image.cellHeight);
}

// The screen glyph row of the character standing in a cell, 0 for a cell without ink there.
unsigned screenGlyphRow(const ScreenImage& image, char character, int glyphRow) {
  const int code = static_cast<unsigned char>(character);
  if (code <= kFirstGlyph || code > kLastGlyph) return 0;  // blanks and bytes without glyphs
  return image.glyphs[static_cast<std::size_t>((code - kFirstGlyph) * image.cellHeight + glyphRow)];
}

// The font the text of a shrunk picture is drawn again with, or nullptr: the picture is not
// narrower than its screen, the glyphs are unknown, or no font fits the shrunk cells.
const PictureFont* textFont(const ScreenImage& image, const PictureLayout& layout) {
  if (layout.width >= layout.screenWidth || !knowsGlyphs(image)) return nullptr;
  return fitPictureFont(scaleDown(image.cellWidth, layout.width, layout.screenWidth),
                        scaleDown(image.cellHeight, layout.height, layout.screenHeight));
}

// Screen row y with the ink of its text cells' glyphs made background (0): the copy in
// scratch, or the image's own row when the row holds no ink of a character.
const std::uint8_t* rowWithoutText(const ScreenImage& image, int y, std::uint8_t* scratch) {
  const std::uint8_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.width;
  const int textRow = y / image.cellHeight;
  if (textRow >= image.rows) return row;
  const int glyphRow = y % image.cellHeight;
  const char* cells = image.cells + static_cast<std::ptrdiff_t>(textRow) * image.columns;
  const std::uint8_t* result = row;
  for (int column = 0; column < image.columns; ++column) {
    const unsigned bits = screenGlyphRow(image, cells[column], glyphRow);
    if (bits == 0) continue;
    if (result == row) {
      std::memcpy(scratch, row, static_cast<std::size_t>(image.width));
      result = scratch;
    }
    std::uint8_t* cell = scratch + static_cast<std::ptrdiff_t>(column) * image.cellWidth;
    for (int k = 0; k < image.cellWidth; ++k) {
      if ((bits & (0x80U >> k)) != 0) cell[k] = 0;
    }
  }
  return result;
}

// The colour a cell's character shows in: that of the first pixel of its glyph that is not
// background; -1 when every pixel of the glyph is background (drawn over), or it has none.
int characterColour(const ScreenImage& image, int column, int row, char character) {
  const std::uint8_t* cell = image.pixels +
                             static_cast<std::ptrdiff_t>(row) * image.cellHeight * image.width +
                             static_cast<std::ptrdiff_t>(column) * image.cellWidth;
  for (int y = 0; y < image.cellHeight; ++y, cell += image.width) {
    const unsigned bits = screenGlyphRow(image, character, y);
    for (int k = 0; bits != 0 && k < image.cellWidth; ++k) {
      if ((bits & (0x80U >> k)) != 0 && cell[k] != 0) return cell[k];
    }
  }
  return -1;
}

// Where a glyph of extent pixels stands along one axis of the picture, its middle on the
// middle of its cell (index * size .. (index + 1) * size screen pixels; scale picture pixels
// show span screen pixels), margin left out, in units of 1 / (2 * span) pixel.
long long glyphPlace(int index, int size, int extent, int scale, int span) {
  return 2LL * index * size * scale + static_cast<long long>(size) * scale -
         static_cast<long long>(extent) * span;
}

// The picture pixel nearest to a place, halves up, margin included.
int placePixel(int margin, long long place, int span) {
  return margin + static_cast<int>((place + span) / (2LL * span));
}

// Lights the glyph with its top left corner at (left, top), clipped to the screen's part of
// the picture.
void drawGlyph(const PictureLayout& layout, const PictureFont& font,
               std::span<const std::uint8_t> glyph, int left, int top, std::uint8_t level,
               Picture& picture) {
  const int right = layout.margin + layout.width;
  const int bottom = layout.margin + layout.height;
  for (int y = 0; y < font.height && top + y < bottom; ++y) {
    const unsigned bits = glyph[static_cast<std::size_t>(y)];
    std::uint8_t* target =
        picture.pixels.data() + static_cast<std::ptrdiff_t>(top + y) * picture.width;
    for (int x = 0; bits != 0 && x < font.width && left + x < right; ++x) {
      if ((bits & (0x80U >> x)) != 0) target[left + x] = level;
    }
  }
}

// The text cells' characters drawn into the averaged picture in font: glyph pixels in the grey
// of the character's colour, the rest as averaged. Each glyph stands on its own cell's middle,
// to the nearest pixel, except in a word (a run of shown characters) short enough to stand
// evenly, the whole-pixel cell width apart, with none more than a pixel off its own place: a
// table's numbers then keep even gaps, as in a terminal's font.
void drawText(const ScreenImage& image, const PictureLayout& layout, const PictureFont& font,
              Picture& picture) {
  const int span = layout.screenWidth;
  const int pitch = std::max(1, nearest(image.cellWidth, layout.width, span));
  // How far a word's glyphs at the pitch move off their places from one to the next, in
  // units of 1 / span pixel.
  const long long creep = std::abs(static_cast<long long>(pitch) * span -
                                   static_cast<long long>(image.cellWidth) * layout.width);
  std::array<std::int16_t, kMaxScreenWidth> colours{};
  for (int row = 0; row < image.rows; ++row) {
    const int top = placePixel(
        layout.margin,
        glyphPlace(row, image.cellHeight, font.height, layout.height, layout.screenHeight),
        layout.screenHeight);
    const char* cells = image.cells + static_cast<std::ptrdiff_t>(row) * image.columns;
    for (int column = 0; column < image.columns; ++column) {
      const char character = cells[column];
      colours[column] =
          static_cast<std::int16_t>(character == ' ' || pictureGlyph(font, character).empty()
                                        ? -1
                                        : characterColour(image, column, row, character));
    }
    for (int first = 0; first < image.columns; ++first) {
      if (colours[first] < 0) continue;
      int end = first + 1;
      while (end < image.columns && colours[end] >= 0) ++end;
      const long long firstPlace =
          glyphPlace(first, image.cellWidth, font.width - 1, layout.width, span);
      const long long lastPlace =
          glyphPlace(end - 1, image.cellWidth, font.width - 1, layout.width, span);
      // Even when the glyphs at the pitch creep no more than a pixel from the word's first to
      // its last: the word's middle on the middle of their places, none more than a pixel off.
      const bool even = (end - 1 - first) * creep <= span;
      const long long evenStart =
          (firstPlace + lastPlace) / 2 - static_cast<long long>(end - 1 - first) * pitch * span;
      for (int column = first; column < end; ++column) {
        const int left =
            even ? placePixel(layout.margin, evenStart, span) + (column - first) * pitch
                 : placePixel(
                       layout.margin,
                       glyphPlace(column, image.cellWidth, font.width - 1, layout.width, span),
                       span);
        const auto level =
            static_cast<std::uint8_t>(greyLevel(brightness(indexColour(image, colours[column]))));
        drawGlyph(layout, font, pictureGlyph(font, cells[column]), left, top, level, picture);
      }
      first = end;
    }
  }
}

// The picture pixels of the text cursor's underline, margin included: columns [left, right),
// rows [top, bottom), at least one of each.
struct CursorBox {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;
};

// The underline over the bottom eighth of the cursor's cell, on the picture pixels that show
// most of it. Returns false, box untouched, when the image has no text cells.
bool cursorBox(const ScreenImage& image, const PictureLayout& layout, CursorBox& box) {
  if (image.columns <= 0 || image.rows <= 0 || image.cellWidth <= 0 || image.cellHeight <= 0) {
    return false;
  }
  const int column = std::clamp(image.cursorColumn, 0, image.columns - 1);
  const int row = std::clamp(image.cursorRow, 0, image.rows - 1);
  const int left = std::min(column * image.cellWidth, layout.screenWidth - 1);
  const int right = std::min(left + image.cellWidth, layout.screenWidth);
  const int bottom = std::min((row + 1) * image.cellHeight, layout.screenHeight);
  const int top =
      std::clamp(bottom - std::max(1, image.cellHeight / 8), 0, layout.screenHeight - 1);
  box.left =
      layout.margin + std::min(layout.width - 1, nearest(left, layout.width, layout.screenWidth));
  box.right =
      std::max(box.left + 1, layout.margin + nearest(right, layout.width, layout.screenWidth));
  box.top =
      layout.margin + std::min(layout.height - 1, nearest(top, layout.height, layout.screenHeight));
  box.bottom =
      std::max(box.top + 1, layout.margin + nearest(bottom, layout.height, layout.screenHeight));
  return true;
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
// units tall, a picture row `screenHeight` units. withoutText: the ink of the text cells'
// glyphs is left out, as background.
void averageAreas(const ScreenImage& image, const PictureLayout& layout, bool withoutText,
                  Picture& picture) {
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
  std::array<std::uint8_t, kMaxScreenWidth> scratch;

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
        const std::uint8_t* row = withoutText
                                      ? rowWithoutText(image, r, scratch.data())
                                      : image.pixels + static_cast<std::ptrdiff_t>(r) * image.width;
        rowLit[slot] = sumColumns(row, image.width, light, shares, width, rowSums[slot].data());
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
    const PictureFont* font = textFont(image, layout);
    averageAreas(image, layout, font != nullptr, picture);
    if (font != nullptr) drawText(image, layout, *font, picture);
  }
}

void drawPictureCursor(const ScreenImage& image, const PictureLayout& layout, Picture& picture) {
  CursorBox box;
  if (!cursorBox(image, layout, box)) return;
  const auto colour = static_cast<std::uint8_t>(picture.colourCount - 1);
  for (int y = box.top; y < box.bottom; ++y) {
    std::uint8_t* target = picture.pixels.data() + static_cast<std::ptrdiff_t>(y) * picture.width;
    for (int x = box.left; x < box.right; ++x) target[x] = colour;
  }
}

TerminalCell cursorTerminalCell(const ScreenImage& image, const PictureLayout& layout,
                                int cellWidth, int cellHeight) {
  CursorBox box{layout.margin, layout.margin + 1, layout.margin, layout.margin + 1};
  // The middle pixel of the underline: the cell it stands in.
  TerminalCell cell;
  if (cursorBox(image, layout, box)) {
    cell.row = (box.top + box.bottom - 1) / 2 / cellHeight + 1;
    // A terminal row that begins above the cursor's text row, by more than the blank pixel row
    // under a glyph drawn on the middle of its cell, would cover the glyphs of the row above
    // (the question) with the typed answer's cells: the answer goes a row lower.
    const int row = std::clamp(image.cursorRow, 0, image.rows - 1);
    const int rowTop = layout.margin + nearest(static_cast<long long>(row) * image.cellHeight,
                                               layout.height, layout.screenHeight);
    if ((cell.row - 1) * cellHeight < rowTop - 1) ++cell.row;
  }
  cell.column = (box.left + box.right - 1) / 2 / cellWidth + 1;
  return cell;
}

Rgb indexColour(const ScreenImage& image, int index) {
  if (image.palette.empty()) return index == 0 ? kBlack : kWhite;
  const std::size_t last = image.palette.size() - 1;
  return image.palette[std::min(static_cast<std::size_t>(std::max(index, 0)), last)];
}

}  // namespace display
