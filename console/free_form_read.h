// Free-form reads: one integer or one real from the keyboard, and the pause that waits for a
// line. Every read starts a fresh input line (emitting the line end that an open output line
// owes), skips blank lines while it looks for a value, and discards the rest of the line.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console_channel.h"
#include "console/input_error.h"

namespace console {

// The scanners return an error number instead of ending the program, so that tests can see
// it; the target keeps its value on a null value (',' or '/') and on an error.
InputError scanInteger(ConsoleChannel& channel, std::int32_t& target);
InputError scanReal(ConsoleChannel& channel, float& target);
InputError scanLine(ConsoleChannel& channel);

// Conversion of one token (no blanks, commas or slashes in it, repeat count removed).
InputError convertIntegerToken(std::string_view token, std::int32_t& value);
InputError convertRealToken(std::string_view token, float& value);

// The first step of every read, on its own for a caller that must see the screen as the user
// will during the wait: emits the line end an open line owes and closes the line. No input is
// taken.
void startRead(ConsoleChannel& channel);

// The reads the program uses: on an error they report it and end the program (status 1).
void readInteger(ConsoleChannel& channel, std::int32_t& target);
void readReal(ConsoleChannel& channel, float& target);
void waitForLine(ConsoleChannel& channel);

}  // namespace console
