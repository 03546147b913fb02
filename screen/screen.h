// The screens a person sees on the terminal: console text on the terminal's main screen, and
// the adapter's graphics screen presented on its alternate screen in one of the presentations
// (sixel, kitty, text cells). This layer opens the terminal and picks the presentation, puts
// each presented screen onto the terminal, reads lines while it is shown (redrawing it for the
// view keys, a change of size or a stop) and puts the terminal back on every way out. It
// knows nothing of adapters or video modes, only the screen images it is handed.
#pragma once

#include <string>
#include <string_view>

#include "display/picture.h"
#include "display/screen_image.h"
#include "output/output_stream.h"
#include "screen/screen_view.h"
#include "terminal/main_screen.h"
#include "terminal/terminal.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_query.h"

namespace screen {

// The presentation's working state: the presentation the terminal was found able to show, the
// terminal size of the last presentation (a change clears the screen first), the screen last
// presented (drawn again on a window change or after a stop) with the view of it that the
// keys move, where a typed line echoes, and the output buffers, reserved once when the
// terminal is opened so that presenting allocates nothing.
struct PresentationState {
  display::Presentation presentation = display::Presentation::kNone;
  int presentedColumns = 0;
  int presentedRows = 0;
  display::ScreenImage shown;
  ScreenView view;              // the text presentation's part of a screen larger than the terminal
  bool cursorInView = true;     // the text cursor's cell is shown, and the terminal cursor is on it
  int echoRoom = 0;             // columns a typed line may fill from the cursor without wrapping
  bool enterContinues = false;  // Enter alone ends the read waiting (the hint says so)
  std::string frame;            // one presentation's bytes
  display::Picture picture;     // the sixel and kitty presentations' picture
  std::string packed;           // the kitty presentation's PNG
  std::string endingText;       // what an ending signal leaves on the main screen
  bool errorsAwaitPage = false;  // what standard error held heads the next main-screen text
};

struct Screen {
  // Standard output, owned by the run: console text and the terminal's control sequences.
  output::OutputStream* out = nullptr;
  // Standard error, owned by the run: held while the graphics screen covers its terminal.
  output::OutputStream* errors = nullptr;
  terminal::TerminalState terminal;
  terminal::MainScreen mainScreen;
  terminal::TerminalInput input;
  PresentationState presentation;
};

// Binds the screen to the run's standard output and no terminal yet (openTerminal looks for
// one): everything written goes to out unchanged and no control sequence is written.
void bindScreen(Screen& screen, output::OutputStream& out);

// Looks at standard output, standard input and standard error and, when output is a terminal,
// learns what the terminal type can do (terminfo), resolves kAuto to a presentation (querying
// the terminal when input is the terminal too), records the terminal's size and installs the
// signal handlers (terminal_signals.h). Keys typed during the query are kept for the reads.
// errors, standard error, takes the lines a terminal that cannot show the graphics screen gets;
// where it goes to the same terminal, what is written to it while the graphics screen is up is
// held and written on the main screen after the graphics screen's text, so that it is seen.
void openTerminal(Screen& screen, output::OutputStream& errors, display::Presentation requested);

// openTerminal on the given descriptors and environment. When outputFd is not a terminal
// nothing changes. An unset or "dumb" terminal type, or one whose terminfo entry has no
// cursor addressing, gets no control sequence at all: kAuto becomes kNone, with one line on
// errors saying why. An explicit presentation is used as asked (with the ECMA-48 sequences
// where the entry has none). Otherwise kAuto becomes kText when input is not that terminal,
// else it asks the terminal.
void openTerminalOn(Screen& screen, output::OutputStream& errors, display::Presentation requested,
                    const terminal::TerminalEndpoints& endpoints);

// The presentation the terminal's replies to the start-up query ask for: kitty, else sixel,
// else text.
display::Presentation chooseFromReplies(const terminal::QueryReplies& replies);

// Console text. On a terminal showing the graphics screen the text is not written: the
// presentation shows it. Everywhere else it is written unchanged.
void writeText(Screen& screen, std::string_view text);

// Clears the terminal's visible screen by scrolling its page up into the scrollback, when
// the next text is written or the graphics screen is shown: a clear with nothing after it
// (the program's last) leaves the page on screen. Nothing when not a terminal or when the
// terminal cannot clear.
void clearTextScreen(Screen& screen);

// Switches to the graphics screen (the terminal's alternate screen, cleared) and back. A line
// left open on the main screen is ended first. Back on the main screen, the text rows kept are
// written there as lines; what standard error held is written with the next text there (after
// the clear that starts a new page, so that it is seen) or before the next read, whichever comes
// first. Nothing is written when not a terminal; with the kNone presentation the terminal stays
// on its normal screen and console text keeps being written there.
void showGraphicsScreen(Screen& screen);
void showTextScreen(Screen& screen);

// Keeps the text rows of the graphics screen, before they are cleared or it is left, after
// those kept so far, to be written to the main screen by showTextScreen or restoreTerminal so
// that they stay in the terminal's scrollback. Nothing unless the graphics screen is up on a
// terminal.
void keepTextRows(Screen& screen, const display::ScreenImage& image);

// Keeps the image's top text row, about to scroll off the graphics screen, in the same way.
void keepScrolledRow(Screen& screen, const display::ScreenImage& image);

// Tells the next presentation what Enter alone does at the read about to start: ends it
// (enterContinues: a wait for any line) or not (a read for a value goes on to the next line).
void expectRead(Screen& screen, bool enterContinues);

// Notes that a line was read: the user's Enter left the cursor at the start of a line of the
// main screen (when that is where it was typed), and what is written next is a new question.
void noteTypedLine(Screen& screen);

// Shows the image in the chosen presentation and leaves the terminal cursor where the
// emulated text cursor stands, ready for a read. The terminal's size is read anew each time.
// A text presentation larger than the terminal shows the part the view holds, with a hint on
// the last row, when the keys can move the view (input is the terminal); else the part around
// the text cursor. The image is kept for drawing again while the read waits, and what a signal
// that ends the process then leaves on the main screen is prepared. Nothing unless the graphics
// screen is up on a terminal.
void present(Screen& screen, const display::ScreenImage& image);

// True when a line the user types must also be drawn into the graphics screen, as the
// keyboard's echo would have been: input and output are the terminal and the graphics
// screen is up.
bool echoesInput(const Screen& screen);

// Flushes pending output, before a read and before the program ends; on the main screen what
// standard error still held goes first.
void flush(Screen& screen);

// Puts the terminal back: main screen (with the text rows kept of the graphics screen and
// what standard error held), cursor shown, attributes reset, input mode as found. A clear still
// pending is dropped, so the last page stays on screen. Safe to call more than once; nothing when
// not a terminal.
void restoreTerminal(Screen& screen);

// Takes the terminal again after a stop and the signal flags (terminal::resumeTerminal); a
// presentation after it starts from a clear screen. Returns true when what was on the
// terminal must be drawn again.
bool resume(Screen& screen, bool& resized);

}  // namespace screen
