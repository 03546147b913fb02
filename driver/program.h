// The program's start: the command line, then either the export verb or the binding of the
// screen and the keyboard to the session and the dialogue.
#pragma once

namespace driver {

// Runs the program on the real standard streams. "zephra export ..." runs the export verb and
// returns its status. Otherwise returns only for --help, --version and a wrong command line
// (status 0, 0 and 2); every other way ends the process from inside.
int runProgram(int argc, const char* const* argv);

}  // namespace driver
