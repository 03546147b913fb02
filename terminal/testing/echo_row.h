// For the tests of line editing: one terminal row as a terminal that shows UTF-8 keeps it, with
// an echo played onto it byte by byte, so that a test checks what the row shows and where the
// cursor stands rather than the bytes the editor chose to get there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace terminal {

struct EchoRow {
  std::vector<std::string> cells;  // each cell's character, its bytes together
  int cursor = 0;
  int furthest = 0;          // the furthest column the cursor reached
  int continuationsDue = 0;  // of the character just written: what a continuation byte may join
  bool strayContinuation = false;  // a continuation byte no character wanted
  bool otherControl = false;       // a control byte but backspace, carriage return and tab
};

inline bool isUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// The continuation bytes UTF-8 gives a character starting with c (RFC 3629: C0-DF one, E0-EF
// two, F0-F7 three).
inline int utf8ContinuationsOf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0xC0u && byte <= 0xDFu) return 1;
  if (byte >= 0xE0u && byte <= 0xEFu) return 2;
  if (byte >= 0xF0u && byte <= 0xF7u) return 3;
  return 0;
}

// The terminal's side of an echo: backspace moves the cursor left (not past the row's start),
// carriage return to the start, tab to the next stop of eight; any other byte is written at
// the cursor, a continuation byte joining the character before the cursor without a column.
inline void playEcho(EchoRow& row, std::string_view echo) {
  constexpr int kTabWidth = 8;
  for (const char c : echo) {
    if (c == '\b') {
      if (row.cursor > 0) --row.cursor;
      row.continuationsDue = 0;
    } else if (c == '\r') {
      row.cursor = 0;
      row.continuationsDue = 0;
    } else if (c == '\t') {
      row.cursor = (row.cursor / kTabWidth + 1) * kTabWidth;
      if (row.cursor > static_cast<int>(row.cells.size())) row.cells.resize(row.cursor, " ");
      row.continuationsDue = 0;
    } else if (isUtf8Continuation(c)) {
      if (row.continuationsDue > 0) {
        --row.continuationsDue;
      } else {
        row.strayContinuation = true;
      }
      if (row.cursor > 0) row.cells[static_cast<std::size_t>(row.cursor - 1)].push_back(c);
    } else {
      if ((c >= 0 && c < ' ') || c == '\x7f') row.otherControl = true;
      if (row.cursor >= static_cast<int>(row.cells.size())) row.cells.resize(row.cursor + 1, " ");
      row.cells[static_cast<std::size_t>(row.cursor)] = std::string(1, c);
      ++row.cursor;
      row.continuationsDue = utf8ContinuationsOf(c);
    }
    if (row.cursor > row.furthest) row.furthest = row.cursor;
  }
}

// What the row shows, its cells joined, without the blanks at its end.
inline std::string shownText(const EchoRow& row) {
  std::string text;
  for (const std::string& cell : row.cells) text += cell;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace terminal
