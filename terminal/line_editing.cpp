#include "terminal/line_editing.h"

#include <algorithm>
#include <string_view>

namespace terminal {
namespace {

constexpr int kTabWidth = 8;
constexpr char kDelete = '\x7f';
constexpr char kBackspace = '\b';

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

void appendByteEcho(char c, std::string& echo) {
  if (c != '\t' && isControl(c)) {
    echo.push_back('^');
    echo.push_back(static_cast<char>(c ^ 0x40));
  } else {
    echo.push_back(c);
  }
}

// Where the last character of the line starts: a UTF-8 character with its continuation bytes
// when utf8, else the last byte.
int lastCharacterStart(const EditedLine& line, bool utf8) {
  int start = line.length - 1;
  while (utf8 && start > 0 && isContinuation(line.text[start])) --start;
  return start;
}

// Echoes the character the line holds at [start, end), as far as it fits in room columns.
void echoCharacter(const EditedLine& line, int start, int end, int room, std::string& echo) {
  const int first = lineColumns(line, start);
  const int last = first + byteColumns(line.text[start], first);
  if (last > room) return;
  for (int i = start; i < end; ++i) appendByteEcho(line.text[i], echo);
}

void eraseLastCharacter(EditedLine& line, const EditingCharacters& editing, int room,
                        std::string& echo) {
  if (line.length == 0) return;
  const int start = lastCharacterStart(line, editing.utf8);
  const int first = lineColumns(line, start);
  const int last = lineColumns(line, line.length);
  // Only a character that fitted the room whole was shown (echoCharacter).
  const int shown = last <= room ? last - first : 0;
  // A tab moved the cursor over what was there; anything else covered it.
  const std::string_view erase = line.text[start] == '\t' ? "\b" : "\b \b";
  for (int k = 0; k < shown; ++k) echo.append(erase);
  line.length = start;
}

}  // namespace

int lineColumns(const EditedLine& line, int length) {
  int column = 0;
  for (int i = 0; i < length; ++i) column += byteColumns(line.text[i], column);
  return column;
}

Edit applyByte(EditedLine& line, const EditingCharacters& editing, char byte, std::string& echo,
               int echoRoom) {
  if (byte == '\n' || byte == '\r') return Edit::kLineEnd;
  if (means(byte, editing.endOfFile)) return line.length == 0 ? Edit::kEndOfFile : Edit::kPushed;
  if (means(byte, editing.erase) || byte == kDelete || byte == kBackspace) {
    eraseLastCharacter(line, editing, echoRoom, echo);
    return Edit::kEditing;
  }
  if (means(byte, editing.kill)) {
    while (line.length > 0) eraseLastCharacter(line, editing, echoRoom, echo);
    return Edit::kEditing;
  }
  if (means(byte, editing.wordErase)) {
    bool seenWord = false;
    while (line.length > 0) {
      const char last = line.text[line.length - 1];
      if (isWordByte(last)) {
        seenWord = true;
      } else if (seenWord) {
        break;
      }
      eraseLastCharacter(line, editing, echoRoom, echo);
    }
    return Edit::kEditing;
  }
  // The last place is kept for the line end.
  if (line.length >= kEditedLineLength - 1) return Edit::kEditing;
  line.text[line.length] = byte;
  ++line.length;
  if (editing.utf8 && isContinuation(byte)) {
    // A continuation byte shows with its character: echoed if the character's first byte was.
    const int start = lastCharacterStart(line, true);
    const int first = lineColumns(line, start);
    if (start < line.length - 1 && first + 1 <= echoRoom) echo.push_back(byte);
    return Edit::kEditing;
  }
  echoCharacter(line, line.length - 1, line.length, echoRoom, echo);
  return Edit::kEditing;
}

void echoLine(const EditedLine& line, std::string& echo, int echoRoom) {
  for (int i = 0; i < line.length; ++i) {
    if (isContinuation(line.text[i]) && i > 0) continue;
    int end = i + 1;
    while (end < line.length && isContinuation(line.text[end])) ++end;
    echoCharacter(line, i, end, echoRoom, echo);
  }
}

}  // namespace terminal
