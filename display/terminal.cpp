#include "display/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>

#include "display/decimal.h"
#include "display/kitty.h"

namespace display {
namespace {

// Whether text starts with word, letters compared without case; word is in lower case.
bool startsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t k = 0; k < word.size(); ++k) {
    char c = text[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[k]) return false;
  }
  return true;
}

bool namesUtf8(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (startsWithWord(name.substr(i), "utf-8") || startsWithWord(name.substr(i), "utf8")) {
      return true;
    }
  }
  return false;
}

}  // namespace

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

void appendRestore(const TerminalControls& controls, bool graphicsShown, bool kitty,
                   std::string& out) {
  if (graphicsShown) {
    if (kitty) out.append(kKittyDelete);
    out.append(controls.alternateScreen.empty() ? controls.clear : controls.mainScreen);
  }
  out.append(controls.showCursor);
  out.append(controls.resetAttributes);
}

bool isUtf8Locale(const char* lcAll, const char* lcCtype, const char* lang) {
  for (const char* name : {lcAll, lcCtype, lang}) {
    if (name != nullptr && name[0] != '\0') return namesUtf8(name);
  }
  return false;
}

bool isDumbTerminal(const char* term) {
  return term == nullptr || term[0] == '\0' || std::strcmp(term, "dumb") == 0;
}

}  // namespace display
