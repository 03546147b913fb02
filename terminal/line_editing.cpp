#include "terminal/line_editing.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace terminal {
namespace {

constexpr int kTabWidth = 8;
constexpr char kDelete = '\x7f';
constexpr char kBackspace = '\b';
// A change that leaves the line's text as it was: only the cursor moves.
constexpr int kUnchanged = INT_MAX;

bool isControl(char c) { return (c >= 0 && c < ' ') || c == kDelete; }
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }
bool isWordByte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool means(char byte, char editingCharacter) {
  return editingCharacter != '\0' && byte == editingCharacter;
}

// The columns one byte takes when it starts at column (0-based). The terminal shows UTF-8: a
// continuation byte adds nothing to its character's column.
int byteColumns(char c, int column) {
  if (c == '\t') return (column / kTabWidth + 1) * kTabWidth - column;
  if (isControl(c)) return 2;  // shown as ^X
  if (isContinuation(c)) return 0;
  return 1;
}

// One past the character that starts at start: its first byte and the continuation bytes
// after it, which the terminal shows with it.
int characterEnd(const EditedLine& line, int start) {
  int end = start + 1;
  while (end < line.length && isContinuation(line.text[end])) ++end;
  return end;
}

// Where the character before offset starts: a UTF-8 character with its continuation bytes
// when wholeCharacters, else the byte before.
int characterBefore(const EditedLine& line, int offset, bool wholeCharacters) {
  int start = offset - 1;
  while (wholeCharacters && start > 0 && isContinuation(line.text[start])) --start;
  return start;
}

void removeBytes(EditedLine& line, int from, int to) {
  std::memmove(line.text.data() + from, line.text.data() + to,
               static_cast<std::size_t>(line.length - to));
  line.length -= to - from;
}

// The columns from the window's start (the line's column first, a character's start) that
// show whole characters, at most room.
int shownWidth(const EditedLine& line, int first, int room) {
  int column = 0;
  int width = 0;
  for (int i = 0; i < line.length; i = characterEnd(line, i)) {
    const int next = column + byteColumns(line.text[i], column);
    if (column >= first) {
      if (next - first > room) break;
      width = next - first;
    }
    column = next;
  }
  return width;
}

// Appends the window's cells from column `from` to `to` (from the window's start, within the
// shown width): a character as its bytes, a control byte as ^ and its letter, a tab as blanks.
void appendCells(const EditedLine& line, int first, int from, int to, std::string& out) {
  int column = 0;
  for (int i = 0; i < line.length && column - first < to; i = characterEnd(line, i)) {
    const char c = line.text[i];
    const int width = byteColumns(c, column);
    for (int k = 0; k < width; ++k) {
      const int cell = column + k - first;
      if (cell < from || cell >= to) continue;
      if (c == '\t') {
        out.push_back(' ');
      } else if (isControl(c)) {
        out.push_back(k == 0 ? '^' : static_cast<char>(c ^ 0x40));
      } else {
        out.append(line.text.data() + i, static_cast<std::size_t>(characterEnd(line, i) - i));
      }
    }
    column += width;
  }
}

// The line's column the window starts at: where it was while the cursor stays inside it, else
// the first character from half a window before the cursor. (While the cursor stays inside,
// the text before it is unchanged, so the old start is still a character's start.)
int windowStart(const EditedLine& line, int oldFirst, int cursorColumn, int room) {
  if (cursorColumn >= oldFirst && cursorColumn - oldFirst <= room) return oldFirst;
  if (cursorColumn <= room) return 0;
  const int target = cursorColumn - room / 2;
  int column = 0;
  for (int i = 0; i < line.cursor; i = characterEnd(line, i)) {
    if (column >= target) return column;
    column += byteColumns(line.text[i], column);
  }
  return cursorColumn;
}

// Brings the row up to the line and appends the bytes that do it. From the line's column
// changedFrom on the text may differ from what the row shows (kUnchanged: only the cursor
// moved); the window moves where a scrolling one must to show the cursor.
void refresh(EditedLine& line, int changedFrom, EchoRoom room, std::string& echo) {
  const ShownLine old = line.shown;
  const int columns = std::max(room.columns, 0);
  const int cursorColumn = lineColumns(line, line.cursor);
  ShownLine& now = line.shown;
  now.firstColumn = room.scrolls ? windowStart(line, old.firstColumn, cursorColumn, columns) : 0;
  now.width = shownWidth(line, now.firstColumn, columns);
  now.cursor = room.scrolls ? cursorColumn - now.firstColumn : std::min(cursorColumn, now.width);
  const bool moved = now.firstColumn != old.firstColumn;
  if (changedFrom == kUnchanged && !moved) {
    if (now.cursor < old.cursor) {
      echo.append(static_cast<std::size_t>(old.cursor - now.cursor), '\b');
    } else {
      appendCells(line, now.firstColumn, old.cursor, now.cursor, echo);
    }
    return;
  }
  const int from =
      moved ? 0 : std::clamp(changedFrom - now.firstColumn, 0, std::min(old.width, now.width));
  if (from == now.width && old.cursor == old.width && now.cursor == now.width) {
    // Erased at the end: backed over and blanked, column by column, as the terminal echoes it.
    for (int k = now.width; k < old.width; ++k) echo.append("\b \b");
    return;
  }
  const int start = std::min(from, old.cursor);
  echo.append(static_cast<std::size_t>(old.cursor - start), '\b');
  appendCells(line, now.firstColumn, start, now.width, echo);
  const int end = std::max(now.width, old.width);
  echo.append(static_cast<std::size_t>(end - now.width), ' ');
  echo.append(static_cast<std::size_t>(end - now.cursor), '\b');
}

