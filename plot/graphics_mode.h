// Entering the graphics mode that the installed adapter offers, at the start of every section
// pass, and leaving it again after the wait that ends the pass; between them, the screen as the
// user sees it during that wait, handed up for keeping.
#pragma once

#include <cstdint>

#include "console/console_channel.h"
#include "display/screen_image.h"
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

// Ends the plot for the wait: the line end that the plot's last line still owes is written, so
// that the screen stands as the user sees it while the program waits. Returns that screen,
// which points into the adapter: valid until the adapter's screen changes.
display::ScreenImage finishPlot(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel);

// Waits for a line, returns to the start-up mode and clears the screen.
void leaveGraphicsMode(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel);

}  // namespace plot
