// Putting the terminal back as it was found, also when Control-C (SIGINT), SIGTERM or SIGHUP
// ends the process. What the signal handler needs is kept, prepared, in one module-level
// record: the terminal's descriptors, its input mode as found and the restore bytes.
#pragma once

namespace display {

// Records the terminal: output descriptor, the input mode of modeFd as it is now (when
// modeFd >= 0 is a terminal), and the restore bytes for the kitty presentation or not.
void armRestore(int outputFd, int modeFd, bool kitty);

// Installs the restore on SIGINT, SIGTERM and SIGHUP: the handler writes the restore bytes,
// puts the input mode back, resets the signal to its default action and raises it again, so
// that the process still dies of the signal. A signal ignored at start stays ignored.
void installRestoreHandlers();

// Tells the handler whether the graphics screen is up (it then returns to the main screen).
void noteGraphicsScreen(bool shown);

// Puts the terminal's input mode back as armRestore found it (TCSANOW: typed input is kept).
void restoreInputMode();

}  // namespace display
