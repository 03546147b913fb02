// Pixels of one text cell as a braille pattern, the text presentation's picture of a cell
// that holds no character. The cell is split into a grid of 2 x 4 dots; a dot is lit when any
// pixel of its block is lit (colour index not 0).
#pragma once

#include <cstdint>
#include <string>

#include "display/screen_image.h"

namespace display {

// The dot bits of the cell at (column, row), in braille order: bit 0 to bit 2 the left dots
// of rows 1 to 3, bit 3 to bit 5 the right dots of rows 1 to 3, bit 6 and bit 7 the left and
// right dots of row 4. Parts of the cell outside the image are dark.
// Requires: image.pixels holds image.width x image.height pixels.
std::uint8_t brailleDots(const ScreenImage& image, int column, int row);

// Appends the cell for dots: in UTF-8 the braille pattern U+2800 + dots, a blank for no dots;
// without UTF-8 an ASCII shade by the count of lit dots (' ', '.', ':', '#').
void appendDots(std::uint8_t dots, bool utf8, std::string& out);

}  // namespace display
