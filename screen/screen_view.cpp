#include "screen/screen_view.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "display/decimal.h"

namespace screen {
namespace {

constexpr int kColumnStep = 8;

// One form of the hint: the place in full ("rows 1-23 of 30") or short ("rows 1-23/30"), the
// keys, and whether it says that Enter continues (where it does).
struct HintForm {
  bool fullPlace = true;
  std::string_view keys;
  bool enter = true;
};

// From the longest to the shortest: the first that fits is shown.
constexpr std::array kHintForms{
    HintForm{true, "arrows, PgUp/PgDn, Home/End move the view", true},
    HintForm{true, "arrows, PgUp/PgDn, Home/End move", true},
    HintForm{false, "arrows, PgUp/PgDn, Home/End move", true},
    HintForm{false, "arrows PgUp PgDn Home End", true},
    HintForm{false, "arrows move", true},
    HintForm{false, "arrows move", false},
    HintForm{false, "", false},
};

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

void appendRange(std::string_view name, int first, int count, int total, bool full,
                 std::string& out) {
  out.append(name);
  out.push_back(' ');
  display::appendDecimal(first + 1, out);
  out.push_back('-');
  display::appendDecimal(first + count, out);
  out.append(full ? " of " : "/");
  display::appendDecimal(total, out);
}

void appendHintForm(const display::CellWindow& window, int screenColumns, int screenRows,
                    const HintForm& form, bool enterContinues, std::string& out) {
  const bool rowsShort = window.rows < screenRows;
  const bool columnsShort = window.columns < screenColumns;
  if (rowsShort) appendRange("rows", window.firstRow, window.rows, screenRows, form.fullPlace, out);
  if (rowsShort && columnsShort) out.append(", ");
  if (columnsShort) {
    appendRange(form.fullPlace ? "columns" : "cols", window.firstColumn, window.columns,
                screenColumns, form.fullPlace, out);
  }
  if (!form.keys.empty()) out.append(": ").append(form.keys);
  if (form.enter && enterContinues) {
    out.append(form.keys.empty() ? ": " : ", ").append("Enter continues");
  }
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
                    int terminalColumns, bool enterContinues, std::string& out) {
  const auto room = static_cast<std::size_t>(std::max(terminalColumns - 1, 0));
  std::string hint;
  for (const HintForm& form : kHintForms) {
    hint.clear();
    appendHintForm(layout.window, screenColumns, screenRows, form, enterContinues, hint);
    if (hint.size() <= room) {
      out.append(hint);
      return;
    }
  }
}

}  // namespace screen
