#include "display/display.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>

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

void put(Display& display, std::string_view bytes) {
  display.out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool sameTerminal(int outputFd, int inputFd) {
  struct stat output {};
  struct stat input {};
  return isatty(inputFd) == 1 && fstat(outputFd, &output) == 0 && fstat(inputFd, &input) == 0 &&
         output.st_rdev == input.st_rdev;
}

void refreshSize(Display& display) {
  TerminalSize size;
  size.columns = display.terminalColumns;
  size.rows = display.terminalRows;
  size.cellPixelWidth = display.cellPixelWidth;
  size.cellPixelHeight = display.cellPixelHeight;
  if (!readTerminalSize(display.outputFd, size)) return;
  display.terminalColumns = size.columns;
  display.terminalRows = size.rows;
  display.cellPixelWidth = size.cellPixelWidth;
  display.cellPixelHeight = size.cellPixelHeight;
}

bool validImage(const ScreenImage& image) {
  return image.width > 0 && image.height > 0 && image.pixels != nullptr;
}

// The text presentation: cells and braille, the terminal cursor on the text cursor's cell.
void presentTextCells(Display& display, const ScreenImage& image) {
  ScreenImage cells = image;
  if (cells.columns <= 0 || cells.rows <= 0 || cells.cellWidth <= 0 || cells.cellHeight <= 0) {
    return;
  }
  cells.cursorColumn = std::clamp(cells.cursorColumn, 0, cells.columns - 1);
  cells.cursorRow = std::clamp(cells.cursorRow, 0, cells.rows - 1);
  const CellWindow window = cellWindow(cells, display.terminalColumns, display.terminalRows);
  encodeTextCells(cells, window, display.utf8, window.columns < display.terminalColumns,
                  display.frame);
  if (window.rows < display.terminalRows) {
    appendCursorPosition(window.rows + 1, 1, display.frame);
    display.frame.append(kEraseBelow);
  }
  appendCursorPosition(cells.cursorRow - window.firstRow + 1,
                       cells.cursorColumn - window.firstColumn + 1, display.frame);
}

// The sixel and kitty presentations: the picture at the top left, sized so that it and one
// text row fit without scrolling, and the terminal cursor where the text cursor stands in it.
void presentPicture(Display& display, const ScreenImage& image) {
  const int cellWidth = display.cellPixelWidth > 0 ? display.cellPixelWidth : kAssumedCellWidth;
  const int cellHeight = display.cellPixelHeight > 0 ? display.cellPixelHeight : kAssumedCellHeight;
  PictureScale scale;
  fitPicture(image, display.terminalColumns * cellWidth, (display.terminalRows - 1) * cellHeight,
             scale);
  appendCursorPosition(1, 1, display.frame);
  if (display.presentation == Presentation::kSixel) {
    encodeSixel(image, scale, display.frame);
  } else {
    encodeKitty(image, scale, display.packed, display.frame);
  }
  const int x = pictureX(scale, image.cursorColumn * image.cellWidth);
  const int y = pictureY(scale, image.cursorRow * image.cellHeight);
  appendCursorPosition(std::clamp(y / cellHeight + 1, 1, display.terminalRows),
                       std::clamp(x / cellWidth + 1, 1, display.terminalColumns), display.frame);
}

}  // namespace

void bindStreams(Display& display, std::ostream& out, std::ostream& errors) {
  display.out = &out;
  display.errors = &errors;
  display.outputFd = -1;
  display.inputFd = -1;
  display.terminal = false;
  display.inputTerminal = false;
  display.presentation = Presentation::kNone;
  display.graphicsShown = false;
  display.restorePending = false;
}

std::size_t openTerminal(Display& display, Presentation requested, std::span<char> typedAhead) {
  TerminalEndpoints endpoints;
  endpoints.outputFd = STDOUT_FILENO;
  endpoints.inputFd = STDIN_FILENO;
  endpoints.term = std::getenv("TERM");
  endpoints.utf8 =
      isUtf8Locale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  endpoints.installSignalHandlers = true;
  return openTerminalOn(display, requested, endpoints, typedAhead);
}

