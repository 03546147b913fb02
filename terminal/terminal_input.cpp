#include "terminal/terminal_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include "terminal/terminal_keys.h"
#include "terminal/terminal_restore.h"
#include "terminal/terminal_signals.h"

namespace terminal {
namespace {

// An ESC, ESC [ or ESC O still alone after this long was typed (the Escape key); a longer
// sequence is a key or a reply under way, whose rest is waited for longer before it is dropped.
constexpr int kEscapeWaitMilliseconds = 100;
constexpr int kSequenceWaitMilliseconds = 1000;
constexpr std::string_view kLineEnd = "\r\n";

// The echo of typed input, unless the terminal is set not to echo (stty -echo).
void echoBytes(const TerminalInput& input, output::OutputStream& out, std::string_view bytes) {
  if (input.editing.echo) output::writeOutput(out, bytes);
}

std::string_view pendingBytes(const TerminalInput& input) {
  return {input.pending.data(), static_cast<std::size_t>(input.pendingLength)};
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

void startInput(TerminalInput& input, int fd, bool installSignalHandlers) {
  input = TerminalInput{};
  input.fd = fd;
  termios found{};
  if (foundInputMode(found)) input.editing = editingCharactersOf(found);
  if (installSignalHandlers) {
    installTerminalSignals(input.waitMask);
    input.signalsInstalled = true;
  }
}

void enterKeyMode(TerminalInput& input) {
  if (input.keyMode || !terminalHeld()) return;
  termios mode{};
  if (!foundInputMode(mode)) return;
  mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 0;
  for (;;) {
    if (tcsetattr(input.fd, TCSANOW, &mode) == 0) {
      input.keyMode = true;
      return;
    }
    // Interrupted by a stop, the mode made of the mode found before it is stale.
    if (errno != EINTR || !terminalHeld()) return;
  }
}

ssize_t readHeld(const TerminalInput& input, std::span<char> bytes) {
  const sigset_t stops = stopSignals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &stops, &previous);
  ssize_t n = -1;
  if (terminalHeld()) {
    n = read(input.fd, bytes.data(), bytes.size());
  } else {
    errno = EINTR;
  }
  const int readErrno = errno;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  errno = readErrno;
  return n;
}

void takeAvailable(TerminalInput& input) {
  if (!input.keyMode) return;
  while (input.pendingLength < kPendingBytes) {
    const ssize_t n = readHeld(
        input,
        std::span<char>(input.pending).subspan(static_cast<std::size_t>(input.pendingLength)));
    if (n > 0) {
      input.pendingLength += static_cast<int>(n);
    } else {
      return;
    }
  }
}

Wait waitForInput(const TerminalInput& input, int milliseconds) {
  pollfd ready{input.fd, POLLIN, 0};
  timespec limit{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
  const int result = ppoll(&ready, 1, milliseconds >= 0 ? &limit : nullptr,
                           input.signalsInstalled ? &input.waitMask : nullptr);
  if (result < 0) return errno == EINTR ? Wait::kSignal : Wait::kHangUp;
  if (result == 0) return Wait::kTimeout;
  return (ready.revents & POLLIN) != 0 ? Wait::kInput : Wait::kHangUp;
}

bool resumeTerminal(const TerminalState& terminal, TerminalInput& input, output::OutputStream& out,
                    bool& resized) {
  resized = false;
  if (!terminal.isTerminal) return false;
  const SignalEvents events = takeSignalEvents();
  resized = events.resized;
  bool redraw = events.continued;
  if (!terminalHeld()) {
    takeTerminal();
    input.keyMode = false;  // the restore left the mode as found
    termios mode{};
    if (foundInputMode(mode)) input.editing = editingCharactersOf(mode);
    if (terminal.graphicsShown) output::writeOutput(out, terminal.controls.alternateScreen);
    redraw = true;
  }
  return redraw;
}

void redrawQuestion(const Question& question, TerminalInput& input, output::OutputStream& out) {
  std::string lines = "\r";
  appendQuestion(question, lines);
  output::writeOutput(out, lines);
  input.pendingShown = 0;
  input.echoLine = true;
}

void echoCurrentLine(TerminalInput& input, output::OutputStream& out, EchoRoom room) {
  if (!input.echoLine) return;
  std::string echo;
  echoLine(input.line, echo, room);
  echoBytes(input, out, echo);
  input.echoLine = false;
}

void echoLineAgain(TerminalInput& input, output::OutputStream& out, EchoRoom room) {
  std::string echo;
  echoLineAgain(input.line, echo, room);
  echoBytes(input, out, echo);
}

bool endsLine(const TerminalInput& input, char byte) {
  return byte == '\n' || byte == '\r' ||
         (input.editing.endOfFile != '\0' && byte == input.editing.endOfFile);
}

LineEnd typeByte(TerminalInput& input, output::OutputStream& out, char byte, bool alreadyShown,
                 bool onMainScreen, EchoRoom room) {
  std::string echo;
  const Edit edit = applyByte(input.line, input.editing, byte, echo, room);
  if (!alreadyShown) echoBytes(input, out, echo);
  switch (edit) {
    case Edit::kLineEnd:
      // The graphics screen shows the line when it is drawn again; the main screen's cursor
      // goes to the next line, as the terminal's echo of Enter takes it.
      if (!alreadyShown && onMainScreen) echoBytes(input, out, kLineEnd);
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

void moveInLine(TerminalInput& input, output::OutputStream& out, Motion motion, EchoRoom room) {
  std::string echo;
  applyMotion(input.line, motion, echo, room);
  echoBytes(input, out, echo);
}

void dropPending(TerminalInput& input, int used) {
  std::memmove(input.pending.data(), input.pending.data() + used,
               static_cast<std::size_t>(input.pendingLength - used));
  input.pendingLength -= used;
  input.pendingShown = std::max(input.pendingShown - used, 0);
}

int incompleteWaitMilliseconds(const TerminalInput& input) {
  return dropsIncomplete(pendingBytes(input)) ? kSequenceWaitMilliseconds : kEscapeWaitMilliseconds;
}

void settleIncomplete(TerminalInput& input) {
  dropPending(input, dropsIncomplete(pendingBytes(input)) ? input.pendingLength : 1);
}

std::ptrdiff_t deliverLine(TerminalInput& input, output::OutputStream& out, std::span<char> buffer,
                           LineEnd end) {
  EditedLine& line = input.line;
  std::size_t count = 0;
  if (end != LineEnd::kEndOfFile) {
    const std::size_t room = buffer.size() - (end == LineEnd::kLine ? 1 : 0);
    count = std::min(static_cast<std::size_t>(line.length), room);
    std::copy_n(line.text.data(), count, buffer.data());
    if (end == LineEnd::kLine) buffer[count++] = '\n';
  }
  // What was echoed of a delivered part stays where it is, ahead of the rest of its line.
  input.deliveredColumns =
      end == LineEnd::kPushed ? input.deliveredColumns + lineColumns(line, line.length) : 0;
  startLine(line);
  output::flushOutput(out);
  return static_cast<std::ptrdiff_t>(count);
}

}  // namespace terminal
