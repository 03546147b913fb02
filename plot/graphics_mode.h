// Entering the graphics mode that the installed adapter offers, at the start of every section
// pass, and leaving it again after the wait that ends the pass.
#pragma once

#include <cstdint>

#include "console/console_channel.h"
#include "graphics/video_adapter.h"

namespace plot {

// The extents in pixels onto which world coordinate 1000 is mapped: both are the active
// mode's pixel height minus one, so that x and y share one scale.
struct PlotFrame {
  std::int16_t maxX = 0;
  std::int16_t maxY = 0;
};

// Sets the adapter's graphics mode and the frame. When there is none, or it cannot be set,
// the program stops with "ERROR:  CANNOT SET GRAPHICS MODE" and status 0.
void enterGraphicsMode(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel,
                       PlotFrame& frame);

// Waits for a line (the screen is kept as a snapshot first, when asked for), returns to the
// start-up mode and clears the screen.
void leaveGraphicsMode(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel);

}  // namespace plot
