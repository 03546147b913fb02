// Fuzzes the line editor with whatever a person can type at a terminal. The first two bytes
// choose the room the echo has (the columns from the cursor to the graphics screen's edge) and
// the terminal's editing characters and character set; the rest are the bytes typed, each
// applied as the reader applies it. The echo is played on a model of one terminal row, which
// must then show exactly the characters of the line that fit the room (where what was typed is
// UTF-8 and the terminal is set for it; else the cursor at least), the cursor just after them
// and blanks beyond, and the line echoed anew on a fresh row (as after a redraw) must show
// the same. The echo writes no control byte but backspace and tab, never goes past the room,
// and the line never holds a line end, Backspace, DEL or any of the terminal's editing
// characters.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness_check.h"
#include "terminal/line_editing.h"

namespace {

using terminal::Edit;
using terminal::EditedLine;
using terminal::EditingCharacters;

constexpr int kTabWidth = 8;
// Inputs longer than this only take longer: the editor's cost grows with the square of a
// line's length, and the line's own limit (terminal::kEditedLineLength) has its unit test.
constexpr std::size_t kLongestInput = 1024;
// Lines up to this long are checked after every byte typed.
constexpr int kCheckedEveryByte = 64;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The continuation bytes UTF-8 gives a character starting with c (RFC 3629: C0-DF one, E0-EF
// two, F0-F7 three).
int continuationsOf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0xC0u && byte <= 0xDFu) return 1;
  if (byte >= 0xE0u && byte <= 0xEFu) return 2;
  if (byte >= 0xF0u && byte <= 0xF7u) return 3;
  return 0;
}
bool isControl(char c) { return (c >= 0 && c < ' ') || c == '\x7f'; }

// One terminal row as a terminal that shows UTF-8 keeps it: the characters in its cells (a
// character's bytes together), and the cursor.
struct Row {
  std::vector<std::string> cells;
  int cursor = 0;
  int continuationsDue = 0;  // of the character just written: what a continuation byte may join
};

void put(Row& row, char c) {
  if (row.cursor >= static_cast<int>(row.cells.size())) row.cells.resize(row.cursor + 1, " ");
  row.cells[static_cast<std::size_t>(row.cursor)] = std::string(1, c);
  ++row.cursor;
}

// The terminal's side of the echo. Where what was typed is UTF-8 and the editor knows the
// terminal's characters are (strict), a continuation byte must go on a character that takes
// it; else it joins whatever the cursor follows, taking no column, as the line discipline has it.
void play(Row& row, std::string_view echo, int room, bool strict) {
  for (const char c : echo) {
    if (c == '\b') {
      if (row.cursor > 0) --row.cursor;
      row.continuationsDue = 0;
    } else if (c == '\t') {
      row.cursor = (row.cursor / kTabWidth + 1) * kTabWidth;
      if (row.cursor > static_cast<int>(row.cells.size())) row.cells.resize(row.cursor, " ");
      row.continuationsDue = 0;
    } else {
      fuzz::require(!isControl(c), "an echo writes no control byte but backspace and tab");
      if (isContinuation(c)) {
        fuzz::require(!strict || row.continuationsDue > 0,
                      "a continuation byte goes on a character that takes it");
        if (row.continuationsDue > 0) --row.continuationsDue;
        if (row.cursor > 0) row.cells[static_cast<std::size_t>(row.cursor - 1)].push_back(c);
      } else {
        put(row, c);
        row.continuationsDue = continuationsOf(c);
      }
    }
    fuzz::require(row.cursor <= room, "an echo never goes past its room");
  }
}

// What the row must show for the line: each character in turn, as long as it fits the room
// whole; printable bytes as themselves, other control bytes as ^X, a tab as the blanks to the
// next tab stop, continuation bytes with the character before them.
std::vector<std::string> expectedCells(const EditedLine& line, int room) {
  std::vector<std::string> cells;
  for (int i = 0; i < line.length; ++i) {
    const char c = line.text[static_cast<std::size_t>(i)];
    if (isContinuation(c)) {
      // Joins the character before it, taking no column.
      if (!cells.empty()) cells.back().push_back(c);
      continue;
    }
    const int column = static_cast<int>(cells.size());
    const int width = c == '\t'      ? (column / kTabWidth + 1) * kTabWidth - column
                      : isControl(c) ? 2
                                     : 1;
    if (column + width > room) break;
    if (c == '\t') {
      cells.insert(cells.end(), static_cast<std::size_t>(width), " ");
    } else if (isControl(c)) {
      cells.emplace_back("^");
      cells.emplace_back(1, static_cast<char>(c ^ 0x40));
    } else {
      cells.emplace_back(1, c);
    }
  }
  return cells;
}

