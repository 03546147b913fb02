// The line the user types while the program reads the terminal key by key (on the graphics
// screen, and for keys typed during the start-up query): each byte applied as the terminal's
// own line discipline applies it in canonical mode, with the editing characters the terminal
// is set to (erase, kill, word erase, end of file), and the bytes that echo it.
#pragma once

#include <array>
#include <climits>
#include <string>

namespace terminal {

// Room for one line: as long as a terminal's canonical line (4095 bytes) and its line end.
constexpr int kEditedLineLength = 4096;

// The terminal's editing characters (stty erase, kill, werase, eof) and its character set.
struct EditingCharacters {
  char erase = '\x7f';
  char kill = '\x15';       // Control-U
  char wordErase = '\x17';  // Control-W
  char endOfFile = '\x04';  // Control-D
  bool utf8 = false;        // erase takes a whole UTF-8 character (stty iutf8)
  bool echo = true;         // typed input is echoed (stty echo); the caller decides
};

struct EditedLine {
  std::array<char, kEditedLineLength> text{};
  int length = 0;
};

enum class Edit {
  kEditing,    // the byte changed the line, or nothing
  kLineEnd,    // Enter (line feed or carriage return): the line is complete
  kPushed,     // end of file after some text: the text so far is delivered without a line end
  kEndOfFile,  // end of file on an empty line
};

// Applies one typed byte to the line and appends its echo to echo: printable bytes and tabs as
// themselves, other control bytes as ^X, erasures as backspaces (blanking what a character
// covered). Only the first echoRoom columns of the line are echoed, so that an echo never
// wraps: a character beyond them is kept but not shown. Erase also takes Backspace and DEL,
// whichever the terminal's erase is; word erase takes the trailing letters, digits and
// underscores with what follows them. A byte that would not fit the line is dropped. Enter
// and end of file echo nothing; the caller decides what they show.
Edit applyByte(EditedLine& line, const EditingCharacters& editing, char byte, std::string& echo,
               int echoRoom = INT_MAX);

// The columns the line's first length bytes cover, from a line that starts at column 1 with
// tab stops every eight columns.
int lineColumns(const EditedLine& line, int length);

// Appends the echo of the whole line, as far as echoRoom columns, for a line shown anew.
void echoLine(const EditedLine& line, std::string& echo, int echoRoom = INT_MAX);

}  // namespace terminal
