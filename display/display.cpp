#include "display/display.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "display/kitty.h"
#include "display/picture.h"
#include "display/save_directory.h"
#include "display/sixel.h"
#include "display/terminal.h"
#include "display/terminal_input.h"
#include "display/terminal_restore.h"
#include "display/terminal_signals.h"
#include "display/text_cells.h"

namespace display {
namespace {

// Room reserved once for one presentation: a full-screen sixel picture or kitty transfer.
constexpr std::size_t kFrameReserve = 1 << 20;
// Room for the text rows of a graphics screen: 90 columns and a line end, 30 rows.
constexpr std::size_t kKeptRowsReserve = 92 * 30;

void put(Display& display, std::string_view bytes) { writeOutput(display.output, bytes); }

bool sameTerminal(int outputFd, int inputFd) {
  struct stat output {};
  struct stat input {};
  return isatty(inputFd) == 1 && fstat(outputFd, &output) == 0 && fstat(inputFd, &input) == 0 &&
         output.st_rdev == input.st_rdev;
}

void refreshSize(Display& display) {
  // A terminal that reports no size keeps the size last read.
  TerminalSize size;
  if (!readTerminalSize(display.terminal.outputFd, size)) return;
  display.terminal.columns = size.columns;
  display.terminal.rows = size.rows;
  display.terminal.cellPixelWidth = size.cellPixelWidth;
  display.terminal.cellPixelHeight = size.cellPixelHeight;
}

constexpr std::string_view kStandardOutputName = "standard output";
constexpr std::string_view kStandardErrorName = "standard error";

// No terminal: plain text, no control sequence.
void forgetTerminal(Display& display) {
  display.terminal.outputFd = -1;
  display.terminal.isTerminal = false;
  display.terminal.inputIsTerminal = false;
  display.abilities.presentation = Presentation::kNone;
  display.terminal.graphicsShown = false;
  display.terminal.restorePending = false;
}

// The clear asked for last, done now: the page scrolled up into the scrollback.
void clearPendingPage(Display& display) {
  if (!display.mainScreen.clearPending) return;
  display.mainScreen.clearPending = false;
  refreshSize(display);
  display.presentation.frame.clear();
  appendScrollingClear(display.terminal.rows, display.abilities.controls.clear,
                       display.presentation.frame);
  put(display, display.presentation.frame);
  display.mainScreen.atLineStart = true;
}

// The kept text rows of the graphics screen, written to the main screen on a line of their own.
void writeKeptRows(Display& display) {
  MainScreen& screen = display.mainScreen;
  if (screen.keptRows.empty()) return;
  if (!screen.atLineStart) put(display, "\r\n");
  put(display, screen.keptRows);
  screen.keptRows.clear();
  screen.atLineStart = true;
}

bool validImage(const ScreenImage& image) {
  return image.width > 0 && image.height > 0 && image.pixels != nullptr;
}

bool presentable(const ScreenImage& image) {
  return validImage(image) && image.width <= kMaxScreenWidth && image.height <= kMaxScreenHeight;
}

// The text presentation: cells and braille, the terminal cursor on the text cursor's cell.
// Where the keys can move the view, a screen larger than the terminal shows the view's part
// with the hint on the last row (the cursor at the hint's end while its cell is out of view);
// else the part around the text cursor.
void presentTextCells(const TerminalState& terminal, bool keysMoveView, const ScreenImage& image,
                      PresentationState& state) {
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
    layout.window = cellWindow(cells, terminal.columns, terminal.rows);
  }
  const CellWindow& window = layout.window;
  encodeTextCells(cells, window, terminal.utf8, window.columns < terminal.columns, frame);
  if (window.rows < terminal.rows) {
    appendCursorPosition(window.rows + 1, 1, frame);
    frame.append(kEraseBelow);
  }
  const int row = cells.cursorRow - window.firstRow;
  const int column = cells.cursorColumn - window.firstColumn;
  state.cursorInView = row >= 0 && row < window.rows && column >= 0 && column < window.columns;
  state.echoRoom = window.columns - column;
  std::size_t hintEnd = frame.size();
  if (layout.hint) {
    appendCursorPosition(terminal.rows, 1, frame);
    hintEnd = frame.size();
    appendViewHint(layout, cells.columns, cells.rows, terminal.columns, frame);
  }
  if (state.cursorInView) {
    appendCursorPosition(row + 1, column + 1, frame);
  } else {
    appendCursorPosition(terminal.rows, static_cast<int>(frame.size() - hintEnd) + 1, frame);
  }
}

// The sixel and kitty presentations: the picture at the top left, sized so that it and one
// text row fit without scrolling, with the text cursor drawn in it and the terminal cursor on
// the cell that shows it, so that typed text is echoed there. Returns the terminal column
// (1-based) the cursor is put in.
int presentPicture(const TerminalState& terminal, Presentation presentation,
                   const ScreenImage& image, PresentationState& state) {
  const int cellWidth = terminal.cellPixelWidth > 0 ? terminal.cellPixelWidth : kAssumedCellWidth;
  const int cellHeight =
      terminal.cellPixelHeight > 0 ? terminal.cellPixelHeight : kAssumedCellHeight;
  const PictureLayout layout =
      layoutPicture(image, terminal.columns * cellWidth, (terminal.rows - 1) * cellHeight);
  makePicture(image, layout, state.picture);
  drawPictureCursor(image, layout, state.picture);
  appendCursorPosition(1, 1, state.frame);
  if (presentation == Presentation::kSixel) {
    encodeSixel(state.picture, state.frame);
  } else {
    encodeKitty(state.picture, state.packed, state.frame);
  }
  const TerminalCell cursor = cursorTerminalCell(image, layout, cellWidth, cellHeight);
  const int column = std::clamp(cursor.column, 1, terminal.columns);
  appendCursorPosition(std::clamp(cursor.row, 1, terminal.rows), column, state.frame);
  return column;
}

// The one line a terminal that cannot show the graphics screen gets on standard error.
void reportPlainTerminal(Display& display, const char* term) {
  std::string line = "zephra: ";
  if (term == nullptr || term[0] == '\0') {
    line += "TERM is not set";
  } else {
    line += "TERM=";
    line += term;
    line += " has no cursor addressing";
  }
  line +=
      ": the graphics screen needs a terminal with cursor addressing, so the dialogue goes on "
      "as plain text (--display text shows the screen anyway)\n";
  writeErrors(display, line);
}

}  // namespace

