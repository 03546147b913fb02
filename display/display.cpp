#include "display/display.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ostream>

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

void put(Display& display, std::string_view bytes) {
  display.terminal.out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool sameTerminal(int outputFd, int inputFd) {
  struct stat output {};
  struct stat input {};
  return isatty(inputFd) == 1 && fstat(outputFd, &output) == 0 && fstat(inputFd, &input) == 0 &&
         output.st_rdev == input.st_rdev;
}

void refreshSize(Display& display) {
  TerminalSize size;
  size.columns = display.terminal.columns;
  size.rows = display.terminal.rows;
  size.cellPixelWidth = display.terminal.cellPixelWidth;
  size.cellPixelHeight = display.terminal.cellPixelHeight;
  if (!readTerminalSize(display.terminal.outputFd, size)) return;
  display.terminal.columns = size.columns;
  display.terminal.rows = size.rows;
  display.terminal.cellPixelWidth = size.cellPixelWidth;
  display.terminal.cellPixelHeight = size.cellPixelHeight;
}

bool validImage(const ScreenImage& image) {
  return image.width > 0 && image.height > 0 && image.pixels != nullptr;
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
// text row fit without scrolling, and the terminal cursor where the text cursor stands in it.
// Returns the terminal column (1-based) the cursor is put in.
int presentPicture(const TerminalState& terminal, Presentation presentation,
                   const ScreenImage& image, PresentationState& state) {
  const int cellWidth = terminal.cellPixelWidth > 0 ? terminal.cellPixelWidth : kAssumedCellWidth;
  const int cellHeight =
      terminal.cellPixelHeight > 0 ? terminal.cellPixelHeight : kAssumedCellHeight;
  PictureScale scale;
  fitPicture(image, terminal.columns * cellWidth, (terminal.rows - 1) * cellHeight, scale);
  appendCursorPosition(1, 1, state.frame);
  if (presentation == Presentation::kSixel) {
    encodeSixel(image, scale, state.frame);
  } else {
    encodeKitty(image, scale, state.packed, state.frame);
  }
  const int x = pictureX(scale, image.cursorColumn * image.cellWidth);
  const int y = pictureY(scale, image.cursorRow * image.cellHeight);
  const int column = std::clamp(x / cellWidth + 1, 1, terminal.columns);
  appendCursorPosition(std::clamp(y / cellHeight + 1, 1, terminal.rows), column, state.frame);
  return column;
}

// The one line a terminal that cannot show the graphics screen gets on the error stream.
void reportPlainTerminal(std::ostream& errors, const char* term) {
  errors << "zephra: ";
  if (term == nullptr || term[0] == '\0') {
    errors << "TERM is not set";
  } else {
    errors << "TERM=" << term << " has no cursor addressing";
  }
  errors << ": the graphics screen needs a terminal with cursor addressing, so the dialogue "
            "goes on as plain text (--display text shows the screen anyway)\n";
  errors.flush();
}

}  // namespace

void bindStreams(Display& display, std::ostream& out, std::ostream& errors) {
  display.terminal.out = &out;
  display.terminal.errors = &errors;
  display.terminal.outputFd = -1;
  display.terminal.inputFd = -1;
  display.terminal.isTerminal = false;
  display.terminal.inputIsTerminal = false;
  display.abilities.presentation = Presentation::kNone;
  display.terminal.graphicsShown = false;
  display.terminal.restorePending = false;
}

void openTerminal(Display& display, Presentation requested) {
  TerminalEndpoints endpoints;
  endpoints.outputFd = STDOUT_FILENO;
  endpoints.inputFd = STDIN_FILENO;
  endpoints.term = std::getenv("TERM");
  endpoints.utf8 =
      isUtf8Locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  endpoints.installSignalHandlers = true;
  openTerminalOn(display, requested, endpoints);
}

void openTerminalOn(Display& display, Presentation requested, const TerminalEndpoints& endpoints) {
  if (endpoints.outputFd < 0 || isatty(endpoints.outputFd) != 1) return;
  display.terminal.isTerminal = true;
  display.terminal.outputFd = endpoints.outputFd;
  display.terminal.inputIsTerminal =
      endpoints.inputFd >= 0 && sameTerminal(endpoints.outputFd, endpoints.inputFd);
  display.terminal.inputFd = display.terminal.inputIsTerminal ? endpoints.inputFd : -1;
  display.terminal.utf8 = endpoints.utf8;
  refreshSize(display);
  display.presentation.frame.reserve(kFrameReserve);
  display.presentation.packed.reserve(kFrameReserve);

  // What the terminal type can do. One that cannot put the cursor anywhere is sent nothing,
  // unless a presentation was asked for; the presentations speak ECMA-48.
  TerminalControls& controls = display.abilities.controls;
  controls = TerminalControls{};
  const bool known =
      !isDumbTerminal(endpoints.term) && readTerminfo(endpoints.term, endpoints.outputFd, controls);
  const bool plain = isDumbTerminal(endpoints.term) || (known && !controls.cursorAddressing);
  if (plain) controls = requested == Presentation::kAuto ? plainControls() : TerminalControls{};

  // The restore is armed before the query, which changes the input mode.
  armRestore(display.terminal.outputFd, display.terminal.inputFd, controls,
             requested == Presentation::kKitty);
  TerminalInput& input = display.input;
  input = TerminalInput{};
  input.fd = display.terminal.inputFd;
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
      reportPlainTerminal(*display.terminal.errors, endpoints.term);
    } else if (!display.terminal.inputIsTerminal) {
      presentation = Presentation::kText;
    } else {
      display.terminal.out->flush();
      presentation = askTerminal(display, endpoints.queryMilliseconds);
    }
    if (presentation == Presentation::kKitty) {
      armRestore(display.terminal.outputFd, display.terminal.inputFd, controls, true);
    }
  }
  display.abilities.presentation = presentation;
}

