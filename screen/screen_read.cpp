#include "screen/screen_read.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string_view>

#include "terminal/terminal_keys.h"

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

// The columns a typed line may still fill on the graphics screen: from the cursor to the edge,
// less what the part of the line already delivered (end of file after text) took.
int echoRoom(const Screen& screen) {
  if (!onGraphicsScreen(screen)) return INT_MAX;
  return std::max(screen.presentation.echoRoom - screen.input.deliveredColumns, 0);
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

LineEnd applyKey(Screen& screen, const terminal::Key& key, bool alreadyShown) {
  switch (key.kind) {
    case terminal::KeyKind::kByte:
      return applyTypedByte(screen, key.byte, alreadyShown);
    case terminal::KeyKind::kAttributes:
      screen.input.replyAwaited = false;  // a late reply to the start-up query
      return LineEnd::kNone;
    case terminal::KeyKind::kKittyReply:
    case terminal::KeyKind::kOtherSequence:
      return LineEnd::kNone;
    default:
      break;
  }
  if (viewMoves(screen)) {
    const display::ScreenImage& shown = screen.presentation.shown;
    const ViewLayout layout = currentLayout(screen);
    if (moveView(screen.presentation.view, layout, shown.columns, shown.rows, key.kind)) {
      presentAgain(screen);
    }
    echoCurrentLine(screen);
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
  // The next read shows its screen from the top left again.
  if (end == LineEnd::kLine) screen.presentation.view = ScreenView{};
  return terminal::deliverLine(screen.input, *screen.out, buffer, end);
}

bool usesKeys(const Screen& screen) {
  const terminal::TerminalInput& input = screen.input;
  return onGraphicsScreen(screen) || input.pendingLength > 0 || input.replyAwaited ||
         input.line.length > 0;
}

// The read key by key: edits, echoes and moves the view until a line ends.
std::ptrdiff_t editLine(Screen& screen, std::span<char> buffer) {
  terminal::TerminalInput& input = screen.input;
  for (;;) {
    bool resized = false;
    const bool continued = resume(screen, resized);
    terminal::enterKeyMode(input);
    redrawForRead(screen, continued, resized);
    echoCurrentLine(screen);
    bool incomplete = false;
    const LineEnd end = takeKeys(screen, incomplete);
    if (end != LineEnd::kNone) return deliver(screen, buffer, end);
    flush(screen);
    const int wait = incomplete ? terminal::incompleteWaitMilliseconds(input) : -1;
    switch (terminal::waitForInput(input, wait)) {
      case terminal::Wait::kInput:
        terminal::takeAvailable(input);
        break;
      case terminal::Wait::kSignal:
        break;
      case terminal::Wait::kTimeout:
        terminal::settleIncomplete(input, *screen.out, echoRoom(screen));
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

}  // namespace

std::ptrdiff_t readTerminal(Screen& screen, std::span<char> buffer) {
  terminal::TerminalInput& input = screen.input;
  for (;;) {
    if (usesKeys(screen)) return editLine(screen, buffer);
    bool resized = false;
    if (resume(screen, resized)) {
      // What the terminal holds of a line typed before the stop is edited by the program
      // from here, shown again under the question.
      terminal::enterKeyMode(input);
      terminal::takeAvailable(input);
      redrawQuestion(screen);
      continue;
    }
    // Keys typed while the terminal was in the program's mode have not been echoed yet.
    terminal::takeAvailable(input);
    if (input.pendingLength > 0) continue;
    terminal::leaveKeyMode(input);
    flush(screen);
    if (terminal::waitForInput(input, -1) == terminal::Wait::kSignal) continue;
    const ssize_t n = terminal::readHeld(input, buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return n;
  }
}

}  // namespace screen
