// The bitmap fonts that a shrunk picture's text is drawn again with, so that every character
// is a whole glyph at the size shown rather than a shrunk one: printable ASCII in cells from
// 5x7 to 7x14 pixels. The data comes from public-domain bitmap fonts, a few glyphs drawn for
// ZEPHRA (see fonts/).
#pragma once

#include <cstdint>
#include <span>

namespace display {

// A font of width x height cells, its glyphs one byte per pixel row, top row first, bit 7 the
// leftmost pixel. The last column is the space between characters, which only a few wide
// glyphs ('#', '$', '%' in some sizes) reach into.
struct PictureFont {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> glyphs;  // kGlyphCount glyphs of height rows, ' ' first
};

// Every font, smallest first: by height, then width.
std::span<const PictureFont> pictureFonts();

// The largest font (the tallest, then the widest) for text cells of at least cellWidth x
// cellHeight whole pixels: its glyphs without their spacing column no wider than cellWidth,
// its cells no taller than cellHeight. nullptr when none fits.
const PictureFont* fitPictureFont(int cellWidth, int cellHeight);

// The rows of the character's glyph; empty for a byte outside ' ' to '~'.
std::span<const std::uint8_t> pictureGlyph(const PictureFont& font, char character);

}  // namespace display
