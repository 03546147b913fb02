// A screen image as a PNG file: a palette image at the screen's own resolution, in the
// colours of its palette, for --save-screens.
#pragma once

#include <array>

#include "display/screen_image.h"

namespace display {

// Room for the reason a write failed.
constexpr int kReasonLength = 256;

// Writes image to path as a palette PNG (indices past the palette show its last colour).
// Returns false with a one-line reason (the system's error text or the PNG library's
// message) when the file cannot be written; a file partly written is left for the caller.
// Requires: image.width > 0, image.height > 0.
bool writePng(const ScreenImage& image, const char* path, std::array<char, kReasonLength>& reason);

}  // namespace display
