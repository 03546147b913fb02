#include "display/text_rows.h"

#include <cstddef>

namespace display {
namespace {

bool printable(char cell) { return cell >= ' ' && cell <= '~'; }

// One past the last printable, non-blank cell of the row; 0 for a row of blanks.
int rowEnd(const char* row, int columns) {
  int end = columns;
  while (end > 0 && !(printable(row[end - 1]) && row[end - 1] != ' ')) --end;
  return end;
}

}  // namespace

void appendTextRows(const ScreenImage& image, std::string& out) {
  if (image.cells == nullptr || image.columns <= 0 || image.rows <= 0) return;
  int lastRow = image.rows;
  while (lastRow > 0 &&
         rowEnd(image.cells + static_cast<std::ptrdiff_t>(lastRow - 1) * image.columns,
                image.columns) == 0) {
    --lastRow;
  }
  for (int row = 0; row < lastRow; ++row) appendTextRow(image, row, out);
}

void appendTextRow(const ScreenImage& image, int row, std::string& out) {
  if (image.cells == nullptr || image.columns <= 0 || row < 0 || row >= image.rows) return;
  const char* cells = image.cells + static_cast<std::ptrdiff_t>(row) * image.columns;
  const int end = rowEnd(cells, image.columns);
  for (int column = 0; column < end; ++column) {
    out.push_back(printable(cells[column]) ? cells[column] : ' ');
  }
  out.append("\r\n");
}

}  // namespace display
