#include "display/picture_font.h"

#include <array>
#include <cstddef>

#include "display/screen_image.h"

namespace display {
namespace {

template <int kHeight>
using Glyphs = std::array<std::uint8_t, static_cast<std::size_t>(kGlyphCount* kHeight)>;

constexpr Glyphs<7> kGlyphs5x7{
#include "display/fonts/glyphs_5x7.inc"
};
constexpr Glyphs<8> kGlyphs5x8{
#include "display/fonts/glyphs_5x8.inc"
};
constexpr Glyphs<9> kGlyphs6x9{
#include "display/fonts/glyphs_6x9.inc"
};
constexpr Glyphs<12> kGlyphs6x12{
#include "display/fonts/glyphs_6x12.inc"
};
constexpr Glyphs<14> kGlyphs7x14{
#include "display/fonts/glyphs_7x14.inc"
};

constexpr std::array<PictureFont, 5> kFonts{{
    {5, 7, kGlyphs5x7},
    {5, 8, kGlyphs5x8},
    {6, 9, kGlyphs6x9},
    {6, 12, kGlyphs6x12},
    {7, 14, kGlyphs7x14},
}};

}  // namespace

std::span<const PictureFont> pictureFonts() { return kFonts; }

const PictureFont* fitPictureFont(int cellWidth, int cellHeight) {
  const PictureFont* fit = nullptr;
  for (const PictureFont& font : kFonts) {
    if (font.width - 1 <= cellWidth && font.height <= cellHeight) fit = &font;
  }
  return fit;
}

std::span<const std::uint8_t> pictureGlyph(const PictureFont& font, char character) {
  const int code = static_cast<unsigned char>(character);
  if (code < kFirstGlyph || code > kLastGlyph) return {};
  return font.glyphs.subspan(static_cast<std::size_t>((code - kFirstGlyph) * font.height),
                             static_cast<std::size_t>(font.height));
}

}  // namespace display
