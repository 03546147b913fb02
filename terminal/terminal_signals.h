// The signals that bear on the terminal. Each one whose default action ends the process
// restores the terminal and then ends it by that same signal. The stop signals of job control
// (Control-Z, and a background read or mode change) restore it and stop; when the process
// goes on, the program takes the terminal again and redraws. A window size change redraws the
// graphics screen. Handlers do no more than the restore and setting flags; the input's waits
// take the flags, and so that a wait cannot miss one, the continue and window signals are held
// blocked everywhere else and let through only by the waits.
#pragma once

#include <csignal>

namespace terminal {

// Installs every handler once, for a process whose terminal is armed for restoring
// (armRestore), and blocks the continue and window signals. A stop or ending signal ignored
// at start stays ignored. waitMask becomes the signal mask for a wait (ppoll): the mask as it
// now is with the continue and window signals let through.
void installTerminalSignals(sigset_t& waitMask);

// What happened since the last call.
struct SignalEvents {
  bool continued = false;  // the process went on after a stop: what was on the terminal is gone
  bool resized = false;    // the terminal's size changed
};

// The stop signals the module handles (SIGTSTP, SIGTTIN, SIGTTOU), for holding them off for
// the length of a read that must find the terminal in the mode the program set.
sigset_t stopSignals();

// Lets a continue or window signal that is waiting be handled, then takes and clears the flags.
// Nothing happened when the handlers are not installed.
SignalEvents takeSignalEvents();

}  // namespace terminal
