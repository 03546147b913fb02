// A screen image as a PNG: a palette image at the screen's own resolution, in the colours of
// its palette, made in memory for --save-screens, which writes it out whole.
#pragma once

#include <string>

#include "display/screen_image.h"

namespace display {

// Encodes image as a palette PNG into bytes, which it replaces (indices past the palette show
// its last colour). Returns false with the PNG library's reason when it cannot be encoded.
// Requires: image.width > 0, image.height > 0.
bool encodePng(const ScreenImage& image, std::string& bytes, std::string& reason);

}  // namespace display