bool setSaveDirectory(Display& display, std::string_view directory) {
  std::array<char, kMessageLength> message{};
  if (!prepareSaveDirectory(directory, display.snapshots.saveDirectory, message)) {
    *display.terminal.errors << message.data() << '\n';
    display.terminal.errors->flush();
    display.snapshots.saving = false;
    return false;
  }
  display.snapshots.saving = true;
  display.snapshots.savedScreens = 0;
  display.snapshots.saveFailureReported = false;
  return true;
}

void writeText(Display& display, std::string_view text) {
  if (display.terminal.isTerminal && display.terminal.graphicsShown) return;
  if (display.terminal.isTerminal) noteMainScreenText(display.input.question, text);
  put(display, text);
}

void clearTextScreen(Display& display) {
  if (!display.terminal.isTerminal) return;
  put(display, display.abilities.controls.clear);
}

void showGraphicsScreen(Display& display) {
  if (!display.terminal.isTerminal || display.abilities.presentation == Presentation::kNone ||
      display.terminal.graphicsShown) {
    return;
  }
  bool resized = false;
  resumeTerminal(display, resized);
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
    const TerminalControls& controls = display.abilities.controls;
    if (display.abilities.presentation == Presentation::kKitty) put(display, kKittyDelete);
    // Without an alternate screen the graphics screen is cleared away.
    put(display, controls.alternateScreen.empty() ? controls.clear : controls.mainScreen);
  }
  display.terminal.graphicsShown = false;
  noteGraphicsScreen(false);
}

void present(Display& display, const ScreenImage& image) {
  if (!display.terminal.isTerminal || !display.terminal.graphicsShown || !validImage(image)) return;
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
  display.presentation.frame.append(controls.showCursor);
  put(display, display.presentation.frame);
  display.terminal.restorePending = true;
}

bool echoesInput(const Display& display) {
  return display.terminal.isTerminal && display.terminal.inputIsTerminal &&
         display.terminal.graphicsShown;
}

void keepScreen(Display& display, const ScreenImage& image) {
  if (!display.snapshots.saving || !validImage(image)) return;
  ++display.snapshots.savedScreens;
  std::array<char, kMessageLength> message{};
  if (!saveSnapshot(display.snapshots.saveDirectory, display.snapshots.savedScreens, image,
                    message) &&
      !display.snapshots.saveFailureReported) {
    *display.terminal.errors << message.data() << '\n';
    display.terminal.errors->flush();
    display.snapshots.saveFailureReported = true;
  }
}

void flush(Display& display) { display.terminal.out->flush(); }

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
  display.terminal.out->flush();
  display.terminal.graphicsShown = false;
  noteGraphicsScreen(false);
  display.terminal.restorePending = false;
  display.input.keyMode = false;
  restoreInputMode();
}

}  // namespace display