void bindStreams(Display& display, std::ostream& out, std::ostream& errors) {
  bindOutputStream(display.output, kStandardOutputName, out);
  bindOutputStream(display.errors, kStandardErrorName, errors);
  forgetTerminal(display);
}

void bindDescriptors(Display& display, int outputFd, int errorFd) {
  bindOutputDescriptor(display.output, kStandardOutputName, outputFd);
  bindOutputDescriptor(display.errors, kStandardErrorName, errorFd);
  forgetTerminal(display);
}

void openTerminal(Display& display, Presentation requested) {
  TerminalEndpoints endpoints;
  endpoints.outputFd = STDOUT_FILENO;
  endpoints.inputFd = STDIN_FILENO;
  endpoints.term = std::getenv("TERM");
  endpoints.utf8 = takeLocaleCharacterSet();
  endpoints.installSignalHandlers = true;
  openTerminalOn(display, requested, endpoints);
}

void openTerminalOn(Display& display, Presentation requested, const TerminalEndpoints& endpoints) {
  if (endpoints.outputFd < 0 || isatty(endpoints.outputFd) != 1) return;
  display.terminal.isTerminal = true;
  display.terminal.outputFd = endpoints.outputFd;
  display.terminal.inputIsTerminal =
      endpoints.inputFd >= 0 && sameTerminal(endpoints.outputFd, endpoints.inputFd);
  display.terminal.utf8 = endpoints.utf8;
  refreshSize(display);
  display.presentation.frame.reserve(kFrameReserve);
  display.presentation.packed.reserve(kFrameReserve);
  reservePicture(display.presentation.picture);
  display.mainScreen.keptRows.reserve(kKeptRowsReserve);

  // What the terminal type can do. One that cannot put the cursor anywhere is sent nothing,
  // unless a presentation was asked for; the presentations speak ECMA-48.
  TerminalControls& controls = display.abilities.controls;
  controls = TerminalControls{};
  const bool known =
      !isDumbTerminal(endpoints.term) && readTerminfo(endpoints.term, endpoints.outputFd, controls);
  const bool plain = isDumbTerminal(endpoints.term) || (known && !controls.cursorAddressing);
  if (plain) controls = requested == Presentation::kAuto ? plainControls() : TerminalControls{};

  // The restore is armed before the query, which changes the input mode.
  TerminalInput& input = display.input;
  input = TerminalInput{};
  input.fd = display.terminal.inputIsTerminal ? endpoints.inputFd : -1;
  armRestore(display.terminal.outputFd, input.fd, controls, requested == Presentation::kKitty);
  termios found{};
  if (foundInputMode(found)) input.editing = editingCharactersOf(found);
  if (endpoints.installSignalHandlers) {
    installTerminalSignals(input.waitMask);
    input.signalsInstalled = true;
  }
  display.terminal.restorePending = true;

  Presentation presentation = requested;
  if (requested == Presentation::kAuto) {
    if (plain) {
      presentation = Presentation::kNone;
      reportPlainTerminal(display, endpoints.term);
    } else if (!display.terminal.inputIsTerminal) {
      presentation = Presentation::kText;
    } else {
      flushOutput(display.output);
      presentation = askTerminal(display, endpoints.queryMilliseconds);
    }
    if (presentation == Presentation::kKitty) {
      armRestore(display.terminal.outputFd, input.fd, controls, true);
    }
  }
  display.abilities.presentation = presentation;
}

