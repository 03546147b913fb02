// What a terminal type can do, as its terminfo entry says (read once at start-up through
// ncurses' libtinfo): whether it has an alternate screen, cursor addressing in the ECMA-48 form
// the presentations write, a clear, cursor visibility and an attribute reset, each as the
// control string the program writes for it. A terminal type without an entry gets the
// sequences every current terminal emulator understands.
#pragma once

#include <string>
#include <string_view>

namespace terminal {

// The ECMA-48 control sequences that every current terminal emulator understands, written
// where a terminal type has no terminfo entry.
constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";    // visible screen, not scrollback
constexpr std::string_view kAlternateScreen = "\x1b[?1049h";  // the graphics screen
constexpr std::string_view kMainScreen = "\x1b[?1049l";       // the normal screen again
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kResetAttributes = "\x1b[0m";

// The control strings the program writes; an empty string means the terminal has no such
// ability and nothing is written for it. The defaults are those of a terminal type that has
// no terminfo entry.
struct TerminalControls {
  bool fromTerminfo = false;     // read from the terminal type's entry
  bool cursorAddressing = true;  // CSI row;column H puts the cursor anywhere
  std::string alternateScreen{kAlternateScreen};
  std::string mainScreen{kMainScreen};
  std::string clear{kClearScreen};  // the visible screen, not the scrollback
  std::string hideCursor{kHideCursor};
  std::string showCursor{kShowCursor};
  std::string resetAttributes{kResetAttributes};
};

// Fills controls from the terminfo entry of term, consulting the terminal on fd as setupterm
// does. Returns false, leaving controls unchanged, when term has no entry (or no terminfo
// database is found). A missing clear falls back to CSI H CSI 2 J where the cursor addressing
// is ECMA-48.
bool readTerminfo(const char* term, int fd, TerminalControls& controls);

// No control strings at all and no cursor addressing: a dumb terminal, or an unset TERM.
TerminalControls plainControls();

// A terminfo string without its paddings ($<5>, $<50/>, $<2*>): the terminals
// the program draws on need no delays, and a padding left in would be shown as text.
std::string withoutPadding(std::string_view capability);

}  // namespace terminal
