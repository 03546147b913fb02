// Palette PNGs made in memory: a screen image at its own resolution, in the colours of its
// palette, for --save-screens, which writes it out whole; and any picture of colour indices,
// which the kitty presentation sends.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "display/screen_image.h"

namespace display {

// Encodes width x height colour indices (row-major, top row first) as a palette PNG of the
// given colours into bytes, which it replaces. fast trades a larger file for a quicker
// encoding. Returns false with the PNG library's reason when it cannot be encoded.
// Requires: width > 0, height > 0, 1 to 256 colours, and every index has a colour.
bool encodePalettePng(int width, int height, const std::uint8_t* pixels,
                      std::span<const Rgb> colours, bool fast, std::string& bytes,
                      std::string& reason);

// Encodes image as a palette PNG into bytes, which it replaces (indices past the palette show
// its last colour). Returns false with the PNG library's reason when it cannot be encoded.
// Requires: image.width > 0, image.height > 0.
bool encodePng(const ScreenImage& image, std::string& bytes, std::string& reason);

}  // namespace display
