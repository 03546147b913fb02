#include "display/text_cells.h"

#include <algorithm>
#include <array>

#include "display/braille.h"
#include "display/control_sequences.h"

namespace display {
namespace {

// First index of a window of size shown out of total that keeps position inside it.
int windowStart(int total, int shown, int position) {
  if (shown >= total) return 0;
  const int start = position >= shown ? position - shown + 1 : 0;
  return std::min(start, total - shown);
}

}  // namespace

CellWindow cellWindow(const ScreenImage& image, int terminalColumns, int terminalRows) {
  CellWindow window;
  window.columns = std::clamp(terminalColumns, 0, image.columns);
  window.rows = std::clamp(terminalRows, 0, image.rows);
  window.firstColumn = windowStart(image.columns, window.columns, image.cursorColumn);
  window.firstRow = windowStart(image.rows, window.rows, image.cursorRow);
  return window;
}

void encodeTextCells(const ScreenImage& image, const CellWindow& window, bool utf8,
                     bool eraseRowEnds, std::string& out) {
  for (int r = 0; r < window.rows; ++r) {
    const int row = window.firstRow + r;
    appendCursorPosition(r + 1, 1, out);
    for (int c = 0; c < window.columns; ++c) {
      const int column = window.firstColumn + c;
      const char cell = image.cells == nullptr ? '\0' : image.cells[row * image.columns + column];
      // A blank has no lit pixels of its own: whatever is lit in its cell was drawn there.
      if (cell > ' ' && cell <= '~') {
        out.push_back(cell);
      } else {
        appendDots(brailleDots(image, column, row), utf8, out);
      }
    }
    if (eraseRowEnds) out.append("\x1b[K");
  }
}

}  // namespace display
