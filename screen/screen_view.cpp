#include "screen/screen_view.h"

#include <algorithm>

#include "display/decimal.h"

namespace screen {
namespace {

constexpr int kColumnStep = 8;

// Puts a first index of a window of size shown out of total inside [0, total - shown].
int clampStart(int start, int total, int shown) {
  return std::clamp(start, 0, std::max(total - shown, 0));
}

// Moves the view to moved, kept inside the screen. Returns whether it moved.
bool moveTo(ScreenView& view, ScreenView moved, const display::CellWindow& window,
            int screenColumns, int screenRows) {
  moved.firstRow = clampStart(moved.firstRow, screenRows, window.rows);
  moved.firstColumn = clampStart(moved.firstColumn, screenColumns, window.columns);
  const bool changed = moved.firstRow != view.firstRow || moved.firstColumn != view.firstColumn;
  view = moved;
  return changed;
}

void appendRange(std::string_view name, int first, int count, int total, std::string& out) {
  out.append(name);
  out.push_back(' ');
  display::appendDecimal(first + 1, out);
  out.push_back('-');
  display::appendDecimal(first + count, out);
  out.append(" of ");
  display::appendDecimal(total, out);
}

}  // namespace

ViewLayout layoutView(ScreenView& view, int screenColumns, int screenRows, int terminalColumns,
                      int terminalRows) {
  ViewLayout layout;
  const int columns = std::max(terminalColumns, 0);
  const int rows = std::max(terminalRows, 0);
  layout.hint = (screenColumns > columns || screenRows > rows) && rows > 1;
  layout.window.columns = std::min(screenColumns, columns);
  layout.window.rows = std::min(screenRows, layout.hint ? rows - 1 : rows);
  view.firstRow = clampStart(view.firstRow, screenRows, layout.window.rows);
  view.firstColumn = clampStart(view.firstColumn, screenColumns, layout.window.columns);
  layout.window.firstRow = view.firstRow;
  layout.window.firstColumn = view.firstColumn;
  return layout;
}

bool moveView(ScreenView& view, const ViewLayout& layout, int screenColumns, int screenRows,
              terminal::KeyKind key) {
  const int page = std::max(layout.window.rows - 1, 1);
  ScreenView moved = view;
  switch (key) {
    case terminal::KeyKind::kUp:
      --moved.firstRow;
      break;
    case terminal::KeyKind::kDown:
      ++moved.firstRow;
      break;
    case terminal::KeyKind::kPageUp:
      moved.firstRow -= page;
      break;
    case terminal::KeyKind::kPageDown:
      moved.firstRow += page;
      break;
    case terminal::KeyKind::kHome:
      moved.firstRow = 0;
      moved.firstColumn = 0;
      break;
    case terminal::KeyKind::kEnd:
      moved.firstRow = screenRows;
      break;
    case terminal::KeyKind::kLeft:
      moved.firstColumn -= kColumnStep;
      break;
    case terminal::KeyKind::kRight:
      moved.firstColumn += kColumnStep;
      break;
    default:
      return false;
  }
  return moveTo(view, moved, layout.window, screenColumns, screenRows);
}

bool bringIntoView(ScreenView& view, const ViewLayout& layout, int screenColumns, int screenRows,
                   int column, int row) {
  ScreenView moved = view;
  const display::CellWindow& window = layout.window;
  if (row < view.firstRow) moved.firstRow = row;
  if (row >= view.firstRow + window.rows) moved.firstRow = row - window.rows + 1;
  if (column < view.firstColumn) moved.firstColumn = column;
  if (column >= view.firstColumn + window.columns) moved.firstColumn = column - window.columns + 1;
  return moveTo(view, moved, window, screenColumns, screenRows);
}

void appendViewHint(const ViewLayout& layout, int screenColumns, int screenRows,
                    int terminalColumns, std::string& out) {
  std::string hint;
  const display::CellWindow& window = layout.window;
  const bool rowsShort = window.rows < screenRows;
  const bool columnsShort = window.columns < screenColumns;
  if (rowsShort) appendRange("rows", window.firstRow, window.rows, screenRows, hint);
  if (rowsShort && columnsShort) hint.append(", ");
  if (columnsShort) appendRange("columns", window.firstColumn, window.columns, screenColumns, hint);
  hint.append(": arrows move, Enter continues");
  hint.resize(std::min(hint.size(), static_cast<std::size_t>(std::max(terminalColumns - 1, 0))));
  out.append(hint);
}

}  // namespace screen
