// The sixel presentation: a picture as one sixel image, six pixel rows to a band, one colour
// register per colour of the picture, with runs of a repeated sixel compressed ('!' count).
#pragma once

#include <string>

#include "display/picture.h"

namespace display {

// Appends the picture as a complete sixel image: the device control string introducer, the
// raster attributes (square pixels, the picture's size), the colour registers, the bands, and
// the string terminator. Colour-0 pixels are painted as well, so the picture does not depend
// on the terminal's background.
// Requires: picture.width <= kMaxPictureWidth.
void encodeSixel(const Picture& picture, std::string& out);

}  // namespace display
