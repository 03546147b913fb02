// The introductory page: the program's title page and its pause, shown at the start of the
// run and once more as the closing screen.
#pragma once

#include "console/console_channel.h"

namespace driver {

// Writes the sixteen lines of the page under whatever is on the screen, waits for a line and
// clears the screen.
void showIntroduction(console::ConsoleChannel& channel);

}  // namespace driver
