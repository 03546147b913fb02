// The one way the program ends. Every end (the closing screen, the graphics stop, a console
// input error, a wrong command line, lost output) comes here, so that the screen is finished,
// the terminal restored and the standard streams checked first.
#pragma once

#include <string_view>

#include "console/console_channel.h"
#include "console/input_error.h"

namespace console {

// The program's exit statuses. A signal ends the process by that signal instead.
constexpr int kStatusNormal = 0;      // the normal end and the graphics stop
constexpr int kStatusInputError = 1;  // a console input error
constexpr int kStatusUsage = 2;       // a wrong command line or an unusable save folder
constexpr int kStatusOutputLost = 3;  // standard output or standard error could not be written
constexpr int kStatusUnsaved = 4;     // files the run was asked to save could not be written

// Ends the program with the status after finishing the screen and checking the flush and close
// of standard output and standard error. Lost output makes the status kStatusOutputLost, with
// one line on standard error naming the stream and the system's reason; otherwise an unsaved
// file makes kStatusNormal kStatusUnsaved.
[[noreturn]] void endProgram(ConsoleChannel& channel, int status);

// Ends the program with kStatusOutputLost, as endProgram does, once standard output or
// standard error could not be written; returns when both are well.
void endIfOutputLost(ConsoleChannel& channel);

// Emits the line end an open line owes, then the text and a line end on the screen, and ends
// the program with status 0.
[[noreturn]] void stopWithMessage(ConsoleChannel& channel, std::string_view text);

// Reports a console input error on standard error (a line end, "run-time error F6101:
// READ(CON)", a line end, "- " and the message, a line end) and ends with status 1.
// Requires: error is not kNone.
[[noreturn]] void failRead(ConsoleChannel& channel, InputError error);

// Ends the process. The program links the real exit; a harness that runs whole dialogues in
// one process links its own, which must not return either.
[[noreturn]] void exitProcess(int status);

}  // namespace console
