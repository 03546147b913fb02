#include "display/control_sequences.h"

#include "display/decimal.h"

namespace display {

void appendCursorPosition(int row, int column, std::string& out) {
  out.append("\x1b[");
  appendDecimal(row, out);
  out.push_back(';');
  appendDecimal(column, out);
  out.push_back('H');
}

}  // namespace display
