// How the adapter's screen reaches a person. The display owns standard output, standard error
// and the terminal behind them: it writes console text and the program's reports and notes
// any write that fails, switches between the normal screen and the graphics screen, presents
// a screen image (pixels, palette, text cells) in one of several presentations, keeps
// snapshots as PNG files, and puts the terminal back as it found it on every way out. It
// knows nothing of adapters or video modes, only what it is handed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "display/main_screen.h"
#include "display/picture.h"
#include "display/screen_image.h"
#include "display/screen_view.h"
#include "display/terminal_input.h"
#include "display/terminfo.h"
#include "output/program_output.h"

namespace display {

// The terminal a display is opened on. openTerminal uses standard output and standard input,
// the environment's TERM and locale, and the real signal handlers; tests open a
// pseudo-terminal through openTerminalOn.
struct TerminalEndpoints {
  int outputFd = -1;
  int inputFd = -1;
  const char* term = nullptr;  // the terminal's type name, nullptr when unset
  bool utf8 = false;           // the locale's character set is UTF-8
  bool installSignalHandlers = false;
  int queryMilliseconds = 300;  // how long the presentation query waits for replies
};

// The terminal behind standard output as far as the display has found it, and what a restore
// still has to undo.
struct TerminalState {
  int outputFd = -1;             // -1 when not a terminal; the input's is TerminalInput::fd
  bool isTerminal = false;       // standard output is a terminal: control sequences allowed
  bool inputIsTerminal = false;  // standard input is that terminal too
  bool utf8 = false;             // braille needs a UTF-8 locale
  bool graphicsShown = false;    // the graphics screen (the alternate screen) is up
  bool restorePending = false;   // something was written that a restore must undo
  int columns = 80;              // size in cells, read anew at each presentation
  int rows = 24;
  int cellPixelWidth = 0;  // cell size in pixels, 0 when the terminal does not say
  int cellPixelHeight = 0;
};

// What the terminal was found able to show, once at start-up, and the control strings that
// show it.
struct TerminalAbilities {
  Presentation presentation = Presentation::kNone;
  TerminalControls controls;
};

// The presentation's working state: the terminal size of the last presentation (a change
// clears the screen first), the screen last presented (drawn again on a window change or after
// a stop) with the view of it that the keys move, where a typed line echoes, and the output
// buffers, reserved once when the terminal is opened so that presenting allocates nothing.
struct PresentationState {
  int presentedColumns = 0;
  int presentedRows = 0;
  ScreenImage shown;
  ScreenView view;           // the text presentation's part of a screen larger than the terminal
  bool cursorInView = true;  // the text cursor's cell is shown, and the terminal cursor is on it
  int echoRoom = 0;          // columns a typed line may fill from the cursor without wrapping
  std::string frame;         // one presentation's bytes
  Picture picture;           // the sixel and kitty presentations' picture
  std::string packed;        // the kitty presentation's PNG
};

// Snapshots for --save-screens: FOLDER/pass-001.png, pass-002.png, ...
struct SnapshotWriter {
  std::filesystem::path folder;
  bool saving = false;
  int savedScreens = 0;  // snapshots taken, written or not: the next one's number less one
  std::string encoded;   // the last snapshot's PNG bytes, kept for its room
};

struct Display {
  // The run's standard output (console text and the terminal's control sequences) and standard
  // error; owned by the run.
  output::ProgramOutput* output = nullptr;
  TerminalState terminal;
  TerminalAbilities abilities;
  PresentationState presentation;
  MainScreen mainScreen;
  SnapshotWriter snapshots;
  TerminalInput input;
};

// Binds the display to the run's output and no terminal yet (openTerminal looks for one):
// everything written goes to standard output unchanged and no control sequence is written.
void bindDisplay(Display& display, output::ProgramOutput& output);

// Looks at standard output and standard input and, when output is a terminal, learns what the
// terminal type can do (terminfo), resolves kAuto to a presentation (querying the terminal
// when input is the terminal too), records the terminal's size and installs the signal
// handlers (terminal_signals.h). Keys typed during the query are kept for the reads.
void openTerminal(Display& display, Presentation requested);

// openTerminal on the given descriptors and environment. When outputFd is not a terminal
// nothing changes. An unset or "dumb" terminal type, or one whose terminfo entry has no
// cursor addressing, gets no control sequence at all: kAuto becomes kNone, with one line on
// standard error saying why. An explicit presentation is used as asked (with the ECMA-48
// sequences where the entry has none). Otherwise kAuto becomes kText when input is not that
// terminal, else it asks the terminal.
void openTerminalOn(Display& display, Presentation requested, const TerminalEndpoints& endpoints);

// Prepares FOLDER for --save-screens (creating it and its missing parents). Returns false,
// with a reason written on standard error, when files cannot be created in it.
bool setSaveDirectory(Display& display, std::string_view directory);

// Console text. On a terminal showing the graphics screen the text is not written: the
// presentation shows it. Everywhere else it is written unchanged.
void writeText(Display& display, std::string_view text);

// Clears the terminal's visible screen by scrolling its page up into the scrollback, when
// the next text is written or the graphics screen is shown: a clear with nothing after it
// (the program's last) leaves the page on screen. Nothing when not a terminal or when the
// terminal cannot clear.
void clearTextScreen(Display& display);

// Switches to the graphics screen (the terminal's alternate screen, cleared) and back; back
// on the main screen, the text rows last kept are written there as lines. Nothing is written
// when not a terminal; with the kNone presentation the terminal stays on its normal screen
// and console text keeps being written there.
void showGraphicsScreen(Display& display);
void showTextScreen(Display& display);

// Keeps the text rows of the graphics screen being left, to be written to the main screen by
// showTextScreen or restoreTerminal, so that they stay in the terminal's scrollback. Nothing
// unless the graphics screen is up on a terminal.
void keepTextRows(Display& display, const ScreenImage& image);

// Notes that the user ended a line typed at the terminal: its echo left the cursor at the
// start of a line of the main screen (when that is where it was typed).
void noteTypedLine(Display& display);

// Shows the image in the chosen presentation and leaves the terminal cursor where the
// emulated text cursor stands, ready for a read. The terminal's size is read anew each time.
// A text presentation larger than the terminal shows the part the view holds, with a hint on
// the last row, when the keys can move the view (input is the terminal); else the part around
// the text cursor. The image is kept for drawing again while the read waits. Nothing unless
// the graphics screen is up on a terminal.
void present(Display& display, const ScreenImage& image);

// True when a line the user types must also be drawn into the graphics screen, as the
// keyboard's echo would have been: input and output are the terminal and the graphics
// screen is up.
bool echoesInput(const Display& display);

// Writes the next snapshot file when --save-screens is in force, in any presentation. A
// snapshot that cannot be written is named on standard error with the reason and counted as
// unsaved; the run goes on.
void keepScreen(Display& display, const ScreenImage& image);

// Flushes pending output, before a read and before the program ends.
void flush(Display& display);

// Puts the terminal back: main screen (with the text rows kept of the graphics screen),
// cursor shown, attributes reset, input mode as found. A clear still pending is dropped, so
// the last page stays on screen. Safe to call more than once; nothing when not a terminal.
void restoreTerminal(Display& display);

}  // namespace display
