#include "terminal/terminal.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

namespace terminal {
namespace {

struct TerminalSize {
  int columns = 80;
  int rows = 24;
  int cellPixelWidth = 0;  // 0 when the terminal does not say
  int cellPixelHeight = 0;
};

// Reads the size of the terminal on fd. Returns false, leaving size unchanged, when fd is no
// terminal or reports no size.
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

bool sameTerminal(int outputFd, int otherFd) {
  struct stat output {};
  struct stat other {};
  return otherFd >= 0 && isatty(otherFd) == 1 && fstat(outputFd, &output) == 0 &&
         fstat(otherFd, &other) == 0 && output.st_rdev == other.st_rdev;
}

}  // namespace

void forgetTerminal(TerminalState& terminal) {
  terminal.outputFd = -1;
  terminal.isTerminal = false;
  terminal.inputIsTerminal = false;
  terminal.errorsOnTerminal = false;
  terminal.graphicsShown = false;
  terminal.restorePending = false;
}

bool findTerminal(TerminalState& terminal, const TerminalEndpoints& endpoints) {
  if (endpoints.outputFd < 0 || isatty(endpoints.outputFd) != 1) return false;
  terminal.isTerminal = true;
  terminal.outputFd = endpoints.outputFd;
  terminal.inputIsTerminal = sameTerminal(endpoints.outputFd, endpoints.inputFd);
  terminal.errorsOnTerminal = sameTerminal(endpoints.outputFd, endpoints.errorFd);
  terminal.utf8 = endpoints.utf8;
  refreshSize(terminal);
  return true;
}

void refreshSize(TerminalState& terminal) {
  TerminalSize size;
  if (!readTerminalSize(terminal.outputFd, size)) return;
  terminal.columns = size.columns;
  terminal.rows = size.rows;
  terminal.cellPixelWidth = size.cellPixelWidth;
  terminal.cellPixelHeight = size.cellPixelHeight;
}

bool learnControls(TerminalState& terminal, const char* term) {
  TerminalControls& controls = terminal.controls;
  controls = TerminalControls{};
  const bool known = !isDumbTerminal(term) && readTerminfo(term, terminal.outputFd, controls);
  return !isDumbTerminal(term) && !(known && !controls.cursorAddressing);
}

void appendLeaveGraphicsScreen(const TerminalControls& controls, std::string_view pictureDelete,
                               std::string& out) {
  out.append(pictureDelete);
  out.append(controls.alternateScreen.empty() ? controls.clear : controls.mainScreen);
  out.append(controls.showCursor);  // hidden while a picture was shown
}

void appendRestore(const TerminalControls& controls, bool graphicsShown,
                   std::string_view pictureDelete, std::string& out) {
  if (graphicsShown) {
    appendLeaveGraphicsScreen(controls, pictureDelete, out);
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

}  // namespace terminal
