// Reading a line from the terminal for the console. On the main screen the terminal's own line
// editing reads it. On the graphics screen, and while keys taken in the program's own mode are
// waiting (typed during the start-up query or after a line the graphics screen read), the
// program reads key by key: it edits and echoes the line as the terminal would, moves the view
// of a screen larger than the terminal, drops the terminal's late replies to the start-up
// query, and draws the screen again when the window changes size or the process goes on after
// a stop.
#pragma once

#include <cstddef>
#include <span>

#include "screen/screen.h"

namespace screen {

// Reads the terminal into buffer, as read(2) would: returns the number of bytes (at most one
// line, with its line feed unless end of file ended it), 0 at the end of the input, -1 with
// errno set when the terminal refuses the read.
// Requires: the screen is open on a terminal whose input it reads (input.fd >= 0), and
// buffer has room for a whole line (terminal::kEditedLineLength bytes).
std::ptrdiff_t readTerminal(Screen& screen, std::span<char> buffer);

}  // namespace screen
