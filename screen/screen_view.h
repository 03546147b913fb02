// The view of the text cell screen on a terminal with fewer rows or columns than the screen:
// which part is shown, how the view keys move it, and the hint on the terminal's last row that
// says so. Where the whole screen fits, the view is the whole screen, there is no hint and no
// key moves it.
#pragma once

#include <string>

#include "display/text_cells.h"
#include "terminal/terminal_keys.h"

namespace screen {

// The first row and column in view, 0-based; kept within the screen by layoutView.
struct ScreenView {
  int firstRow = 0;
  int firstColumn = 0;
};

struct ViewLayout {
  display::CellWindow window;  // the cells shown, on the terminal's rows from the first
  bool hint = false;           // the terminal's last row holds the hint
};

// The part of a screen of screenColumns x screenRows cells that a terminal of terminalColumns
// x terminalRows shows from view. A screen that does not fit leaves the terminal's last row
// for the hint (a one-row terminal has no room for it). view is moved back inside the screen
// where a larger terminal left it beyond.
ViewLayout layoutView(ScreenView& view, int screenColumns, int screenRows, int terminalColumns,
                      int terminalRows);

// Moves the view for a view key: Up and Down one row, Page Up and Page Down a view's height
// less one row, Home and End to the top and the bottom, Left and Right eight columns. Returns
// false when the key is no view key or the view cannot move that way.
bool moveView(ScreenView& view, const ViewLayout& layout, int screenColumns, int screenRows,
              terminal::KeyKind key);

// Moves the view just far enough that the cell (column, row) is in it. Returns whether it moved.
bool bringIntoView(ScreenView& view, const ViewLayout& layout, int screenColumns, int screenRows,
                   int column, int row);

// Appends the hint for a layout with a hint: which rows (and columns, where they are short) are
// shown, the keys that move the view, and where Enter alone ends the read (enterContinues)
// that it continues: "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view, Enter
// continues". Of its forms, from that one to "rows 1-23/30", the longest that fits in
// terminalColumns - 1 columns is taken, so that it is never cut and never wraps; nothing where
// none fits.
void appendViewHint(const ViewLayout& layout, int screenColumns, int screenRows,
                    int terminalColumns, bool enterContinues, std::string& out);

}  // namespace screen
