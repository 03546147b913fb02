// One screen as the adapter hands it down to be shown, and the presentations that can show
// it. The picture back-ends (sixel, kitty, text cells, braille, PNG) take only this.
#pragma once

#include <cstdint>
#include <span>

namespace display {

// How a screen image is shown. kAuto is resolved once, when the terminal is opened
// (screen::openTerminal).
enum class Presentation { kAuto, kNone, kText, kSixel, kKitty };

// The characters that have glyphs: printable ASCII, ' ' to '~'.
constexpr int kFirstGlyph = 0x20;
constexpr int kLastGlyph = 0x7e;
constexpr int kGlyphCount = kLastGlyph - kFirstGlyph + 1;

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

// One screen as the adapter hands it down. Pixels are colour indices into the palette,
// row-major, top row first. cells holds the character standing in each text cell, row-major,
// with '\0' for a cell that holds no character. glyphs are the rows the cells' characters
// were drawn with: cellHeight bytes for each character from ' ' to '~', bit 7 the leftmost of
// the cell's pixels (cellWidth at most 8); empty when unknown. The cursor is the emulated text
// cursor.
struct ScreenImage {
  int width = 0;
  int height = 0;
  const std::uint8_t* pixels = nullptr;
  std::span<const Rgb> palette;
  int columns = 0;
  int rows = 0;
  int cellWidth = 8;
  int cellHeight = 8;
  const char* cells = nullptr;
  std::span<const std::uint8_t> glyphs;
  int cursorColumn = 0;  // 0-based
  int cursorRow = 0;     // 0-based
};

}  // namespace display
