#include "terminal/terminfo.h"

#include <cstdint>
#include <limits>

// term.h defines macros named after every capability (columns, lines, clear_screen, ...): it
// is included here only, and nothing below uses such a name.
#include <term.h>

namespace terminal {
namespace {

// The capability's string, or empty when the entry lacks it. (tigetstr's other answer, the
// address -1 for a name that is no string capability, cannot come for the names asked here.)
std::string stringCapability(const char* name) {
  const char* value = tigetstr(name);
  const auto address = reinterpret_cast<std::uintptr_t>(value);
  if (value == nullptr || address == std::numeric_limits<std::uintptr_t>::max()) return {};
  return withoutPadding(value);
}

// Whether the entry's cursor addressing (cup) writes CSI row;column H with 1-based numbers, as
// the presentations do: two positions are worked out through the entry and compared.
bool isEcma48CursorAddressing(const std::string& cup) {
  if (cup.empty()) return false;
  const char* first = tiparm(cup.c_str(), 4, 9);
  if (first == nullptr || withoutPadding(first) != "\x1b[5;10H") return false;
  const char* second = tiparm(cup.c_str(), 23, 119);
  return second != nullptr && withoutPadding(second) == "\x1b[24;120H";
}

}  // namespace

std::string withoutPadding(std::string_view capability) {
  std::string bytes;
  std::size_t i = 0;
  while (i < capability.size()) {
    if (capability.substr(i, 2) == "$<") {
      const std::size_t end = capability.find('>', i + 2);
      if (end != std::string_view::npos) {
        i = end + 1;
        continue;
      }
    }
    bytes.push_back(capability[i]);
    ++i;
  }
  return bytes;
}

bool readTerminfo(const char* term, int fd, TerminalControls& controls) {
  if (term == nullptr || term[0] == '\0') return false;
  int status = 0;
  if (setupterm(term, fd, &status) != 0 || status != 1) return false;
  TerminalControls found;
  found.fromTerminfo = true;
  found.cursorAddressing = isEcma48CursorAddressing(stringCapability("cup"));
  found.alternateScreen = stringCapability("smcup");
  found.mainScreen = stringCapability("rmcup");
  // An alternate screen that cannot be left is not used.
  if (found.mainScreen.empty()) found.alternateScreen.clear();
  if (found.alternateScreen.empty()) found.mainScreen.clear();
  found.clear = stringCapability("clear");
  if (found.clear.empty() && found.cursorAddressing) found.clear = kClearScreen;
  found.hideCursor = stringCapability("civis");
  found.showCursor = stringCapability("cnorm");
  // A cursor that could be hidden but not shown again stays as it is.
  if (found.showCursor.empty()) found.hideCursor.clear();
  found.resetAttributes = stringCapability("sgr0");
  del_curterm(cur_term);
  controls = found;
  return true;
}

TerminalControls plainControls() {
  TerminalControls controls;
  controls.cursorAddressing = false;
  controls.alternateScreen.clear();
  controls.mainScreen.clear();
  controls.clear.clear();
  controls.hideCursor.clear();
  controls.showCursor.clear();
  controls.resetAttributes.clear();
  return controls;
}

}  // namespace terminal
