#include "display/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "display/decimal.h"
#include "display/kitty.h"

namespace display {

bool readTerminalSize(int fd, TerminalSize& size) {
  winsize window{};
  if (fd < 0 || ioctl(fd, TIOCGWINSZ, &window) != 0) return false;
  if (window.ws_col == 0 || window.ws_row == 0) return false;
  size.columns = window.ws_col;
  size.rows = window.ws_row;
  size.cellPixelWidth = window.ws_xpixel / window.ws_col;
  size.cellPixelHeight = window.ws_ypixel / window.ws_row;
  if (size.cellPixelWidth == 0 || size.cellPixelHeight == 0) {
    size.cellPixelWidth = 0;
    size.cellPixelHeight = 0;
  }
  return true;
}

void appendCursorPosition(int row, int column, std::string& out) {
  out.append("\x1b[");
  appendDecimal(row, out);
  out.push_back(';');
  appendDecimal(column, out);
  out.push_back('H');
}

void appendLeaveGraphicsScreen(const TerminalControls& controls, bool kitty, std::string& out) {
  if (kitty) out.append(kKittyDelete);
  out.append(controls.alternateScreen.empty() ? controls.clear : controls.mainScreen);
  out.append(controls.showCursor);  // hidden while a picture was shown
}

void appendRestore(const TerminalControls& controls, bool graphicsShown, bool kitty,
                   std::string& out) {
  if (graphicsShown) {
    appendLeaveGraphicsScreen(controls, kitty, out);
  } else {
    out.append(controls.showCursor);
  }
  out.append(controls.resetAttributes);
}

bool takeLocaleCharacterSet() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

bool isDumbTerminal(const char* term) {
  return term == nullptr || term[0] == '\0' || std::strcmp(term, "dumb") == 0;
}

}  // namespace display
