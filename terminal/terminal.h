// The terminal behind standard output: what the program has found of it (whether output and
// input are that terminal, its size in cells and pixels, the control strings of its type,
// whether the locale can show braille), and the control strings that leave its alternate
// screen and put it back.
#pragma once

#include <string>
#include <string_view>

#include "terminal/terminfo.h"

namespace terminal {

// Cells assumed for a terminal that does not give its size in pixels.
constexpr int kAssumedCellWidth = 10;
constexpr int kAssumedCellHeight = 20;

// The terminal a run is opened on. The program's own are standard output and standard input,
// the environment's TERM and locale, and the real signal handlers; tests open a
// pseudo-terminal.
struct TerminalEndpoints {
  int outputFd = -1;
  int inputFd = -1;
  int errorFd = -1;            // standard error
  const char* term = nullptr;  // the terminal's type name, nullptr when unset
  bool utf8 = false;           // the locale's character set is UTF-8
  bool installSignalHandlers = false;
  int queryMilliseconds = 300;  // how long the start-up query waits for replies
};

// The terminal behind standard output as far as the program has found it, and what a restore
// still has to undo.
struct TerminalState {
  int outputFd = -1;              // -1 when not a terminal; the input's is TerminalInput::fd
  bool isTerminal = false;        // standard output is a terminal: control sequences allowed
  bool inputIsTerminal = false;   // standard input is that terminal too
  bool errorsOnTerminal = false;  // standard error goes to that terminal too
  bool utf8 = false;              // braille needs a UTF-8 locale
  bool graphicsShown = false;     // the graphics screen (the alternate screen) is up
  bool restorePending = false;    // something was written that a restore must undo
  int columns = 80;               // size in cells, read anew at each presentation
  int rows = 24;
  int cellPixelWidth = 0;  // cell size in pixels, 0 when the terminal does not say
  int cellPixelHeight = 0;
  TerminalControls controls;  // the control strings of the terminal's type
};

// Standard output is no terminal: plain text, no control sequence.
void forgetTerminal(TerminalState& terminal);

// Records the terminal on endpoints.outputFd: whether endpoints.inputFd and endpoints.errorFd
// are that same terminal, the locale's braille and the size. Returns false, changing nothing, when
// outputFd is no terminal.
bool findTerminal(TerminalState& terminal, const TerminalEndpoints& endpoints);

// Reads the terminal's size anew; a terminal that reports no size keeps the size last read.
void refreshSize(TerminalState& terminal);

// Fills terminal.controls from the terminfo entry of term (the ECMA-48 sequences for a type
// without entry). Returns false for a terminal that must be sent no control sequence unless
// one is asked for: an unset or "dumb" type, or an entry without cursor addressing of the
// ECMA-48 form.
bool learnControls(TerminalState& terminal, const char* term);

// Appends what leaves the graphics screen: pictureDelete (what removes the pictures a
// presentation left, or nothing), then the normal screen and the cursor shown (a picture hides
// it), each in the terminal's own control string. A terminal without an alternate screen has the
// graphics screen cleared instead.
void appendLeaveGraphicsScreen(const TerminalControls& controls, std::string_view pictureDelete,
                               std::string& out);

// Appends what puts the terminal back: when a graphics screen is up (graphicsShown), what
// appendLeaveGraphicsScreen writes; then the cursor shown and the attributes reset, each in
// the terminal's own control string.
void appendRestore(const TerminalControls& controls, bool graphicsShown,
                   std::string_view pictureDelete, std::string& out);

// Takes the character type of the locale the environment names (setlocale(LC_CTYPE, ""), the
// C library's choice among LC_ALL, LC_CTYPE and LANG) and tells whether its character set is
// UTF-8 (nl_langinfo(CODESET)). Only LC_CTYPE is set: every other category, numbers among
// them, stays the "C" locale. A locale the system does not have leaves the "C" locale: false.
bool takeLocaleCharacterSet();

// True for an unset or empty terminal type and for "dumb": such a terminal is sent no control
// sequence at all.
bool isDumbTerminal(const char* term);

}  // namespace terminal
