#include "screen/screen_read.h"

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "terminal/terminal_keys.h"
#include "terminal/terminal_restore.h"

namespace screen {
namespace {

using terminal::LineEnd;

bool onGraphicsScreen(const Screen& screen) { return screen.terminal.graphicsShown; }

// The keys move the view: the text presentation of a screen with cells is up.
bool viewMoves(const Screen& screen) {
  const display::ScreenImage& shown = screen.presentation.shown;
  return onGraphicsScreen(screen) &&
         screen.presentation.presentation == display::Presentation::kText && shown.columns > 0 &&
         shown.rows > 0;
}

ViewLayout currentLayout(Screen& screen) {
  const display::ScreenImage& shown = screen.presentation.shown;
  return layoutView(screen.presentation.view, shown.columns, shown.rows, screen.terminal.columns,
                    screen.terminal.rows);
}

// Where the line being typed is echoed, less what the part of it already delivered (end of file
// after text) took. On the graphics screen, from the cursor to the edge, where what does not
// fit is not shown; on the main screen, where every read starts a line, the terminal's width
// but its last column (so that nothing wraps), the line scrolling sideways in it.
terminal::EchoRoom echoRoom(const Screen& screen) {
  const int delivered = screen.input.deliveredColumns;
  if (onGraphicsScreen(screen)) {
    return {std::max(screen.presentation.echoRoom - delivered, 0), false};
  }
  return {std::max(screen.terminal.columns - 1 - delivered, 0), true};
}

void echoCurrentLine(Screen& screen) {
  terminal::echoCurrentLine(screen.input, *screen.out, echoRoom(screen));
}

// The graphics screen drawn again as the view now stands; the line being typed follows.
void presentAgain(Screen& screen) {
  present(screen, screen.presentation.shown);
  screen.input.echoLine = true;
  screen.input.deliveredColumns = 0;  // not on the screen drawn again
}

void redrawQuestion(Screen& screen) {
  terminal::redrawQuestion(screen.mainScreen.question, screen.input, *screen.out);
}

// What was typed so far is shown anew after a stop or a window change.
void redrawForRead(Screen& screen, bool continued, bool resized) {
  if (onGraphicsScreen(screen)) {
    if (continued || resized) presentAgain(screen);
  } else if (continued) {
    redrawQuestion(screen);
  } else if (resized && screen.input.deliveredColumns == 0) {
    terminal::echoLineAgain(screen.input, *screen.out, echoRoom(screen));
  }
}

LineEnd applyTypedByte(Screen& screen, char byte, bool alreadyShown) {
  // A key that ends the line leaves the screen as it is: the read is over.
  if (!alreadyShown && !terminal::endsLine(screen.input, byte) && viewMoves(screen) &&
      !screen.presentation.cursorInView) {
    // The line being typed is brought into view first.
    const display::ScreenImage& shown = screen.presentation.shown;
    const ViewLayout layout = currentLayout(screen);
    if (bringIntoView(screen.presentation.view, layout, shown.columns, shown.rows,
                      std::clamp(shown.cursorColumn, 0, shown.columns - 1),
                      std::clamp(shown.cursorRow, 0, shown.rows - 1))) {
      presentAgain(screen);
    }
    echoCurrentLine(screen);
  }
  return terminal::typeByte(screen.input, *screen.out, byte, alreadyShown,
                            !onGraphicsScreen(screen), echoRoom(screen));
}

// The view keys on the graphics screen.
void moveViewFor(Screen& screen, terminal::KeyKind kind) {
  if (!viewMoves(screen)) return;
  const display::ScreenImage& shown = screen.presentation.shown;
  const ViewLayout layout = currentLayout(screen);
  if (moveView(screen.presentation.view, layout, shown.columns, shown.rows, kind)) {
    presentAgain(screen);
  }
  echoCurrentLine(screen);
}

// The keys that move in the line on the main screen; Up, Down, Page Up and Page Down mean
// nothing there.
void moveInLineFor(Screen& screen, terminal::KeyKind kind) {
  terminal::Motion motion = terminal::Motion::kLeft;
  switch (kind) {
    case terminal::KeyKind::kLeft:
      break;
    case terminal::KeyKind::kRight:
      motion = terminal::Motion::kRight;
      break;
    case terminal::KeyKind::kHome:
      motion = terminal::Motion::kStart;
      break;
    case terminal::KeyKind::kEnd:
      motion = terminal::Motion::kEnd;
      break;
    default:
      return;
  }
  terminal::moveInLine(screen.input, *screen.out, motion, echoRoom(screen));
}

LineEnd applyKey(Screen& screen, const terminal::Key& key, bool alreadyShown) {
  switch (key.kind) {
    case terminal::KeyKind::kByte:
      return applyTypedByte(screen, key.byte, alreadyShown);
    case terminal::KeyKind::kAttributes:
      screen.input.replyAwaited = false;  // a late reply to the start-up query
      return LineEnd::kNone;
    case terminal::KeyKind::kDelete:
      terminal::moveInLine(screen.input, *screen.out, terminal::Motion::kDelete, echoRoom(screen));
      return LineEnd::kNone;
    case terminal::KeyKind::kEscape:  // no one means it as text
    case terminal::KeyKind::kKittyReply:
    case terminal::KeyKind::kOtherSequence:
      return LineEnd::kNone;
    default:
      break;
  }
  if (onGraphicsScreen(screen)) {
    moveViewFor(screen, key.kind);
  } else {
    moveInLineFor(screen, key.kind);
  }
  return LineEnd::kNone;
}

// Applies the pending keys until a line ends. incomplete says that they end in the start of
// an escape sequence.
LineEnd takeKeys(Screen& screen, bool& incomplete) {
  terminal::TerminalInput& input = screen.input;
  incomplete = false;
  int used = 0;
  LineEnd end = LineEnd::kNone;
  while (used < input.pendingLength && end == LineEnd::kNone) {
    const std::string_view rest(input.pending.data() + used,
                                static_cast<std::size_t>(input.pendingLength - used));
    terminal::Key key;
    std::size_t length = 1;
    if (terminal::decodeKey(rest, key, length) == terminal::Decoding::kIncomplete) {
      incomplete = true;
      break;
    }
    const bool alreadyShown = used < input.pendingShown;
    used += static_cast<int>(length);
    end = applyKey(screen, key, alreadyShown);
  }
  terminal::dropPending(input, used);
  return end;
}

std::ptrdiff_t deliver(Screen& screen, std::span<char> buffer, LineEnd end) {
  if (end == LineEnd::kLine) {
    // The next read shows its screen from the top left again.
    screen.presentation.view = ScreenView{};
    terminal::noteOpenLine(false);
  }
  return terminal::deliverLine(screen.input, *screen.out, buffer, end);
}

// Whether, while the read waits, the cursor on the main screen stands after text on its row:
// the question's own, or the line typed so far.
bool lineOpen(const Screen& screen) {
  return !onGraphicsScreen(screen) &&
         (!screen.mainScreen.atLineStart || screen.input.line.length > 0 ||
          screen.input.deliveredColumns > 0);
}

// Where the program's mode cannot be set: the terminal's own line editing reads the line.
// Returns false to go round again (a signal, or nothing read yet).
bool readAsFound(Screen& screen, std::span<char> buffer, std::ptrdiff_t& count) {
  if (terminal::waitForInput(screen.input, -1) == terminal::Wait::kSignal) return false;
  const ssize_t n = terminal::readHeld(screen.input, buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  count = n;
  return true;
}

}  // namespace

std::ptrdiff_t readTerminal(Screen& screen, std::span<char> buffer) {
  terminal::TerminalInput& input = screen.input;
  for (;;) {
    bool resized = false;
    const bool continued = resume(screen, resized);
    terminal::enterKeyMode(input);
    // Stopped before the program's mode was set: the terminal is taken again first.
    if (!terminal::terminalHeld()) continue;
    if (!onGraphicsScreen(screen)) terminal::refreshSize(screen.terminal);
    redrawForRead(screen, continued, resized);
    echoCurrentLine(screen);
    bool incomplete = false;
    const LineEnd end = takeKeys(screen, incomplete);
    if (end != LineEnd::kNone) return deliver(screen, buffer, end);
    flush(screen);
    if (!input.keyMode) {
      std::ptrdiff_t count = 0;
      if (readAsFound(screen, buffer, count)) return count;
      continue;
    }
    const int wait = incomplete ? terminal::incompleteWaitMilliseconds(input) : -1;
    terminal::noteOpenLine(lineOpen(screen));
    switch (terminal::waitForInput(input, wait)) {
      case terminal::Wait::kInput:
        terminal::takeAvailable(input);
        break;
      case terminal::Wait::kSignal:
        break;
      case terminal::Wait::kTimeout:
        terminal::settleIncomplete(input);
        break;
      case terminal::Wait::kHangUp:
        terminal::takeAvailable(input);
        if (input.pendingLength == 0) {
          return deliver(screen, buffer,
                         input.line.length > 0 ? LineEnd::kPushed : LineEnd::kEndOfFile);
        }
        break;
    }
  }
}

}  // namespace screen
