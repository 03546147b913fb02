// The terminal behind standard output: the control sequences the display writes, the
// terminal's size in cells and pixels, and what the environment says of it (its type name,
// and whether the locale's character set can show braille).
#pragma once

#include <string>
#include <string_view>

namespace display {

constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";    // visible screen, not scrollback
constexpr std::string_view kAlternateScreen = "\x1b[?1049h";  // the graphics screen
constexpr std::string_view kMainScreen = "\x1b[?1049l";       // the normal screen again
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kResetAttributes = "\x1b[0m";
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

// Appends what puts the terminal back: the kitty picture deleted (kitty) and the normal
// screen (graphicsShown) when a graphics screen is up, then the cursor shown and the
// attributes reset.
void appendRestore(bool graphicsShown, bool kitty, std::string& out);

// Takes the character type of the locale the environment names (setlocale(LC_CTYPE, ""), the
// C library's choice among LC_ALL, LC_CTYPE and LANG) and tells whether its character set is
// UTF-8 (nl_langinfo(CODESET)). Only LC_CTYPE is set: every other category, numbers among
// them, stays the "C" locale. A locale the system does not have leaves the "C" locale: false.
bool takeLocaleCharacterSet();

// True for an unset or empty terminal type and for "dumb": such a terminal is not asked
// anything.
bool isDumbTerminal(const char* term);

}  // namespace display
