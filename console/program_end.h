// The dialogue's ends. Each (the closing screen, the graphics stop, a console input error, lost
// output) finishes the screen and restores the terminal, then ends the program through the
// output layer's one end (output/program_end.h), which checks the standard streams.
#pragma once

#include <string_view>

#include "console/console_channel.h"
#include "console/input_error.h"
#include "output/exit_status.h"

namespace console {

// Ends the program with the status (one of output/exit_status.h) after finishing the screen:
// output::endProgram, which makes lost output kStatusOutputLost, with one line on standard
// error naming the stream and the system's reason, and otherwise an unsaved file turn
// kStatusNormal into kStatusUnsaved.
[[noreturn]] void endProgram(ConsoleChannel& channel, int status);

// Ends the program with output::kStatusOutputLost, as endProgram does, once standard output or
// standard error could not be written; returns when both are well.
void endIfOutputLost(ConsoleChannel& channel);

// Emits the line end an open line owes, then the text and a line end on the screen, and ends
// the program with status 0.
[[noreturn]] void stopWithMessage(ConsoleChannel& channel, std::string_view text);

// Reports a console input error on standard error (a line end, "run-time error F6101:
// READ(CON)", a line end, "- " and the message, a line end) and ends with status 1.
// Requires: error is not kNone.
[[noreturn]] void failRead(ConsoleChannel& channel, InputError error);

}  // namespace console
