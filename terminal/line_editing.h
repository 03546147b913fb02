// The line the user types while the program reads the terminal key by key: each byte applied
// as the terminal's own line discipline applies it in canonical mode, with the editing
// characters the terminal is set to (erase, kill, word erase, end of file), the keys that move
// in the line (Left, Right, Home, End) and Delete, and the bytes that echo it on the row where
// it is typed.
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

// Where the line is echoed: the columns of its row from where it starts. A window that scrolls
// (the main screen's) shows the part of a longer line around the cursor, moving sideways as
// the cursor goes; one that does not (a row of the graphics screen) shows the line's start, and
// what does not fit is kept but not shown.
struct EchoRoom {
  int columns = INT_MAX;
  bool scrolls = false;
};

// What the row shows of the line, as the echo left it; in columns, a character shown only
// when it fits whole.
struct ShownLine {
  int firstColumn = 0;  // the line's column at the window's start: 0 unless it scrolled
  int width = 0;        // the columns drawn from the window's start
  int cursor = 0;       // the terminal cursor's column from the window's start
};

struct EditedLine {
  std::array<char, kEditedLineLength> text{};
  int length = 0;
  int cursor = 0;  // where typing goes: a byte offset at the start of a character, or length
  ShownLine shown;
};

enum class Edit {
  kEditing,    // the byte changed the line, or nothing
  kLineEnd,    // Enter (line feed or carriage return): the line is complete
  kPushed,     // end of file after some text: the text so far is delivered without a line end
  kEndOfFile,  // end of file on an empty line
};

// The keys that move in the line, and Delete, which takes the character under the cursor.
enum class Motion { kLeft, kRight, kStart, kEnd, kDelete };

// Applies one typed byte to the line and appends its echo: printable bytes as themselves, a tab
// as blanks to the next tab stop, other control bytes as ^X, each inserted at the cursor; erase
// takes the character before the cursor (Backspace and DEL too, whichever the terminal's erase
// is), kill everything before it, word erase the letters, digits and underscores before it
// with what follows them. The echo writes only printable bytes, blanks and backspaces and
// stays inside the room, so that it never wraps. A byte that would not fit the line is
// dropped. Enter and end of file echo nothing; the caller decides what they show.
Edit applyByte(EditedLine& line, const EditingCharacters& editing, char byte, std::string& echo,
               EchoRoom room = {});

// Moves the cursor a character (a UTF-8 character with its continuation bytes) left or right,
// to the start or the end, or deletes the character under it; appends the echo.
void applyMotion(EditedLine& line, Motion motion, std::string& echo, EchoRoom room = {});

// The columns the line's first length bytes cover, from a line that starts at column 1 with
// tab stops every eight columns.
int lineColumns(const EditedLine& line, int length);

// Appends the echo of the whole line on a fresh row, the terminal cursor at the row's start,
// for a line shown anew.
void echoLine(EditedLine& line, std::string& echo, EchoRoom room = {});

// Appends what draws the line again on the row it is shown on, the terminal cursor at the
// row's start (a carriage return): what the row showed beyond the new room is not touched.
void echoLineAgain(EditedLine& line, std::string& echo, EchoRoom room = {});

// Empties the line for the next, which starts on a row of its own.
void startLine(EditedLine& line);

}  // namespace terminal