bool setSaveDirectory(Display& display, std::string_view directory) {
  std::string message;
  if (!prepareSaveDirectory(directory, display.snapshots.folder, message)) {
    writeErrors(display, message + "\n");
    display.snapshots.saving = false;
    return false;
  }
  display.snapshots.saving = true;
  display.snapshots.savedScreens = 0;
  return true;
}

void writeErrors(Display& display, std::string_view text) {
  writeOutput(display.errors, text);
  flushOutput(display.errors);
}

void writeText(Display& display, std::string_view text) {
  if (display.terminal.isTerminal) {
    if (display.terminal.graphicsShown) return;
    clearPendingPage(display);
    noteMainScreenText(display.mainScreen, text);
    noteQuestionText(display.input.question, text);
  }
  put(display, text);
}

void clearTextScreen(Display& display) {
  if (!display.terminal.isTerminal || display.abilities.controls.clear.empty()) return;
  display.mainScreen.clearPending = true;
}

void showGraphicsScreen(Display& display) {
  if (!display.terminal.isTerminal || display.abilities.presentation == Presentation::kNone ||
      display.terminal.graphicsShown) {
    return;
  }
  bool resized = false;
  resumeTerminal(display, resized);
  clearPendingPage(display);
  put(display, display.abilities.controls.alternateScreen);
  put(display, display.abilities.controls.clear);
  display.terminal.graphicsShown = true;
  display.terminal.restorePending = true;
  display.presentation.presentedColumns = 0;
  display.presentation.presentedRows = 0;
  display.presentation.view = ScreenView{};
  noteGraphicsScreen(true);
}

void showTextScreen(Display& display) {
  if (!display.terminal.graphicsShown) return;
  // After a stop the restore has left the graphics screen already.
  if (terminalHeld()) {
    display.presentation.frame.clear();
    appendLeaveGraphicsScreen(display.abilities.controls,
                              display.abilities.presentation == Presentation::kKitty,
                              display.presentation.frame);
    put(display, display.presentation.frame);
  }
  display.terminal.graphicsShown = false;
  noteGraphicsScreen(false);
  writeKeptRows(display);
}

