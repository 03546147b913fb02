#include "graphics/screen_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "graphics/glyphs.h"
#include "graphics/screen_image.h"
#include "screen/screen.h"

namespace graphics {
namespace {

constexpr int kTabWidth = 8;

bool inGraphicsMode(const VideoAdapter& adapter) { return adapter.mode != kTextMode; }

std::size_t pixelIndex(const VideoAdapter& adapter, int x, int y) {
  return static_cast<std::size_t>(y * adapter.width + x);
}

std::size_t cellIndex(const VideoAdapter& adapter, int column, int row) {
  return static_cast<std::size_t>(row * adapter.columns + column);
}

// The eight pixels of one glyph row as eight bytes of 0 or 1, for every row pattern, in
// memory order (bit 7 of the pattern, the leftmost pixel, in the first byte). Multiplied by a
// colour index below 256 each byte becomes 0 or that index, without carries between bytes.
constexpr std::array<std::uint64_t, 256> kRowPixels = [] {
  std::array<std::uint64_t, 256> rows{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    std::array<std::uint8_t, kCellWidth> pixels{};
    for (int column = 0; column < kCellWidth; ++column) {
      pixels[static_cast<std::size_t>(column)] = (bits & (0x80u >> column)) != 0 ? 1 : 0;
    }
    rows[bits] = std::bit_cast<std::uint64_t>(pixels);
  }
  return rows;
}();

// Draws the character into the cell at the text cursor, replacing the whole cell: glyph
// pixels in the mode's highest colour index, the rest in colour 0. A byte without a glyph
// leaves a blank cell.
void drawCell(VideoAdapter& adapter, char character) {
  const std::span<const std::uint8_t> glyph = glyphRows(adapter.cellHeight, character);
  const auto textColour = static_cast<std::uint64_t>(adapter.colourCount - 1);
  const int left = adapter.cursorColumn * kCellWidth;
  const int top = adapter.cursorRow * adapter.cellHeight;
  std::uint8_t* rowStart = adapter.pixels.data() + pixelIndex(adapter, left, top);
  for (int row = 0; row < adapter.cellHeight; ++row, rowStart += adapter.width) {
    const unsigned bits = glyph.empty() ? 0u : glyph[static_cast<std::size_t>(row)];
    const std::uint64_t pixels = kRowPixels[bits] * textColour;
    std::memcpy(rowStart, &pixels, sizeof pixels);
  }
  adapter.cells[cellIndex(adapter, adapter.cursorColumn, adapter.cursorRow)] =
      glyph.empty() ? ' ' : character;
}

// Moves every pixel and cell up one text row and clears the new bottom row, together with
// any pixel rows below the last whole text row.
void scrollUp(VideoAdapter& adapter) {
  const int shift = adapter.cellHeight * adapter.width;
  const auto pixelsEnd = adapter.pixels.begin() + adapter.height * adapter.width;
  std::copy(adapter.pixels.begin() + shift, pixelsEnd, adapter.pixels.begin());
  std::fill(adapter.pixels.begin() + (adapter.rows - 1) * shift, pixelsEnd, std::uint8_t{0});
  const auto cellsEnd = adapter.cells.begin() + adapter.rows * adapter.columns;
  std::copy(adapter.cells.begin() + adapter.columns, cellsEnd, adapter.cells.begin());
  std::fill(cellsEnd - adapter.columns, cellsEnd, '\0');
}

void nextRow(VideoAdapter& adapter) {
  if (adapter.cursorRow + 1 < adapter.rows) {
    ++adapter.cursorRow;
  } else {
    screen::keepScrolledRow(*adapter.shownOn, screenImage(adapter));
    scrollUp(adapter);
  }
}

// Past the last column the cursor wraps to the start of the next row at once, as the
// adapter's teletype output does.
void wrapIfPastEnd(VideoAdapter& adapter) {
  if (adapter.cursorColumn < adapter.columns) return;
  adapter.cursorColumn = 0;
  nextRow(adapter);
}

void drawText(VideoAdapter& adapter, std::string_view text) {
  for (const char character : text) {
    switch (character) {
      case '\r':
        adapter.cursorColumn = 0;
        break;
      case '\n':
        nextRow(adapter);
        break;
      case '\t':
        adapter.cursorColumn = (adapter.cursorColumn / kTabWidth + 1) * kTabWidth;
        wrapIfPastEnd(adapter);
        break;
      default:
        drawCell(adapter, character);
        ++adapter.cursorColumn;
        wrapIfPastEnd(adapter);
        break;
    }
  }
}

}  // namespace

void writeConsoleText(VideoAdapter& adapter, std::string_view text) {
  if (inGraphicsMode(adapter)) drawText(adapter, text);
  screen::writeText(*adapter.shownOn, text);
}

void beforeRead(VideoAdapter& adapter, bool enterContinues) {
  screen::expectRead(*adapter.shownOn, enterContinues);
  if (inGraphicsMode(adapter)) screen::present(*adapter.shownOn, screenImage(adapter));
  screen::flush(*adapter.shownOn);
}

void afterRead(VideoAdapter& adapter, std::string_view line) {
  screen::noteTypedLine(*adapter.shownOn);
  if (!inGraphicsMode(adapter) || !screen::echoesInput(*adapter.shownOn)) return;
  drawText(adapter, line);
  drawText(adapter, "\r\n");
}

void finish(VideoAdapter& adapter) {
  if (inGraphicsMode(adapter)) screen::keepTextRows(*adapter.shownOn, screenImage(adapter));
  screen::flush(*adapter.shownOn);
  screen::restoreTerminal(*adapter.shownOn);
}

}  // namespace graphics
