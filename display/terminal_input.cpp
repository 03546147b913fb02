#include "display/terminal_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <string>

#include "display/display.h"
#include "display/terminal_keys.h"
#include "display/terminal_query.h"
#include "display/terminal_restore.h"
#include "display/terminal_signals.h"
#include "output/output_stream.h"

namespace display {
namespace {

// An ESC, ESC [ or ESC O still alone after this long was typed (the Escape key); a longer
// sequence is a key or a reply under way, whose rest is waited for longer before it is dropped.
constexpr int kEscapeWaitMilliseconds = 100;
constexpr int kSequenceWaitMilliseconds = 1000;
constexpr std::string_view kLineEnd = "\r\n";

void emit(Display& display, std::string_view bytes) {
  output::writeOutput(display.output->standardOutput, bytes);
}

// The echo of typed input, unless the terminal is set not to echo (stty -echo).
void echoBytes(Display& display, std::string_view bytes) {
  if (display.input.editing.echo) emit(display, bytes);
}

bool setMode(int fd, const termios& mode) {
  for (;;) {
    if (tcsetattr(fd, TCSANOW, &mode) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// The program's mode: the mode as found without line editing and echo (signal keys, flow
// control and the carriage return's translation stay), reads returning at once.
void enterKeyMode(TerminalInput& input) {
  if (input.keyMode) return;
  termios mode{};
  if (!foundInputMode(mode)) return;
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  input.keyMode = setMode(input.fd, mode);
}

void leaveKeyMode(TerminalInput& input) {
  if (!input.keyMode) return;
  termios mode{};
  if (foundInputMode(mode)) setMode(input.fd, mode);
  input.keyMode = false;
}

// read, with the stop signals held off: a stop restores the terminal's mode as found, and a
// read that expects the program's mode would then wait for a whole line, with nothing drawn
// after the process goes on. When a stop came first (the terminal is not held), nothing is
// read: -1 with errno EINTR, and the caller's loop takes the terminal again.
ssize_t readHeld(const TerminalInput& input, char* bytes, std::size_t length) {
  const sigset_t stops = stopSignals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &stops, &previous);
  ssize_t n = -1;
  if (terminalHeld()) {
    n = read(input.fd, bytes, length);
  } else {
    errno = EINTR;
  }
  const int readErrno = errno;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = readErrno;
  return n;
}

// Takes what the terminal has now into the pending bytes; nothing unless in key mode.
void takeAvailable(TerminalInput& input) {
  if (!input.keyMode) return;
  while (input.pendingLength < kPendingBytes) {
    const ssize_t n = readHeld(input, input.pending.data() + input.pendingLength,
                               static_cast<std::size_t>(kPendingBytes - input.pendingLength));
    if (n > 0) {
      input.pendingLength += static_cast<int>(n);
    } else {
      return;
    }
  }
}

enum class Wait { kInput, kSignal, kTimeout, kHangUp };

// Waits for input, a signal (the continue and window signals are let through only here) or
// the time given (-1: no limit).
Wait waitForInput(const TerminalInput& input, int milliseconds) {
  pollfd ready{input.fd, POLLIN, 0};
  timespec limit{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  const int result = ppoll(&ready, 1, milliseconds >= 0 ? &limit : nullptr,
                           input.signalsInstalled ? &input.waitMask : nullptr);
  if (result < 0) return errno == EINTR ? Wait::kSignal : Wait::kHangUp;
  if (result == 0) return Wait::kTimeout;
  return (ready.revents & POLLIN) != 0 ? Wait::kInput : Wait::kHangUp;
}

long long nowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool onGraphicsScreen(const Display& display) { return display.terminal.graphicsShown; }

// The keys move the view: the text presentation of a screen with cells is up.
bool viewMoves(const Display& display) {
  const ScreenImage& shown = display.presentation.shown;
  return onGraphicsScreen(display) && display.abilities.presentation == Presentation::kText &&
         shown.columns > 0 && shown.rows > 0;
}

ViewLayout currentLayout(Display& display) {
  const ScreenImage& shown = display.presentation.shown;
  return layoutView(display.presentation.view, shown.columns, shown.rows, display.terminal.columns,
                    display.terminal.rows);
}

// The columns a typed line may still fill on the graphics screen: from the cursor to the edge,
// less what the part of the line already delivered (end of file after text) took.
int echoRoom(const Display& display) {
  if (!onGraphicsScreen(display)) return INT_MAX;
  return std::max(display.presentation.echoRoom - display.input.deliveredColumns, 0);
}

void echoCurrentLine(Display& display) {
  TerminalInput& input = display.input;
  if (!input.echoLine) return;
  std::string echo;
  echoLine(input.line, echo, echoRoom(display));
  echoBytes(display, echo);
  input.echoLine = false;
}

// The graphics screen drawn again as the view now stands; the line being typed follows.
void presentAgain(Display& display) {
  present(display, display.presentation.shown);
  display.input.echoLine = true;
  display.input.deliveredColumns = 0;  // not on the screen drawn again
}

// After a stop, the dialogue where it stood: the question line again, and below it the line
// being typed (echoed by the caller).
void redrawQuestion(Display& display) {
  const QuestionLine& question = display.input.question;
  if (question.lastLength > 0) {
    emit(display, "\r");
    emit(display,
         std::string_view(question.last.data(), static_cast<std::size_t>(question.lastLength)));
    emit(display, kLineEnd);
  }
  display.input.pendingShown = 0;
  display.input.echoLine = true;
}

// What was typed so far is shown anew after a stop or a window change.
void redrawForRead(Display& display, bool continued, bool resized) {
  if (onGraphicsScreen(display)) {
    if (continued || resized) presentAgain(display);
  } else if (continued) {
    redrawQuestion(display);
  }
}

enum class LineEnd { kNone, kLine, kPushed, kEndOfFile };

LineEnd applyTypedByte(Display& display, char byte, bool alreadyShown) {
  TerminalInput& input = display.input;
  // A key that ends the line leaves the screen as it is: the read is over.
  const bool endsLine = byte == '\n' || byte == '\r' ||
                        (input.editing.endOfFile != '\0' && byte == input.editing.endOfFile);
  if (!alreadyShown && !endsLine && viewMoves(display) && !display.presentation.cursorInView) {
    // The line being typed is brought into view first.
    const ScreenImage& shown = display.presentation.shown;
    const ViewLayout layout = currentLayout(display);
    if (bringIntoView(display.presentation.view, layout, shown.columns, shown.rows,
                      std::clamp(shown.cursorColumn, 0, shown.columns - 1),
                      std::clamp(shown.cursorRow, 0, shown.rows - 1))) {
      presentAgain(display);
    }
    echoCurrentLine(display);
  }
  std::string echo;
  const Edit edit = applyByte(input.line, input.editing, byte, echo, echoRoom(display));
  if (!alreadyShown) echoBytes(display, echo);
  switch (edit) {
    case Edit::kLineEnd:
      // The graphics screen shows the line when it is drawn again; the main screen's cursor
      // goes to the next line, as the terminal's echo of Enter takes it.
      if (!alreadyShown && !onGraphicsScreen(display)) echoBytes(display, kLineEnd);
      return LineEnd::kLine;
    case Edit::kPushed:
      return LineEnd::kPushed;
    case Edit::kEndOfFile:
      return LineEnd::kEndOfFile;
    case Edit::kEditing:
      break;
  }
  return LineEnd::kNone;
}

LineEnd applyKey(Display& display, const Key& key, bool alreadyShown) {
  switch (key.kind) {
    case KeyKind::kByte:
      return applyTypedByte(display, key.byte, alreadyShown);
    case KeyKind::kAttributes:
      display.input.replyAwaited = false;  // a late reply to the start-up query
      return LineEnd::kNone;
    case KeyKind::kKittyReply:
    case KeyKind::kOtherSequence:
      return LineEnd::kNone;
    default:
      break;
  }
  if (viewMoves(display)) {
    const ScreenImage& shown = display.presentation.shown;
    const ViewLayout layout = currentLayout(display);
    if (moveView(display.presentation.view, layout, shown.columns, shown.rows, key.kind)) {
      presentAgain(display);
    }
    echoCurrentLine(display);
  }
  return LineEnd::kNone;
}

void dropPending(TerminalInput& input, int used) {
  std::memmove(input.pending.data(), input.pending.data() + used,
               static_cast<std::size_t>(input.pendingLength - used));
  input.pendingLength -= used;
  input.pendingShown = std::max(input.pendingShown - used, 0);
}

// Applies the pending keys until a line ends. incomplete says that they end in the start of
// an escape sequence.
LineEnd takeKeys(Display& display, bool& incomplete) {
  TerminalInput& input = display.input;
  incomplete = false;
  int used = 0;
  LineEnd end = LineEnd::kNone;
  while (used < input.pendingLength && end == LineEnd::kNone) {
    const std::string_view rest(input.pending.data() + used,
                                static_cast<std::size_t>(input.pendingLength - used));
    Key key;
    std::size_t length = 1;
    if (decodeKey(rest, key, length) == Decoding::kIncomplete) {
      incomplete = true;
      break;
    }
    const bool alreadyShown = used < input.pendingShown;
    used += static_cast<int>(length);
    end = applyKey(display, key, alreadyShown);
  }
  dropPending(input, used);
  return end;
}

// An escape sequence that stayed incomplete: dropped, or its ESC taken as typed.
void settleIncomplete(Display& display) {
  TerminalInput& input = display.input;
  const std::string_view rest(input.pending.data(), static_cast<std::size_t>(input.pendingLength));
  if (dropsIncomplete(rest)) {
    dropPending(input, input.pendingLength);
    return;
  }
  const bool alreadyShown = input.pendingShown > 0;
  dropPending(input, 1);
  // The ESC goes into the line; what it ends is handled with the next keys.
  std::string echo;
  applyByte(input.line, input.editing, '\x1b', echo, echoRoom(display));
  if (!alreadyShown) echoBytes(display, echo);
}

std::ptrdiff_t deliver(Display& display, std::span<char> buffer, LineEnd end) {
  EditedLine& line = display.input.line;
  std::size_t count = 0;
  if (end != LineEnd::kEndOfFile) {
    const std::size_t room = buffer.size() - (end == LineEnd::kLine ? 1 : 0);
    count = std::min(static_cast<std::size_t>(line.length), room);
    std::copy_n(line.text.data(), count, buffer.data());
    if (end == LineEnd::kLine) buffer[count++] = '\n';
  }
  // What was echoed of a delivered part stays where it is, ahead of the rest of its line.
  display.input.deliveredColumns =
      end == LineEnd::kPushed ? display.input.deliveredColumns + lineColumns(line, line.length) : 0;
  line.length = 0;
  // The next read shows its screen from the top left again.
  if (end == LineEnd::kLine) display.presentation.view = ScreenView{};
  output::flushOutput(display.output->standardOutput);
  return static_cast<std::ptrdiff_t>(count);
}

bool usesKeys(const Display& display) {
  const TerminalInput& input = display.input;
  return onGraphicsScreen(display) || input.pendingLength > 0 || input.replyAwaited ||
         input.line.length > 0;
}

// The read key by key: edits, echoes and moves the view until a line ends.
std::ptrdiff_t editLine(Display& display, std::span<char> buffer) {
  TerminalInput& input = display.input;
  for (;;) {
    bool resized = false;
    const bool continued = resumeTerminal(display, resized);
    enterKeyMode(input);
    redrawForRead(display, continued, resized);
    echoCurrentLine(display);
    bool incomplete = false;
    const LineEnd end = takeKeys(display, incomplete);
    if (end != LineEnd::kNone) return deliver(display, buffer, end);
    output::flushOutput(display.output->standardOutput);
    int wait = -1;
    if (incomplete) {
      const std::string_view rest(input.pending.data(),
                                  static_cast<std::size_t>(input.pendingLength));
      wait = dropsIncomplete(rest) ? kSequenceWaitMilliseconds : kEscapeWaitMilliseconds;
    }
    switch (waitForInput(input, wait)) {
      case Wait::kInput:
        takeAvailable(input);
        break;
      case Wait::kSignal:
        break;
      case Wait::kTimeout:
        settleIncomplete(display);
        break;
      case Wait::kHangUp:
        takeAvailable(input);
        if (input.pendingLength == 0) {
          return deliver(display, buffer,
                         input.line.length > 0 ? LineEnd::kPushed : LineEnd::kEndOfFile);
        }
        break;
    }
  }
}

}  // namespace

EditingCharacters editingCharactersOf(const termios& mode) {
  EditingCharacters editing;
  editing.erase = static_cast<char>(mode.c_cc[VERASE]);
  editing.kill = static_cast<char>(mode.c_cc[VKILL]);
  editing.wordErase = static_cast<char>(mode.c_cc[VWERASE]);
  editing.endOfFile = static_cast<char>(mode.c_cc[VEOF]);
  editing.utf8 = (mode.c_iflag & IUTF8) != 0;
  editing.echo = (mode.c_lflag & ECHO) != 0;
  return editing;
}

bool resumeTerminal(Display& display, bool& resized) {
  resized = false;
  if (!display.terminal.isTerminal) return false;
  const SignalEvents events = takeSignalEvents();
  resized = events.resized;
  bool redraw = events.continued;
  if (!terminalHeld()) {
    takeTerminal();
    display.input.keyMode = false;  // the restore left the mode as found
    termios mode{};
    if (foundInputMode(mode)) display.input.editing = editingCharactersOf(mode);
    if (display.terminal.graphicsShown) emit(display, display.abilities.controls.alternateScreen);
    redraw = true;
  }
  // A presentation after a stop starts from a clear screen.
  if (redraw) display.presentation.presentedColumns = 0;
  return redraw;
}

std::ptrdiff_t readTerminal(Display& display, std::span<char> buffer) {
  TerminalInput& input = display.input;
  for (;;) {
    if (usesKeys(display)) return editLine(display, buffer);
    bool resized = false;
    if (resumeTerminal(display, resized)) {
      // What the terminal holds of a line typed before the stop is edited by the program
      // from here, shown again under the question.
      enterKeyMode(input);
      takeAvailable(input);
      redrawQuestion(display);
      continue;
    }
    // Keys typed while the terminal was in the program's mode have not been echoed yet.
    takeAvailable(input);
    if (input.pendingLength > 0) continue;
    leaveKeyMode(input);
    output::flushOutput(display.output->standardOutput);
    if (waitForInput(input, -1) == Wait::kSignal) continue;
    const ssize_t n = readHeld(input, buffer.data(), buffer.size());
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return n;
  }
}

Presentation askTerminal(Display& display, int milliseconds) {
  TerminalInput& input = display.input;
  enterKeyMode(input);
  if (!input.keyMode) return Presentation::kText;
  // Keys typed before the program started were edited and echoed by the terminal already.
  takeAvailable(input);
  input.pendingShown = input.pendingLength;
  // The query goes to the terminal itself, ahead of anything the output stream holds.
  if (output::writeDescriptor(display.terminal.outputFd, kPresentationQuery) != 0) {
    return Presentation::kText;
  }

  std::array<char, kPendingBytes> bytes{};
  std::size_t length = 0;
  QueryReplies replies;
  const long long deadline = nowMilliseconds() + milliseconds;
  while (!replies.attributes && length < bytes.size()) {
    const long long left = deadline - nowMilliseconds();
    if (left <= 0) break;
    const Wait wait = waitForInput(input, static_cast<int>(left));
    if (wait == Wait::kSignal) {
      bool resized = false;
      if (resumeTerminal(display, resized)) enterKeyMode(input);
      continue;
    }
    if (wait != Wait::kInput) break;
    const ssize_t n = readHeld(input, bytes.data() + length, bytes.size() - length);
    if (n > 0) length += static_cast<std::size_t>(n);
    if (n < 0 && errno != EINTR && errno != EAGAIN) break;
    // Only the replies matter here; the typed bytes are sorted out at the end.
    replies = QueryReplies{};
    sortReplies(std::string_view(bytes.data(), length), replies, std::span<char>());
  }
  replies = QueryReplies{};
  const std::size_t typed =
      sortReplies(std::string_view(bytes.data(), length), replies,
                  std::span<char>(input.pending.data() + input.pendingLength,
                                  static_cast<std::size_t>(kPendingBytes - input.pendingLength)));
  input.pendingLength += static_cast<int>(typed);
  input.replyAwaited = !replies.attributes;
  return chooseFromReplies(replies);
}

void noteQuestionText(QuestionLine& question, std::string_view text) {
  for (const char c : text) {
    if (c == '\n') {
      const auto begin = question.current.begin();
      const auto end = begin + question.currentLength;
      if (std::any_of(begin, end, [](char k) { return k != ' ' && k != '\t'; })) {
        std::copy(begin, end, question.last.begin());
        question.lastLength = question.currentLength;
      }
      question.currentLength = 0;
    } else if (c != '\r' && question.currentLength < kQuestionLength) {
      question.current[static_cast<std::size_t>(question.currentLength++)] = c;
    }
  }
}

}  // namespace display
