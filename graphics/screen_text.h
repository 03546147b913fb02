// Console text on the emulated adapter's screen, and the points where the screen meets the
// person in front of it: before a read, after a read and at the end.
#pragma once

#include <string_view>

#include "graphics/video_adapter.h"

namespace graphics {

// The console's one screen-output function. In the text mode the text goes to the screen
// unchanged. In a graphics mode every character is also drawn at the text cursor in a
// character cell that it replaces whole; carriage return, line feed and tab move the cursor,
// a character past the last column wraps, and a line feed on the last row scrolls the whole
// screen up one text row (the row that leaves it is kept for the terminal's main screen).
void writeConsoleText(VideoAdapter& adapter, std::string_view text);

// Before the console waits for a line: pending output is flushed and, in a graphics mode, the
// screen is presented with the terminal cursor at the text cursor. enterContinues: Enter alone
// ends the read (a wait for any line), else it goes on to the next line (a read for a value).
void beforeRead(VideoAdapter& adapter, bool enterContinues);

// After the console has read a line (without its line end): where the keyboard's echo would
// have drawn it, the line and the Enter that ended it are drawn on the graphics screen; the
// terminal's screen notes that its own echo ended a line.
void afterRead(VideoAdapter& adapter, std::string_view line);

// The last step of every way out: the text of a graphics screen still up kept for the main
// screen, output flushed, the terminal restored.
void finish(VideoAdapter& adapter);

}  // namespace graphics
