// The ECMA-48 control sequences the presentations write into their own bytes, whatever the
// terminal's type: the cursor put on a cell, and the screen erased below it.
#pragma once

#include <string>
#include <string_view>

namespace display {

// Erases from the cursor to the end of the screen.
constexpr std::string_view kEraseBelow = "\x1b[J";

// Appends the cursor move to a 1-based row and column (CSI row;column H).
void appendCursorPosition(int row, int column, std::string& out);

}  // namespace display