void eraseBefore(EditedLine& line, int start, EchoRoom room, std::string& echo) {
  if (start >= line.cursor) return;
  removeBytes(line, start, line.cursor);
  line.cursor = start;
  refresh(line, lineColumns(line, start), room, echo);
}

// Where word erase stops: the letters, digits and underscores before the cursor go, with the
// other bytes between them and the cursor.
int wordStart(const EditedLine& line) {
  int start = line.cursor;
  bool seenWord = false;
  while (start > 0) {
    const char last = line.text[start - 1];
    if (isWordByte(last)) {
      seenWord = true;
    } else if (seenWord) {
      break;
    }
    --start;
  }
  return start;
}

void insertByte(EditedLine& line, char byte, EchoRoom room, std::string& echo) {
  // The last place is kept for the line end.
  if (line.length >= kEditedLineLength - 1) return;
  const int at = line.cursor;
  std::memmove(line.text.data() + at + 1, line.text.data() + at,
               static_cast<std::size_t>(line.length - at));
  line.text[at] = byte;
  ++line.length;
  // The cursor goes after the character the byte is part of: a continuation byte joins the one
  // before it (at the line's start the continuation bytes there make one), and continuation
  // bytes after the cursor join the byte put before them.
  const int start = characterBefore(line, at + 1, true);
  line.cursor = characterEnd(line, start);
  if (isContinuation(byte)) {
    // Typed at the end after a character that was shown, it goes to the terminal alone, which
    // puts it with that character.
    const ShownLine before = line.shown;
    if (line.cursor == line.length && before.cursor == before.width &&
        lineColumns(line, start) + 1 - before.firstColumn == before.width) {
      echo.push_back(byte);
      return;
    }
  }
  refresh(line, lineColumns(line, start), room, echo);
}

}  // namespace

int lineColumns(const EditedLine& line, int length) {
  int column = 0;
  for (int i = 0; i < length; ++i) column += byteColumns(line.text[i], column);
  return column;
}

Edit applyByte(EditedLine& line, const EditingCharacters& editing, char byte, std::string& echo,
               EchoRoom room) {
  if (byte == '\n' || byte == '\r') return Edit::kLineEnd;
  if (means(byte, editing.endOfFile)) return line.length == 0 ? Edit::kEndOfFile : Edit::kPushed;
  if (means(byte, editing.erase) || byte == kDelete || byte == kBackspace) {
    if (line.cursor > 0) {
      eraseBefore(line, characterBefore(line, line.cursor, editing.utf8), room, echo);
    }
  } else if (means(byte, editing.kill)) {
    eraseBefore(line, 0, room, echo);
  } else if (means(byte, editing.wordErase)) {
    eraseBefore(line, wordStart(line), room, echo);
  } else {
    insertByte(line, byte, room, echo);
  }
  return Edit::kEditing;
}

void applyMotion(EditedLine& line, Motion motion, std::string& echo, EchoRoom room) {
  switch (motion) {
    case Motion::kLeft:
      if (line.cursor > 0) line.cursor = characterBefore(line, line.cursor, true);
      break;
    case Motion::kRight:
      if (line.cursor < line.length) line.cursor = characterEnd(line, line.cursor);
      break;
    case Motion::kStart:
      line.cursor = 0;
      break;
    case Motion::kEnd:
      line.cursor = line.length;
      break;
    case Motion::kDelete:
      if (line.cursor < line.length) {
        removeBytes(line, line.cursor, characterEnd(line, line.cursor));
        refresh(line, lineColumns(line, line.cursor), room, echo);
      }
      return;
  }
  refresh(line, kUnchanged, room, echo);
}

void echoLine(EditedLine& line, std::string& echo, EchoRoom room) {
  line.shown.width = 0;
  line.shown.cursor = 0;
  refresh(line, 0, room, echo);
}

void echoLineAgain(EditedLine& line, std::string& echo, EchoRoom room) {
  echo.push_back('\r');
  line.shown.width = std::min(line.shown.width, std::max(room.columns, 0));
  line.shown.cursor = 0;
  refresh(line, 0, room, echo);
}

void startLine(EditedLine& line) {
  line.length = 0;
  line.cursor = 0;
  line.shown = ShownLine{};
}

}  // namespace terminal
