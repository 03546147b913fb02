// Drawing on the emulated adapter's screen in view coordinates (physical coordinates minus
// the view origin), in the drawing colour. Nothing outside the framebuffer is ever written,
// drawing never moves the text cursor, and in the text mode drawing does nothing.
#pragma once

#include <cstdint>

#include "graphics/video_adapter.h"

namespace graphics {

// Returns the previous origin.
Point setViewOrigin(VideoAdapter& adapter, std::int16_t x, std::int16_t y);

// Returns the previous current position.
Point moveTo(VideoAdapter& adapter, std::int16_t x, std::int16_t y);

// Every pixel of the line from the current position to (x, y), both ends included, clipped to
// the screen; (x, y) becomes the current position.
void lineTo(VideoAdapter& adapter, std::int16_t x, std::int16_t y);

// A point outside the screen is ignored.
void setPixel(VideoAdapter& adapter, std::int16_t x, std::int16_t y);

// Control kBorderOnly draws a one-pixel outline of the rectangle with the two opposite corners,
// kFillInterior every pixel of it (outline included); any other control draws nothing. The
// current position is not changed.
constexpr int kBorderOnly = 2;
constexpr int kFillInterior = 3;
void drawRectangle(VideoAdapter& adapter, int control, std::int16_t x1, std::int16_t y1,
                   std::int16_t x2, std::int16_t y2);

}  // namespace graphics
