// Reading a line from the terminal for the console. The program reads key by key in its own
// mode, on the main screen and on the graphics screen alike: it edits and echoes the line as the
// terminal would (on the main screen with Left, Right, Home, End and Delete besides, the line
// scrolling sideways on its row), moves the view of a screen larger than the terminal on the
// graphics screen, drops the terminal's late replies to the start-up query and every key no one
// means as text, and draws the screen, or the main screen's question, again when the window
// changes size or the process goes on after a stop. Where the program's mode cannot be set,
// the terminal's own line editing reads the line.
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
