// The sixel presentation: a picture as one sixel image, six pixel rows to a band, one colour
// register per palette entry, with runs of a repeated sixel compressed ('!' count).
#pragma once

#include <string>

#include "display/picture.h"
#include "display/screen_image.h"

namespace display {

// Appends the picture of image at scale as a complete sixel image: the device control
// string introducer, the raster attributes (square pixels, the picture's size), the colour
// registers, the bands, and the string terminator. Colour-0 pixels are painted as well, so
// the picture does not depend on the terminal's background.
// Requires: scale was made for image.
void encodeSixel(const ScreenImage& image, const PictureScale& scale, std::string& out);

}  // namespace display
