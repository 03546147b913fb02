// Output records: each write builds one record whose column 1 is the never-shown control
// column, then shows it. A record's line end is emitted only when the next record or the next
// read starts, so the last line written always stays open.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/console_channel.h"
#include "console/line_layout.h"

namespace console {

// The control blank, then the text unchanged (tabs and leading blanks included).
// Requires: text of 1 to 131 characters.
void writeTextLine(ConsoleChannel& channel, std::string_view text);

// A record holding only the control blank: a line break and nothing else.
void writeEmptyLine(ConsoleChannel& channel);

// The value right-aligned in 11 characters.
void writeIntegerLine(ConsoleChannel& channel, std::int32_t value);

// One record built from the layout, whose first column is the control column; a skip that
// nothing follows is dropped.
// Requires: exactly one value of the field's kind for every field, in order.
void writeLayoutLine(ConsoleChannel& channel, LineLayout layout,
                     std::span<const LayoutValue> values);

// The steps the writes are made of. A record starts empty at column 1 with no pending skip;
// text put into it first turns the pending skip into blanks; nothing is written past column
// kRecordLength.
void startRecord(ConsoleChannel& channel);
// Requires: columns >= 0.
void addSkip(ConsoleChannel& channel, int columns);
void putText(ConsoleChannel& channel, std::string_view text);
// Requires: count >= 0.
void putBlanks(ConsoleChannel& channel, int count);

// Emits the line end an open line owes, then columns 2 to the last written column of the
// record, with no line end; the line is then open. A pending skip is dropped. Output found
// lost ends the program (endIfOutputLost), as after every write below.
void showRecord(ConsoleChannel& channel);

// Emits the line end an open line owes and closes the line: the start of every read and of
// the stop message.
void closeOpenLine(ConsoleChannel& channel);

}  // namespace console