void keepTextRows(Display& display, const ScreenImage& image) {
  if (!display.terminal.isTerminal || !display.terminal.graphicsShown) return;
  display.mainScreen.keptRows.clear();
  appendTextRows(image, display.mainScreen.keptRows);
}

void noteTypedLine(Display& display) {
  if (display.terminal.isTerminal && display.terminal.inputIsTerminal &&
      !display.terminal.graphicsShown) {
    display.mainScreen.atLineStart = true;
  }
}

void present(Display& display, const ScreenImage& image) {
  if (!display.terminal.isTerminal || !display.terminal.graphicsShown || !presentable(image))
    return;
  bool resized = false;
  resumeTerminal(display, resized);
  display.presentation.shown = image;
  refreshSize(display);
  const TerminalControls& controls = display.abilities.controls;
  display.presentation.frame.clear();
  display.presentation.frame.append(controls.hideCursor);
  if (display.presentation.presentedColumns != display.terminal.columns ||
      display.presentation.presentedRows != display.terminal.rows) {
    // A resized terminal keeps pieces of the last presentation: start from a clear screen.
    display.presentation.frame.append(controls.clear);
    display.presentation.presentedColumns = display.terminal.columns;
    display.presentation.presentedRows = display.terminal.rows;
  }
  if (display.abilities.presentation == Presentation::kText) {
    presentTextCells(display.terminal, display.terminal.inputIsTerminal, image,
                     display.presentation);
  } else {
    const int column = presentPicture(display.terminal, display.abilities.presentation, image,
                                      display.presentation);
    display.presentation.cursorInView = true;
    display.presentation.echoRoom = display.terminal.columns - column + 1;
  }
  // A picture draws the cursor itself: the terminal's own would be painted over the picture's
  // pixels in the terminal's colours. Leaving the graphics screen shows it again.
  if (display.abilities.presentation == Presentation::kText) {
    display.presentation.frame.append(controls.showCursor);
  }
  put(display, display.presentation.frame);
}

bool echoesInput(const Display& display) {
  return display.terminal.isTerminal && display.terminal.inputIsTerminal &&
         display.terminal.graphicsShown;
}

void keepScreen(Display& display, const ScreenImage& image) {
  if (!display.snapshots.saving || !validImage(image)) return;
  ++display.snapshots.savedScreens;
  std::string message;
  if (!saveSnapshot(display.snapshots.folder, display.snapshots.savedScreens, image,
                    display.snapshots.encoded, message)) {
    ++display.unsavedFiles;
    writeErrors(display, message + "\n");
  }
}

void flush(Display& display) { flushOutput(display.output); }

bool outputLost(const Display& display) {
  return display.output.error != 0 || display.errors.error != 0;
}

void endOutput(Display& display) {
  closeOutput(display.output);
  if (display.output.error != 0) {
    std::string line;
    appendLoss(display.output, line);
    line.push_back('\n');
    writeOutput(display.errors, line);
  }
  closeOutput(display.errors);
}

void restoreTerminal(Display& display) {
  if (!display.terminal.isTerminal || !display.terminal.restorePending) return;
  display.presentation.frame.clear();
  // After a stop the terminal was given back already; it was put back then.
  if (terminalHeld()) {
    appendRestore(display.abilities.controls, display.terminal.graphicsShown,
                  display.abilities.presentation == Presentation::kKitty,
                  display.presentation.frame);
  }
  put(display, display.presentation.frame);
  display.terminal.graphicsShown = false;
  noteGraphicsScreen(false);
  writeKeptRows(display);
  display.mainScreen.clearPending = false;
  flushOutput(display.output);
  display.terminal.restorePending = false;
  display.input.keyMode = false;
  restoreInputMode();
}

}  // namespace display
