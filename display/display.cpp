#include "display/display.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "display/kitty.h"
#include "display/picture.h"
#include "display/save_directory.h"
#include "display/sixel.h"
#include "display/terminal.h"
#include "display/terminal_query.h"
#include "display/terminal_restore.h"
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

constexpr std::string_view kStandardOutputName = "standard output";
constexpr std::string_view kStandardErrorName = "standard error";

// No terminal: plain text, no control sequence.
void forgetTerminal(Display& display) {
  display.terminal.outputFd = -1;
  display.terminal.inputFd = -1;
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
  appendScrollingClear(display.terminal.rows, display.presentation.frame);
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
void presentTextCells(const TerminalState& terminal, const ScreenImage& image, std::string& frame) {
  ScreenImage cells = image;
  if (cells.columns <= 0 || cells.rows <= 0 || cells.cellWidth <= 0 || cells.cellHeight <= 0) {
    return;
  }
  cells.cursorColumn = std::clamp(cells.cursorColumn, 0, cells.columns - 1);
  cells.cursorRow = std::clamp(cells.cursorRow, 0, cells.rows - 1);
  const CellWindow window = cellWindow(cells, terminal.columns, terminal.rows);
  encodeTextCells(cells, window, terminal.utf8, window.columns < terminal.columns, frame);
  if (window.rows < terminal.rows) {
    appendCursorPosition(window.rows + 1, 1, frame);
    frame.append(kEraseBelow);
  }
  appendCursorPosition(cells.cursorRow - window.firstRow + 1,
                       cells.cursorColumn - window.firstColumn + 1, frame);
}

// The sixel and kitty presentations: the picture at the top left, sized so that it and one
// text row fit without scrolling, with the text cursor drawn in it and the terminal cursor on
// the cell where that stands, so that typed text is echoed there.
void presentPicture(const TerminalState& terminal, Presentation presentation,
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
  const int x = pictureX(layout, image.cursorColumn * image.cellWidth);
  const int y = pictureY(layout, image.cursorRow * image.cellHeight);
  appendCursorPosition(std::clamp(y / cellHeight + 1, 1, terminal.rows),
                       std::clamp(x / cellWidth + 1, 1, terminal.columns), state.frame);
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

std::size_t openTerminal(Display& display, Presentation requested, std::span<char> typedAhead) {
  TerminalEndpoints endpoints;
  endpoints.outputFd = STDOUT_FILENO;
  endpoints.inputFd = STDIN_FILENO;
  endpoints.term = std::getenv("TERM");
  endpoints.utf8 = takeLocaleCharacterSet();
  endpoints.installSignalHandlers = true;
  return openTerminalOn(display, requested, endpoints, typedAhead);
}

std::size_t openTerminalOn(Display& display, Presentation requested,
                           const TerminalEndpoints& endpoints, std::span<char> typedAhead) {
  if (endpoints.outputFd < 0 || isatty(endpoints.outputFd) != 1) return 0;
  display.terminal.isTerminal = true;
  display.terminal.outputFd = endpoints.outputFd;
  display.terminal.inputIsTerminal =
      endpoints.inputFd >= 0 && sameTerminal(endpoints.outputFd, endpoints.inputFd);
  display.terminal.inputFd = display.terminal.inputIsTerminal ? endpoints.inputFd : -1;
  display.terminal.utf8 = endpoints.utf8;
  refreshSize(display);
  display.presentation.frame.reserve(kFrameReserve);
  display.presentation.packed.reserve(kFrameReserve);
  reservePicture(display.presentation.picture);
  display.mainScreen.keptRows.reserve(kKeptRowsReserve);

  // The restore is armed before the query, which changes the input mode.
  armRestore(display.terminal.outputFd, display.terminal.inputFd,
             requested == Presentation::kKitty);
  if (endpoints.installSignalHandlers) installRestoreHandlers();
  display.terminal.restorePending = true;

  std::size_t typed = 0;
  Presentation presentation = requested;
  if (requested == Presentation::kAuto) {
    if (isDumbTerminal(endpoints.term) || !display.terminal.inputIsTerminal) {
      presentation = Presentation::kText;
    } else {
      flushOutput(display.output);
      presentation = queryPresentation(display.terminal.inputFd, display.terminal.outputFd,
                                       endpoints.queryMilliseconds, typedAhead, typed);
    }
    if (presentation == Presentation::kKitty) {
      armRestore(display.terminal.outputFd, display.terminal.inputFd, true);
    }
  }
  display.abilities.presentation = presentation;
  return typed;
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
  }
  put(display, text);
}

void clearTextScreen(Display& display) {
  if (!display.terminal.isTerminal) return;
  display.mainScreen.clearPending = true;
}

void showGraphicsScreen(Display& display) {
  if (!display.terminal.isTerminal || display.abilities.presentation == Presentation::kNone ||
      display.terminal.graphicsShown) {
    return;
  }
  clearPendingPage(display);
  put(display, kAlternateScreen);
  put(display, kClearScreen);
  display.terminal.graphicsShown = true;
  display.terminal.restorePending = true;
  display.presentation.presentedColumns = 0;
  display.presentation.presentedRows = 0;
  noteGraphicsScreen(true);
}

void showTextScreen(Display& display) {
  if (!display.terminal.graphicsShown) return;
  if (display.abilities.presentation == Presentation::kKitty) put(display, kKittyDelete);
  put(display, kMainScreen);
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
  refreshSize(display);
  display.presentation.frame.clear();
  display.presentation.frame.append(kHideCursor);
  if (display.presentation.presentedColumns != display.terminal.columns ||
      display.presentation.presentedRows != display.terminal.rows) {
    // A resized terminal keeps pieces of the last presentation: start from a clear screen.
    display.presentation.frame.append(kClearScreen);
    display.presentation.presentedColumns = display.terminal.columns;
    display.presentation.presentedRows = display.terminal.rows;
  }
  if (display.abilities.presentation == Presentation::kText) {
    presentTextCells(display.terminal, image, display.presentation.frame);
  } else {
    presentPicture(display.terminal, display.abilities.presentation, image, display.presentation);
  }
  display.presentation.frame.append(kShowCursor);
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
  appendRestore(display.terminal.graphicsShown,
                display.abilities.presentation == Presentation::kKitty, display.presentation.frame);
  put(display, display.presentation.frame);
  display.terminal.graphicsShown = false;
  noteGraphicsScreen(false);
  writeKeptRows(display);
  display.mainScreen.clearPending = false;
  flushOutput(display.output);
  display.terminal.restorePending = false;
  restoreInputMode();
}

}  // namespace display
