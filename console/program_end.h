// The one way the program ends. Every end (the closing screen, the graphics stop, a console
// input error) comes here, so that the screen is finished and the terminal restored first.
#pragma once

#include <string_view>

#include "console/console_channel.h"
#include "console/input_error.h"

namespace console {

// Ends the program with the status after finishing the screen.
[[noreturn]] void endProgram(ConsoleChannel& channel, int status);

// Emits the line end an open line owes, then the text and a line end on the screen, and ends
// the program with status 0.
[[noreturn]] void stopWithMessage(ConsoleChannel& channel, std::string_view text);

// Reports a console input error on the error stream (a line end, "run-time error F6101:
// READ(CON)", a line end, "- " and the message, a line end) and ends with status 1.
// Requires: error is not kNone.
[[noreturn]] void failRead(ConsoleChannel& channel, InputError error);

// Ends the process. The program links the real exit; a harness that runs whole dialogues in
// one process links its own, which must not return either.
[[noreturn]] void exitProcess(int status);

}  // namespace console
