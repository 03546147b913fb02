// The text presentation: one terminal cell per text cell of the screen, for any terminal. A
// cell holding a visible character shows it; every other cell (empty, a blank, a byte without
// a glyph) shows its pixels in braille, so a plot drawn over blanks stays in view. A screen
// larger than the terminal is cropped, never wrapped, around the text cursor, so the latest
// lines and the place where the user types stay in view.
#pragma once

#include <string>

#include "display/screen_image.h"

namespace display {

// The part of the text cell grid a terminal shows: columns [firstColumn, firstColumn +
// columns) and rows [firstRow, firstRow + rows).
struct CellWindow {
  int firstColumn = 0;
  int firstRow = 0;
  int columns = 0;
  int rows = 0;
};

// The window of image's cells that fits a terminal of terminalColumns x terminalRows: the
// whole grid when it fits; else the leftmost columns and the top rows, moved just far enough
// that the text cursor's cell stays inside (the cursor row then being the bottom row).
CellWindow cellWindow(const ScreenImage& image, int terminalColumns, int terminalRows);

// Appends the window's rows, each put at the start of its terminal row by absolute cursor
// positioning (CSI row;1H). eraseRowEnds erases the rest of each row (CSI K) for a terminal
// wider than the window.
// Requires: image.pixels holds image.width x image.height pixels, and cells (when not null)
// image.columns x image.rows characters.
void encodeTextCells(const ScreenImage& image, const CellWindow& window, bool utf8,
                     bool eraseRowEnds, std::string& out);

}  // namespace display
