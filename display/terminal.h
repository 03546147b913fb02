// The terminal behind standard output: the control sequences the display writes, the
// terminal's size in cells and pixels, and what the environment says of it (its type name,
// and whether the locale's character set can show braille).
#pragma once

#include <string>
#include <string_view>

#include "display/terminfo.h"

namespace display {

// The ECMA-48 controls of a terminal without terminfo entry (kClearScreen, kAlternateScreen,
// kMainScreen, kHideCursor, kShowCursor, kResetAttributes) are in terminfo.h.
constexpr std::string_view kEraseBelow = "\x1b[J";

// Cells assumed for a terminal that does not give its size in pixels.
constexpr int kAssumedCellWidth = 10;
constexpr int kAssumedCellHeight = 20;

struct TerminalSize {
  int columns = 80;
  int rows = 24;
  int cellPixelWidth = 0;  // 0 when the terminal does not say
  int cellPixelHeight = 0;
};

// Reads the size of the terminal on fd. Returns false, leaving size unchanged, when fd is no
// terminal or reports no size.
bool readTerminalSize(int fd, TerminalSize& size);

// Appends the cursor move to a 1-based row and column (CSI row;column H).
void appendCursorPosition(int row, int column, std::string& out);

// Appends what leaves the graphics screen: the kitty picture deleted (kitty), then the normal
// screen and the cursor shown (a picture hides it), each in the terminal's own control string.
// A terminal without an alternate screen has the graphics screen cleared instead.
void appendLeaveGraphicsScreen(const TerminalControls& controls, bool kitty, std::string& out);

// Appends what puts the terminal back: the kitty picture deleted (kitty) and the normal
// screen (graphicsShown) when a graphics screen is up, as appendLeaveGraphicsScreen writes
// them, then the cursor shown and the attributes reset, each in the terminal's own control
// string.
void appendRestore(const TerminalControls& controls, bool graphicsShown, bool kitty,
                   std::string& out);

// Takes the character type of the locale the environment names (setlocale(LC_CTYPE, ""), the
// C library's choice among LC_ALL, LC_CTYPE and LANG) and tells whether its character set is
// UTF-8 (nl_langinfo(CODESET)). Only LC_CTYPE is set: every other category, numbers among
// them, stays the "C" locale. A locale the system does not have leaves the "C" locale: false.
bool takeLocaleCharacterSet();

// True for an unset or empty terminal type and for "dumb": such a terminal is sent no control
// sequence at all.
bool isDumbTerminal(const char* term);

}  // namespace display
