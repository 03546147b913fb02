// Fuzzes the line editor with whatever a person can type at a terminal. The first two bytes
// choose the row the echo has (its room in columns, and whether it scrolls sideways as the main
// screen's does) and the terminal's editing characters and character set; the rest are the
// keys typed, each applied as the reader applies it, the bytes F8 to FC (never part of UTF-8)
// standing for Left, Right, Home, End and Delete. The echo is played on a model of one
// terminal row, which must then show exactly the characters of the line that fit the window
// the editor says it shows (where what was typed is UTF-8 and the terminal is set for it; else
// the cursor at least), the cursor where the line's cursor is, blanks beyond; a scrolling
// window must hold the cursor; and the line echoed anew on a fresh row (as after a redraw) must
// show the same. The echo writes no control byte but backspace, never goes past the room, and
// the line never holds a line end, Backspace, DEL or any of the terminal's editing characters,
// nor a cursor inside a character.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness_check.h"
#include "terminal/line_editing.h"
#include "terminal/testing/echo_row.h"

namespace {

using terminal::EchoRoom;
using terminal::EchoRow;
using terminal::Edit;
using terminal::EditedLine;
using terminal::EditingCharacters;
using terminal::isUtf8Continuation;
using terminal::Motion;
using terminal::utf8ContinuationsOf;

constexpr int kTabWidth = 8;
// Inputs longer than this only take longer: the editor's cost grows with the square of a
// line's length, and the line's own limit (terminal::kEditedLineLength) has its unit test.
constexpr std::size_t kLongestInput = 1024;
// Lines up to this long are checked after every key typed.
constexpr int kCheckedEveryKey = 64;
// The bytes that stand for the keys that move in the line.
constexpr unsigned char kFirstMotion = 0xF8;
constexpr Motion kMotions[] = {Motion::kLeft, Motion::kRight, Motion::kStart, Motion::kEnd,
                               Motion::kDelete};

bool isControl(char c) { return (c >= 0 && c < ' ') || c == '\x7f'; }

bool motionOf(char c, Motion& motion) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < kFirstMotion || byte >= kFirstMotion + std::size(kMotions)) return false;
  motion = kMotions[byte - kFirstMotion];
  return true;
}

// One character of the line as the terminal shows it: its columns and its cells.
struct Shown {
  int column = 0;
  std::vector<std::string> cells;
};

// Every character of the line in turn: printable bytes as themselves, other control bytes as
// ^X, a tab as the blanks to the next tab stop, continuation bytes with the character before
// them (and nothing where there is none).
std::vector<Shown> characters(const EditedLine& line) {
  std::vector<Shown> shown;
  int column = 0;
  for (int i = 0; i < line.length; ++i) {
    const char c = line.text[static_cast<std::size_t>(i)];
    if (isUtf8Continuation(c)) {
      if (!shown.empty()) shown.back().cells.back().push_back(c);
      continue;
    }
    Shown character{column, {}};
    if (c == '\t') {
      const int width = (column / kTabWidth + 1) * kTabWidth - column;
      character.cells.assign(static_cast<std::size_t>(width), " ");
    } else if (isControl(c)) {
      character.cells = {"^", std::string(1, static_cast<char>(c ^ 0x40))};
    } else {
      character.cells = {std::string(1, c)};
    }
    column += static_cast<int>(character.cells.size());
    shown.push_back(character);
  }
  return shown;
}

// The cells the window from the line's column first shows: the characters from there that fit
// the room whole, up to the first that does not.
std::vector<std::string> expectedCells(const EditedLine& line, int first, int room) {
  std::vector<std::string> cells;
  for (const Shown& character : characters(line)) {
    if (character.column < first) continue;
    const int end = character.column + static_cast<int>(character.cells.size());
    if (end - first > room) break;
    cells.insert(cells.end(), character.cells.begin(), character.cells.end());
  }
  return cells;
}

// The column of the line's cursor: where the characters before it end.
int cursorColumn(const EditedLine& line) {
  EditedLine before = line;
  before.length = line.cursor;
  const std::vector<Shown> shown = characters(before);
  return shown.empty() ? 0 : shown.back().column + static_cast<int>(shown.back().cells.size());
}

void requireLineHoldsNoEditing(const EditedLine& line, const EditingCharacters& editing) {
  fuzz::require(line.length <= terminal::kEditedLineLength - 1,
                "the line leaves room for its line end");
  fuzz::require(line.cursor >= 0 && line.cursor <= line.length, "the cursor is in the line");
  fuzz::require(line.cursor == 0 || line.cursor == line.length ||
                    !isUtf8Continuation(line.text[static_cast<std::size_t>(line.cursor)]),
                "the cursor stands at a character's start");
  for (int i = 0; i < line.length; ++i) {
    const char c = line.text[static_cast<std::size_t>(i)];
    const bool editingCharacter = (editing.erase != '\0' && c == editing.erase) ||
                                  (editing.kill != '\0' && c == editing.kill) ||
                                  (editing.wordErase != '\0' && c == editing.wordErase) ||
                                  (editing.endOfFile != '\0' && c == editing.endOfFile);
    fuzz::require(c != '\n' && c != '\r' && c != '\b' && c != '\x7f' && !editingCharacter,
                  "the line holds no line end, erasure or editing character");
  }
}

