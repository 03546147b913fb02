#include "screen/screen.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "display/control_sequences.h"
#include "display/kitty.h"
#include "display/picture.h"
#include "display/sixel.h"
#include "display/text_cells.h"
#include "display/text_rows.h"
#include "terminal/terminal_restore.h"

namespace screen {
namespace {

using display::Presentation;
using display::ScreenImage;

// Room reserved once for one presentation: a full-screen sixel picture or kitty transfer.
constexpr std::size_t kFrameReserve = 1 << 20;
// Room for the text rows of a graphics screen: 90 columns and a line end, 30 rows.
constexpr std::size_t kKeptRowsReserve = 92 * 30;

void put(Screen& screen, std::string_view bytes) { output::writeOutput(*screen.out, bytes); }

// What a presentation leaves on the graphics screen that leaving it must delete.
std::string_view pictureDeleteOf(Presentation presentation) {
  return presentation == Presentation::kKitty ? display::kKittyDelete : std::string_view();
}

// No terminal: plain text, no control sequence.
void forget(Screen& screen) {
  terminal::forgetTerminal(screen.terminal);
  screen.presentation.presentation = Presentation::kNone;
}

// What standard error held while the graphics screen was up, written after what standard
// output has so far.
void releaseErrors(Screen& screen) {
  screen.presentation.errorsAwaitPage = false;
  if (screen.errors == nullptr || !screen.errors->holding) return;
  output::flushOutput(*screen.out);
  output::releaseOutput(*screen.errors);
}

// The clear asked for last, done now: the page scrolled up into the scrollback.
void clearPendingPage(Screen& screen) {
  if (!screen.mainScreen.clearPending) return;
  screen.mainScreen.clearPending = false;
  terminal::refreshSize(screen.terminal);
  std::string& frame = screen.presentation.frame;
  frame.clear();
  terminal::appendScrollingClear(screen.terminal.rows, screen.terminal.controls.clear, frame);
  put(screen, frame);
  screen.mainScreen.atLineStart = true;
  terminal::forgetQuestion(screen.mainScreen);
}

// What the graphics screen leaves on the main screen: its text rows kept, on lines of their own.
void appendKeptRows(const terminal::MainScreen& main, std::string& out) {
  if (main.keptRows.empty()) return;
  if (!main.atLineStart) out.append("\r\n");
  out.append(main.keptRows);
}

// The kept text rows of the graphics screen written to the main screen. What standard error
// held while it was up follows them at once, or (awaitPage) is held on for the next text on the
// main screen, so that the clear the dialogue asks for next does not scroll it out of sight: it
// heads the new page, or is written before the next read on the main screen when no text comes
// first.
void writeKeptText(Screen& screen, bool awaitPage) {
  terminal::MainScreen& main = screen.mainScreen;
  std::string& frame = screen.presentation.frame;
  frame.clear();
  appendKeptRows(main, frame);
  put(screen, frame);
  if (!main.keptRows.empty()) main.atLineStart = true;
  main.keptRows.clear();
  if (awaitPage && screen.errors != nullptr && !screen.errors->held.empty()) {
    screen.presentation.errorsAwaitPage = true;
  } else {
    releaseErrors(screen);
  }
}

// What a signal that ends the process while the image is shown leaves on the main screen: the
// rows kept so far and the image's, then what standard error holds.
void prepareEnding(Screen& screen, const ScreenImage& image) {
  std::string& text = screen.presentation.endingText;
  text.clear();
  if (!screen.mainScreen.atLineStart) text.append("\r\n");
  text.append(screen.mainScreen.keptRows);
  display::appendTextRows(image, text);
  if (screen.errors != nullptr && screen.errors->holding) text.append(screen.errors->held);
  terminal::prepareEndingText(text);
}

bool validImage(const ScreenImage& image) {
  return image.width > 0 && image.height > 0 && image.pixels != nullptr;
}

bool presentable(const ScreenImage& image) {
  return validImage(image) && image.width <= display::kMaxScreenWidth &&
         image.height <= display::kMaxScreenHeight;
}

// The text presentation: cells and braille, the terminal cursor on the text cursor's cell.
// Where the keys can move the view, a screen larger than the terminal shows the view's part
// with the hint on the last row (the cursor at the hint's end while its cell is out of view);
// else the part around the text cursor.
void presentTextCells(const terminal::TerminalState& terminal, bool keysMoveView,
                      const ScreenImage& image, PresentationState& state) {
  std::string& frame = state.frame;
  ScreenImage cells = image;
  if (cells.columns <= 0 || cells.rows <= 0 || cells.cellWidth <= 0 || cells.cellHeight <= 0) {
    return;
  }
  cells.cursorColumn = std::clamp(cells.cursorColumn, 0, cells.columns - 1);
  cells.cursorRow = std::clamp(cells.cursorRow, 0, cells.rows - 1);
  ViewLayout layout;
  if (keysMoveView) {
    layout = layoutView(state.view, cells.columns, cells.rows, terminal.columns, terminal.rows);
  } else {
    layout.window = display::cellWindow(cells, terminal.columns, terminal.rows);
  }
  const display::CellWindow& window = layout.window;
  display::encodeTextCells(cells, window, terminal.utf8, window.columns < terminal.columns, frame);
  if (window.rows < terminal.rows) {
    display::appendCursorPosition(window.rows + 1, 1, frame);
    frame.append(display::kEraseBelow);
  }
  const int row = cells.cursorRow - window.firstRow;
  const int column = cells.cursorColumn - window.firstColumn;
  state.cursorInView = row >= 0 && row < window.rows && column >= 0 && column < window.columns;
  state.echoRoom = window.columns - column;
  std::size_t hintEnd = frame.size();
  if (layout.hint) {
    display::appendCursorPosition(terminal.rows, 1, frame);
    hintEnd = frame.size();
    appendViewHint(layout, cells.columns, cells.rows, terminal.columns, state.enterContinues,
                   frame);
  }
  if (state.cursorInView) {
    display::appendCursorPosition(row + 1, column + 1, frame);
  } else {
    display::appendCursorPosition(terminal.rows, static_cast<int>(frame.size() - hintEnd) + 1,
                                  frame);
  }
}

// The sixel and kitty presentations: the picture at the top left, sized so that it and one
// text row fit without scrolling, with the text cursor drawn in it and the terminal cursor on
// the cell that shows it, so that typed text is echoed there. Returns the terminal column
// (1-based) the cursor is put in.
int presentPicture(const terminal::TerminalState& terminal, const ScreenImage& image,
                   PresentationState& state) {
  const int cellWidth =
      terminal.cellPixelWidth > 0 ? terminal.cellPixelWidth : terminal::kAssumedCellWidth;
  const int cellHeight =
      terminal.cellPixelHeight > 0 ? terminal.cellPixelHeight : terminal::kAssumedCellHeight;
  const display::PictureLayout layout =
      display::layoutPicture(image, terminal.columns * cellWidth, (terminal.rows - 1) * cellHeight);
  display::makePicture(image, layout, state.picture);
  display::drawPictureCursor(image, layout, state.picture);
  display::appendCursorPosition(1, 1, state.frame);
  if (state.presentation == Presentation::kSixel) {
    display::encodeSixel(state.picture, state.frame);
  } else {
    display::encodeKitty(state.picture, state.packed, state.frame);
  }
  const display::TerminalCell cursor =
      display::cursorTerminalCell(image, layout, cellWidth, cellHeight);
  const int column = std::clamp(cursor.column, 1, terminal.columns);
  display::appendCursorPosition(std::clamp(cursor.row, 1, terminal.rows), column, state.frame);
  return column;
}

// The two lines a terminal that cannot show the graphics screen gets on standard error, each
// short enough for an 80-column terminal where the type's name is short ("dumb").
void reportPlainTerminal(output::OutputStream& errors, const char* term) {
  std::string lines = "zephra: ";
  if (term == nullptr || term[0] == '\0') {
    lines += "TERM is not set";
  } else {
    lines += "TERM=";
    lines += term;
    lines += " has no cursor addressing";
  }
  lines +=
      ": the dialogue goes on as plain text\n"
      "zephra: --display text shows the graphics screen anyway\n";
  output::writeOutput(errors, lines);
  output::flushOutput(errors);
}

}  // namespace

void bindScreen(Screen& screen, output::OutputStream& out) {
  screen.out = &out;
  forget(screen);
}

void openTerminal(Screen& screen, output::OutputStream& errors, Presentation requested) {
  terminal::TerminalEndpoints endpoints;
  endpoints.outputFd = STDOUT_FILENO;
  endpoints.inputFd = STDIN_FILENO;
  endpoints.errorFd = STDERR_FILENO;
  endpoints.term = std::getenv("TERM");
  endpoints.utf8 = terminal::takeLocaleCharacterSet();
  endpoints.installSignalHandlers = true;
  openTerminalOn(screen, errors, requested, endpoints);
}

void openTerminalOn(Screen& screen, output::OutputStream& errors, Presentation requested,
                    const terminal::TerminalEndpoints& endpoints) {
  terminal::TerminalState& found = screen.terminal;
  if (!terminal::findTerminal(found, endpoints)) return;
  screen.errors = &errors;
  PresentationState& state = screen.presentation;
  state.frame.reserve(kFrameReserve);
  state.packed.reserve(kFrameReserve);
  display::reservePicture(state.picture);
  screen.mainScreen.keptRows.reserve(kKeptRowsReserve);
  state.endingText.reserve(kKeptRowsReserve);

  // What the terminal type can do. One that cannot put the cursor anywhere is sent nothing,
  // unless a presentation was asked for; the presentations speak ECMA-48.
  const bool plain = !terminal::learnControls(found, endpoints.term);
  if (plain) {
    found.controls =
        requested == Presentation::kAuto ? terminal::plainControls() : terminal::TerminalControls{};
  }

  // The restore is armed before the query, which changes the input mode.
  const int inputFd = found.inputIsTerminal ? endpoints.inputFd : -1;
  terminal::armRestore(found.outputFd, inputFd, found.controls, pictureDeleteOf(requested));
  terminal::startInput(screen.input, inputFd, endpoints.installSignalHandlers);
  found.restorePending = true;

  Presentation presentation = requested;
  if (requested == Presentation::kAuto) {
    terminal::QueryReplies replies;
    if (plain) {
      presentation = Presentation::kNone;
      reportPlainTerminal(errors, endpoints.term);
    } else if (!found.inputIsTerminal) {
      presentation = Presentation::kText;
    } else {
      output::flushOutput(*screen.out);
      presentation = terminal::askTerminal(found, screen.input, *screen.out,
                                           endpoints.queryMilliseconds, replies)
                         ? chooseFromReplies(replies)
                         : Presentation::kText;
    }
    if (presentation == Presentation::kKitty) {
      terminal::armRestore(found.outputFd, inputFd, found.controls, pictureDeleteOf(presentation));
    }
  }
  state.presentation = presentation;
}

Presentation chooseFromReplies(const terminal::QueryReplies& replies) {
  if (replies.kitty) return Presentation::kKitty;
  if (replies.sixel) return Presentation::kSixel;
  return Presentation::kText;
}

void writeText(Screen& screen, std::string_view text) {
  if (screen.terminal.isTerminal) {
    if (screen.terminal.graphicsShown) return;
    clearPendingPage(screen);
    if (screen.presentation.errorsAwaitPage) releaseErrors(screen);
    terminal::noteMainScreenText(screen.mainScreen, text);
  }
  put(screen, text);
}

void clearTextScreen(Screen& screen) {
  if (!screen.terminal.isTerminal || screen.terminal.controls.clear.empty()) return;
  screen.mainScreen.clearPending = true;
}

void showGraphicsScreen(Screen& screen) {
  if (!screen.terminal.isTerminal || screen.presentation.presentation == Presentation::kNone ||
      screen.terminal.graphicsShown) {
    return;
  }
  bool resized = false;
  resume(screen, resized);
  clearPendingPage(screen);
  // The line left open is ended here, so that nothing written on the main screen after the
  // graphics screen (a stop, the shell after a signal) is glued to it.
  if (!screen.mainScreen.atLineStart) writeText(screen, "\r\n");
  terminal::forgetQuestion(screen.mainScreen);
  screen.mainScreen.keptRows.clear();
  put(screen, screen.terminal.controls.alternateScreen);
  put(screen, screen.terminal.controls.clear);
  screen.terminal.graphicsShown = true;
  screen.terminal.restorePending = true;
  screen.presentation.presentedColumns = 0;
  screen.presentation.presentedRows = 0;
  screen.presentation.view = ScreenView{};
  terminal::prepareEndingText("");
  terminal::noteGraphicsScreen(true);
  if (screen.terminal.errorsOnTerminal && screen.errors != nullptr) {
    output::holdOutput(*screen.errors);
  }
}

void showTextScreen(Screen& screen) {
  if (!screen.terminal.graphicsShown) return;
  // After a stop the restore has left the graphics screen already.
  if (terminal::terminalHeld()) {
    std::string& frame = screen.presentation.frame;
    frame.clear();
    terminal::appendLeaveGraphicsScreen(screen.terminal.controls,
                                        pictureDeleteOf(screen.presentation.presentation), frame);
    put(screen, frame);
  }
  screen.terminal.graphicsShown = false;
  terminal::noteGraphicsScreen(false);
  writeKeptText(screen, true);
}

void keepTextRows(Screen& screen, const ScreenImage& image) {
  if (!screen.terminal.isTerminal || !screen.terminal.graphicsShown) return;
  display::appendTextRows(image, screen.mainScreen.keptRows);
}

void keepScrolledRow(Screen& screen, const ScreenImage& image) {
  if (!screen.terminal.isTerminal || !screen.terminal.graphicsShown) return;
  display::appendTextRow(image, 0, screen.mainScreen.keptRows);
}

void expectRead(Screen& screen, bool enterContinues) {
  screen.presentation.enterContinues = enterContinues;
}

void noteTypedLine(Screen& screen) {
  if (!screen.terminal.isTerminal || screen.terminal.graphicsShown) return;
  terminal::noteLineRead(screen.mainScreen);
  if (screen.terminal.inputIsTerminal) screen.mainScreen.atLineStart = true;
}

bool resume(Screen& screen, bool& resized) {
  const bool redraw = terminal::resumeTerminal(screen.terminal, screen.input, *screen.out, resized);
  // A presentation after a stop starts from a clear screen.
  if (redraw) screen.presentation.presentedColumns = 0;
  return redraw;
}

void present(Screen& screen, const ScreenImage& image) {
  terminal::TerminalState& shownOn = screen.terminal;
  if (!shownOn.isTerminal || !shownOn.graphicsShown || !presentable(image)) return;
  bool resized = false;
  resume(screen, resized);
  PresentationState& state = screen.presentation;
  state.shown = image;
  terminal::refreshSize(shownOn);
  const terminal::TerminalControls& controls = shownOn.controls;
  state.frame.clear();
  state.frame.append(controls.hideCursor);
  if (state.presentedColumns != shownOn.columns || state.presentedRows != shownOn.rows) {
    // A resized terminal keeps pieces of the last presentation: start from a clear screen.
    state.frame.append(controls.clear);
    state.presentedColumns = shownOn.columns;
    state.presentedRows = shownOn.rows;
  }
  if (state.presentation == Presentation::kText) {
    presentTextCells(shownOn, shownOn.inputIsTerminal, image, state);
  } else {
    const int column = presentPicture(shownOn, image, state);
    state.cursorInView = true;
    state.echoRoom = shownOn.columns - column + 1;
  }
  // A picture draws the cursor itself: the terminal's own would be painted over the picture's
  // pixels in the terminal's colours. Leaving the graphics screen shows it again.
  if (state.presentation == Presentation::kText) state.frame.append(controls.showCursor);
  put(screen, state.frame);
  prepareEnding(screen, image);
}

bool echoesInput(const Screen& screen) {
  return screen.terminal.isTerminal && screen.terminal.inputIsTerminal &&
         screen.terminal.graphicsShown;
}

void flush(Screen& screen) {
  if (screen.presentation.errorsAwaitPage && !screen.terminal.graphicsShown) releaseErrors(screen);
  output::flushOutput(*screen.out);
}

void restoreTerminal(Screen& screen) {
  if (!screen.terminal.isTerminal || !screen.terminal.restorePending) return;
  std::string& frame = screen.presentation.frame;
  frame.clear();
  // After a stop the terminal was given back already; it was put back then.
  if (terminal::terminalHeld()) {
    terminal::appendRestore(screen.terminal.controls, screen.terminal.graphicsShown,
                            pictureDeleteOf(screen.presentation.presentation), frame);
  }
  put(screen, frame);
  screen.terminal.graphicsShown = false;
  terminal::noteGraphicsScreen(false);
  writeKeptText(screen, false);
  screen.mainScreen.clearPending = false;
  output::flushOutput(*screen.out);
  screen.terminal.restorePending = false;
  screen.input.keyMode = false;
  terminal::restoreInputMode();
}

}  // namespace screen
