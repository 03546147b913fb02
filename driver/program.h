// The program's start: the command line, the binding of the screen and the keyboard to the
// session, and then either a verb (export, describe, ribs, foam) or the dialogue.
#pragma once

namespace driver {

// Runs the program on the real standard streams and ends the process through the program's
// end: "zephra export ..." with the verb's status; --help and --version with status 0, a
// wrong command line or an unusable save folder with 2, the dialogue as it ends.
[[noreturn]] void runProgram(int argc, const char* const* argv);

}  // namespace driver
