#include "graphics/glyphs.h"

#include <array>
#include <cstddef>

#include "display/screen_image.h"

namespace graphics {
namespace {

// The characters that have glyphs are those a screen image's glyphs are handed down for.
using display::kFirstGlyph;
using display::kGlyphCount;
using display::kLastGlyph;

constexpr std::array<std::uint8_t, kGlyphCount * 8> kGlyphs8{
#include "graphics/fonts/glyphs_8x8.inc"
};
constexpr std::array<std::uint8_t, kGlyphCount * 14> kGlyphs14{
#include "graphics/fonts/glyphs_8x14.inc"
};
constexpr std::array<std::uint8_t, kGlyphCount * 16> kGlyphs16{
#include "graphics/fonts/glyphs_8x16.inc"
};

}  // namespace

std::span<const std::uint8_t> glyphTable(int cellHeight) {
  switch (cellHeight) {
    case 8:
      return kGlyphs8;
    case 14:
      return kGlyphs14;
    case 16:
      return kGlyphs16;
    default:
      return {};
  }
}

std::span<const std::uint8_t> glyphRows(int cellHeight, char character) {
  const int code = static_cast<unsigned char>(character);
  const std::span<const std::uint8_t> font = glyphTable(cellHeight);
  if (code < kFirstGlyph || code > kLastGlyph || font.empty()) return {};
  const auto first = static_cast<std::size_t>((code - kFirstGlyph) * cellHeight);
  return font.subspan(first, static_cast<std::size_t>(cellHeight));
}

}  // namespace graphics