std::size_t openTerminalOn(Display& display, Presentation requested,
                           const TerminalEndpoints& endpoints, std::span<char> typedAhead) {
  if (endpoints.outputFd < 0 || isatty(endpoints.outputFd) != 1) return 0;
  display.terminal = true;
  display.outputFd = endpoints.outputFd;
  display.inputTerminal =
      endpoints.inputFd >= 0 && sameTerminal(endpoints.outputFd, endpoints.inputFd);
  display.inputFd = display.inputTerminal ? endpoints.inputFd : -1;
  display.utf8 = endpoints.utf8;
  refreshSize(display);
  display.frame.reserve(kFrameReserve);
  display.packed.reserve(kFrameReserve);

  // The restore is armed before the query, which changes the input mode.
  armRestore(display.outputFd, display.inputFd, requested == Presentation::kKitty);
  if (endpoints.installSignalHandlers) installRestoreHandlers();
  display.restorePending = true;

  std::size_t typed = 0;
  Presentation presentation = requested;
  if (requested == Presentation::kAuto) {
    if (isDumbTerminal(endpoints.term) || !display.inputTerminal) {
      presentation = Presentation::kText;
    } else {
      display.out->flush();
      presentation = queryPresentation(display.inputFd, display.outputFd,
                                       endpoints.queryMilliseconds, typedAhead, typed);
    }
    if (presentation == Presentation::kKitty) {
      armRestore(display.outputFd, display.inputFd, true);
    }
  }
  display.presentation = presentation;
  return typed;
}

bool setSaveDirectory(Display& display, std::string_view directory) {
  std::array<char, kMessageLength> message{};
  if (!prepareSaveDirectory(directory, display.saveDirectory, message)) {
    *display.errors << message.data() << '\n';
    display.errors->flush();
    display.saving = false;
    return false;
  }
  display.saving = true;
  display.savedScreens = 0;
  display.saveFailureReported = false;
  return true;
}

void writeText(Display& display, std::string_view text) {
  if (display.terminal && display.graphicsShown) return;
  put(display, text);
}

void clearTextScreen(Display& display) {
  if (!display.terminal) return;
  put(display, kClearScreen);
}

void showGraphicsScreen(Display& display) {
  if (!display.terminal || display.presentation == Presentation::kNone || display.graphicsShown) {
    return;
  }
  put(display, kAlternateScreen);
  put(display, kClearScreen);
  display.graphicsShown = true;
  display.restorePending = true;
  display.presentedColumns = 0;
  display.presentedRows = 0;
  noteGraphicsScreen(true);
}

void showTextScreen(Display& display) {
  if (!display.graphicsShown) return;
  if (display.presentation == Presentation::kKitty) put(display, kKittyDelete);
  put(display, kMainScreen);
  display.graphicsShown = false;
  noteGraphicsScreen(false);
}

void present(Display& display, const ScreenImage& image) {
  if (!display.terminal || !display.graphicsShown || !validImage(image)) return;
  refreshSize(display);
  display.frame.clear();
  display.frame.append(kHideCursor);
  if (display.presentedColumns != display.terminalColumns ||
      display.presentedRows != display.terminalRows) {
    // A resized terminal keeps pieces of the last presentation: start from a clear screen.
    display.frame.append(kClearScreen);
    display.presentedColumns = display.terminalColumns;
    display.presentedRows = display.terminalRows;
  }
  if (display.presentation == Presentation::kText) {
    presentTextCells(display, image);
  } else {
    presentPicture(display, image);
  }
  display.frame.append(kShowCursor);
  put(display, display.frame);
  display.restorePending = true;
}

bool echoesInput(const Display& display) {
  return display.terminal && display.inputTerminal && display.graphicsShown;
}

void keepScreen(Display& display, const ScreenImage& image) {
  if (!display.saving || !validImage(image)) return;
  ++display.savedScreens;
  std::array<char, kMessageLength> message{};
  if (!saveSnapshot(display.saveDirectory, display.savedScreens, image, message) &&
      !display.saveFailureReported) {
    *display.errors << message.data() << '\n';
    display.errors->flush();
    display.saveFailureReported = true;
  }
}

void flush(Display& display) { display.out->flush(); }

void restoreTerminal(Display& display) {
  if (!display.terminal || !display.restorePending) return;
  display.frame.clear();
  appendRestore(display.graphicsShown, display.presentation == Presentation::kKitty, display.frame);
  put(display, display.frame);
  display.out->flush();
  display.graphicsShown = false;
  noteGraphicsScreen(false);
  display.restorePending = false;
  restoreInputMode();
}

}  // namespace display
