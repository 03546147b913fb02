// Video configuration and mode changes of the emulated adapter.
#pragma once

#include <cstdint>

#include "graphics/video_adapter.h"

namespace graphics {

// Fills config with the adapter and monitor codes and the active mode's size.
void getVideoConfig(const VideoAdapter& adapter, VideoConfig& config);

// Sets a mode (6, 8, 15, 16, 17, 64, kTextMode, or kStartupMode). Returns 0, changing nothing,
// for a mode this adapter cannot show, else the new mode's number of text rows. After a change
// (setting the active mode again counts as one) the screen is cleared, the view origin and the
// current position are the top-left corner, the drawing colour is the mode's highest colour
// index and the text cursor is home. The screen is switched to its graphics screen when a
// graphics mode follows the text mode, and back when the text mode follows a graphics mode,
// with the graphics screen's text rows kept for the main screen.
// Requires: the adapter is bound to a screen.
std::int16_t setVideoMode(VideoAdapter& adapter, std::int16_t mode);

// Area 0 clears the whole screen (and the text cells) and puts the text cursor home; in the
// text mode it clears the terminal's text screen. Other areas do nothing.
void clearScreen(VideoAdapter& adapter, int area);

}  // namespace graphics
