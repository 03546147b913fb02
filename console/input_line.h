// Getting one input line from the channel's source. A line ends at a line feed, and a carriage
// return just before the line feed belongs to the line end; a last line without a line feed is
// still a line. Bytes after the line stay read ahead in the source for the next line.
#pragma once

#include "console/console_channel.h"
#include "console/input_error.h"

namespace console {

// Fills line with the next line, without its line end, and puts its read position at the
// start. Errors: kEndOfFile when the source yields no byte at all or the line's last
// character is Control-Z (code 26); kBufferOverflow for a line of more than kInputLineLength
// characters (reading stops there); kReadRefused when the system refuses the read.
InputError readInputLine(InputSource& source, InputLine& line);

}  // namespace console