// The line's bytes from first on hold no editing of their own.
void requireLineHoldsNoEditing(const EditedLine& line, const EditingCharacters& editing,
                               int first = 0) {
  fuzz::require(line.length <= terminal::kEditedLineLength - 1,
                "the line leaves room for its line end");
  for (int i = first; i < line.length; ++i) {
    const char c = line.text[static_cast<std::size_t>(i)];
    const bool editingCharacter = (editing.erase != '\0' && c == editing.erase) ||
                                  (editing.kill != '\0' && c == editing.kill) ||
                                  (editing.wordErase != '\0' && c == editing.wordErase) ||
                                  (editing.endOfFile != '\0' && c == editing.endOfFile);
    fuzz::require(c != '\n' && c != '\r' && c != '\b' && c != '\x7f' && !editingCharacter,
                  "the line holds no line end, erasure or editing character");
  }
}

// The row shows the line's characters that fit the room, the cursor just after them, blanks
// beyond. Unless strict, only the cursor is compared: without UTF-8 erase takes one byte of a
// character whose rest stays drawn, and what a terminal draws of bytes that are no UTF-8 is its
// own affair.
void requireRowShowsLine(const Row& row, const EditedLine& line, bool strict, int room) {
  const std::vector<std::string> expected = expectedCells(line, room);
  fuzz::require(row.cursor == static_cast<int>(expected.size()),
                "the cursor stands just after what the line shows");
  if (!strict) return;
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
                               bool strict, int room, const Row& typedRow) {
  requireLineHoldsNoEditing(line, editing);
  requireRowShowsLine(typedRow, line, strict, room);
  std::string echo;
  terminal::echoLine(line, echo, room);
  Row redrawn;
  play(redrawn, echo, room, strict);
  fuzz::require(redrawn.cursor == typedRow.cursor, "a line echoed anew ends where its typing did");
  requireRowShowsLine(redrawn, line, strict, room);
}

// Whether the bytes are UTF-8 by its structure: each lead byte followed by exactly the
// continuation bytes it takes, no continuation byte elsewhere.
bool isUtf8(std::string_view bytes) {
  int due = 0;
  for (const char c : bytes) {
    if (isContinuation(c)) {
      if (due == 0) return false;
      --due;
    } else {
      if (due != 0 || static_cast<unsigned char>(c) >= 0xF8u ||
          (static_cast<unsigned char>(c) >= 0x80u && continuationsOf(c) == 0)) {
        return false;
      }
      due = continuationsOf(c);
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
  const int room = data[0] == 255 ? INT_MAX : data[0];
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
  line.length = 0;
  Row row;
  std::string echo;
  for (const char byte : typed) {
    echo.clear();
    const int before = line.length;
    const Edit edit = terminal::applyByte(line, editing, byte, echo, room);
    play(row, echo, room, strict);
    if (edit != Edit::kEditing) {
      fuzz::require(echo.empty(), "Enter and end of file echo nothing themselves");
      fuzz::require(edit != Edit::kEndOfFile || line.length == 0,
                    "end of file ends only an empty line");
      requireRedrawShowsTheSame(line, editing, strict, room, row);
      line.length = 0;  // the line is handed over; the next starts on a row of its own
      row = Row{};
      continue;
    }
    requireLineHoldsNoEditing(line, editing, before);  // the byte it may have taken
    // Each step is checked while the line is short; a long one at its end, which keeps a long
    // input's run short.
    if (line.length <= kCheckedEveryByte) requireRowShowsLine(row, line, strict, room);
  }
  requireRedrawShowsTheSame(line, editing, strict, room, row);
  return 0;
}
