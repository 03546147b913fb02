// The glyphs that text on the graphics screen is drawn with: printable ASCII in character
// cells 8 pixels wide and 8, 14 or 16 pixels high, one byte per pixel row, top row first,
// bit 7 the leftmost pixel. The data comes from public-domain console fonts (see fonts/).
#pragma once

#include <cstdint>
#include <span>

namespace graphics {

constexpr int kCellWidth = 8;

// The rows of the character's glyph, or an empty span for a byte without a glyph (control
// characters, bytes from 127 on). Requires: cellHeight is 8, 14 or 16.
std::span<const std::uint8_t> glyphRows(int cellHeight, char character);

// Every glyph of the cell height, from ' ' to '~', cellHeight rows each; empty for another
// height.
std::span<const std::uint8_t> glyphTable(int cellHeight);

}  // namespace graphics