// The row shows the line's characters that fit the window, the cursor where the line's is,
// blanks beyond. Unless strict, only the cursor is compared: without UTF-8 erase takes one
// byte of a character whose rest stays drawn, and what a terminal draws of bytes that are no
// UTF-8 is its own affair.
void requireRowShowsLine(const EchoRow& row, const EditedLine& line, bool strict, EchoRoom room) {
  const int first = line.shown.firstColumn;
  const std::vector<std::string> expected = expectedCells(line, first, room.columns);
  const int column = cursorColumn(line) - first;
  if (room.scrolls) {
    fuzz::require(column >= 0 && column <= room.columns, "a scrolling window holds the cursor");
    fuzz::require(row.cursor == column, "the cursor stands where the line's cursor is");
  } else {
    fuzz::require(first == 0, "a window that does not scroll shows the line's start");
    fuzz::require(row.cursor == std::min(column, static_cast<int>(expected.size())),
                  "the cursor stands where the line's cursor is, or after what the row shows");
  }
  fuzz::require(!row.otherControl, "an echo writes no control byte but backspace");
  fuzz::require(row.furthest <= room.columns, "an echo never goes past its room");
  if (!strict) return;
  fuzz::require(!row.strayContinuation, "a continuation byte goes on a character that takes it");
  for (std::size_t i = 0; i < row.cells.size(); ++i) {
    const std::string& shown = row.cells[i];
    if (i < expected.size()) {
      fuzz::require(shown == expected[i], "the row shows the line's characters");
    } else {
      fuzz::require(shown == " ", "the row is blank after the line");
    }
  }
}

// The line echoed anew on a fresh row, as after a redraw, shows the same as its typing did.
void requireRedrawShowsTheSame(const EditedLine& line, const EditingCharacters& editing,
                               bool strict, EchoRoom room, const EchoRow& typedRow) {
  requireLineHoldsNoEditing(line, editing);
  requireRowShowsLine(typedRow, line, strict, room);
  EditedLine again = line;
  std::string echo;
  terminal::echoLine(again, echo, room);
  EchoRow redrawn;
  terminal::playEcho(redrawn, echo);
  fuzz::require(redrawn.cursor == typedRow.cursor, "a line echoed anew ends where its typing did");
  requireRowShowsLine(redrawn, again, strict, room);
}

// Whether the bytes are UTF-8 by its structure: each lead byte followed by exactly the
// continuation bytes it takes, no continuation byte elsewhere. The keys that move in the line
// are no bytes of it.
bool isUtf8(std::string_view keys) {
  int due = 0;
  for (const char c : keys) {
    Motion motion = Motion::kLeft;
    if (motionOf(c, motion)) {
      if (due != 0) return false;
      continue;
    }
    if (isUtf8Continuation(c)) {
      if (due == 0) return false;
      --due;
    } else {
      if (due != 0 || static_cast<unsigned char>(c) >= 0xF8u ||
          (static_cast<unsigned char>(c) >= 0x80u && utf8ContinuationsOf(c) == 0)) {
        return false;
      }
      due = utf8ContinuationsOf(c);
    }
  }
  return due == 0;
}

// Header bits: the terminal's editing characters (NUL: none), as stty sets them.
constexpr char kErases[] = {'\x7f', '\b', '#', '\0'};
constexpr char kKills[] = {'\x15', '@', '\x18', '\0'};
constexpr char kWordErases[] = {'\x17', '\0', '\x17', '%'};
constexpr char kEndsOfFile[] = {'\x04', '\0'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // Bit 7 of the first byte: the window scrolls; the rest: its columns (127: no limit).
  const int columns = (data[0] & 0x7Fu) == 0x7Fu ? INT_MAX : data[0] & 0x7F;
  const EchoRoom room{columns, (data[0] & 0x80u) != 0};
  const unsigned flags = data[1];
  EditingCharacters editing;
  editing.erase = kErases[flags & 3u];
  editing.kill = kKills[(flags >> 2) & 3u];
  editing.wordErase = kWordErases[(flags >> 4) & 3u];
  editing.utf8 = (flags & 0x40u) != 0;
  editing.endOfFile = kEndsOfFile[(flags >> 7) & 1u];
  const std::string_view typed(reinterpret_cast<const char*>(data) + 2,
                               std::min(size - 2, kLongestInput));
  const bool strict = editing.utf8 && isUtf8(typed);

  static EditedLine line;
  terminal::startLine(line);
  EchoRow row;
  std::string echo;
  for (const char key : typed) {
    echo.clear();
    Motion motion = Motion::kLeft;
    if (motionOf(key, motion)) {
      terminal::applyMotion(line, motion, echo, room);
      terminal::playEcho(row, echo);
    } else {
      const Edit edit = terminal::applyByte(line, editing, key, echo, room);
      terminal::playEcho(row, echo);
      if (edit != Edit::kEditing) {
        fuzz::require(echo.empty(), "Enter and end of file echo nothing themselves");
        fuzz::require(edit != Edit::kEndOfFile || line.length == 0,
                      "end of file ends only an empty line");
        requireRedrawShowsTheSame(line, editing, strict, room, row);
        terminal::startLine(line);  // the line is handed over; the next starts on a row of its own
        row = EchoRow{};
        continue;
      }
    }
    // Each step is checked while the line is short; a long one at its end, which keeps a long
    // input's run short.
    if (line.length <= kCheckedEveryKey) {
      requireLineHoldsNoEditing(line, editing);
      requireRowShowsLine(row, line, strict, room);
    }
  }
  requireRedrawShowsTheSame(line, editing, strict, room, row);
  return 0;
}
