// The video modes of the emulated adapters as data: each mode's pixel size, colours, palette
// and character cells, which adapter, with which monitor, can show which mode, and the mode
// the program plots in on each. Every adapter has the 80x25 text mode, which has no pixels.
#pragma once

#include <cstdint>
#include <span>

#include "display/screen_image.h"

namespace graphics {

struct ModeGeometry {
  std::int16_t mode = 0;
  int width = 0;  // pixels; 0 in the text mode
  int height = 0;
  int colourCount = 0;
  int columns = 0;  // text cells
  int rows = 0;
  int cellHeight = 0;  // pixels; cells are 8 pixels wide; 0 in the text mode
  std::span<const display::Rgb> palette;
};

// The geometry of a mode number, or nullptr for a number that is no mode of any adapter.
const ModeGeometry* findMode(std::int16_t mode);

// The graphics mode the program plots in on an adapter with this monitor, or 0 when the
// adapter has none (the monochrome display adapter, or any unknown code). Adapter codes are
// compared as whole values.
std::int16_t graphicsModeFor(std::int16_t adapterCode, std::int16_t monitorCode);

// True when the adapter, with this monitor, can show the mode. Adapter codes are compared as
// whole values; an unknown code shows only the text mode.
bool adapterShowsMode(std::int16_t adapterCode, std::int16_t monitorCode, std::int16_t mode);

}  // namespace graphics
