// Putting the terminal back as it was found: on every way out, before a stop of job control,
// and from a signal handler. What a handler needs is kept, prepared, in one module-level
// record: the terminal's descriptors, its input mode as found, the restore bytes, the text an
// end leaves on the main screen, whether the graphics screen is up and whether the terminal is
// held (something a restore must undo was written or set since the terminal was last given
// back).
#pragma once

#include <termios.h>

#include <string_view>

#include "terminal/terminfo.h"

namespace terminal {

// Records the terminal: the output descriptor, the input mode of modeFd as it is now (when
// modeFd >= 0 is a terminal), and the restore bytes made of the terminal's controls, with
// pictureDelete (what removes the pictures a presentation leaves on the graphics screen) before
// the graphics screen is left. The terminal counts as held from now on.
void armRestore(int outputFd, int modeFd, const TerminalControls& controls,
                std::string_view pictureDelete);

// Tells the restore whether the graphics screen is up (it then returns to the main screen).
void noteGraphicsScreen(bool shown);

// Tells the restore whether the cursor on the main screen stands after text on its line (a
// line being typed, a question without its line end): a signal that ends the process ends that
// line first, so that what the shell writes next (Terminated, Hangup) has a line of its own.
void noteOpenLine(bool open);

// Room for the text an end from a signal leaves on the main screen.
constexpr int kEndingTextBytes = 32768;

// The text a signal that ends the process writes on the main screen after leaving the graphics
// screen (its text rows, the messages held while it was up), prepared while no handler can
// read it; a longer text keeps its last whole lines.
void prepareEndingText(std::string_view text);

// Whether the terminal is held; false after a restore from a stop signal, until takeTerminal.
bool terminalHeld();

// The terminal is held again after a stop: its input mode is read anew as found (the user may
// have changed it meanwhile) unless the terminal was never given back.
void takeTerminal();

// The input mode as found; false when there is none (input is no terminal).
bool foundInputMode(termios& mode);

// Puts the terminal's input mode back as found (TCSANOW: typed input is kept), the last step
// of a restore: the terminal is given back and a signal after it has nothing to undo.
void restoreInputMode();

// The restore a signal handler makes, async-signal-safe: when the terminal is held, output
// stopped by Control-S is resumed, the restore bytes are written with each write bounded by a
// short wait (a terminal that reads nothing cannot hold the process), then, for a signal that
// ends the process (ending) while the graphics screen is up, the ending text, or on the main
// screen the end of a line left open; the input mode is put back, and the terminal counts as
// given back.
void restoreFromSignal(bool ending);

}  // namespace terminal
