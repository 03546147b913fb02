// The text of a screen as plain lines: what stays of a graphics screen in the terminal's
// scrollback once it is left.
#pragma once

#include <string>

#include "display/screen_image.h"

namespace display {

// Appends the image's text rows as lines ended by carriage return and line feed: from the top
// row to the last that holds a character, each without its trailing blanks, with a blank for
// every cell that holds no printable character. Nothing when the image has no text cells.
void appendTextRows(const ScreenImage& image, std::string& out);

// Appends one text row (0-based) as a line in the same way, a row of blanks as an empty line.
// Nothing for a row the image does not have.
void appendTextRow(const ScreenImage& image, int row, std::string& out);

}  // namespace display
