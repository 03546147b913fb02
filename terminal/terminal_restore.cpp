#include "terminal/terminal_restore.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "terminal/terminal.h"

namespace terminal {
namespace {

constexpr int kRestoreBytes = 256;
// A restore waits at most this long for the terminal to take each part of its bytes, and
// tries this many times.
constexpr int kWriteWaitMilliseconds = 100;
constexpr int kWriteAttempts = 5;

// The bytes one restore writes, prepared before any signal can arrive.
struct PreparedBytes {
  std::array<char, kRestoreBytes> bytes{};
  std::size_t length = 0;
};

struct RestoreRecord {
  int outputFd = -1;
  int modeFd = -1;
  bool haveMode = false;
  termios mode{};
  PreparedBytes onMainScreen;
  PreparedBytes onGraphicsScreen;
  std::array<char, kEndingTextBytes> endingText{};
  std::size_t endingTextLength = 0;
  volatile std::sig_atomic_t graphicsShown = 0;
  volatile std::sig_atomic_t held = 0;
  volatile std::sig_atomic_t lineOpen = 0;
};

// Namespace-scope because the signal handlers must reach it: a handler is given nothing but
// the signal's number. The mode is changed only with the handled signals blocked.
RestoreRecord record;

void prepare(const TerminalControls& controls, bool graphicsShown, std::string_view pictureDelete,
             PreparedBytes& prepared) {
  std::string bytes;
  // A string terminator first ends any picture a signal cut short, so that the terminal reads
  // the rest as control sequences. A terminal without cursor control is sent nothing at all.
  if (controls.cursorAddressing) bytes = "\x1b\\";
  appendRestore(controls, graphicsShown, pictureDelete, bytes);
  prepared.length = std::min(bytes.size(), prepared.bytes.size());
  std::memcpy(prepared.bytes.data(), bytes.data(), prepared.length);
}

// Blocks every signal while the record's mode changes, so that no handler reads half of it.
struct BlockedSignals {
  sigset_t previous{};
  BlockedSignals() {
    sigset_t all;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &previous);
  }
  ~BlockedSignals() { sigprocmask(SIG_SETMASK, &previous, nullptr); }
  BlockedSignals(const BlockedSignals&) = delete;
  BlockedSignals& operator=(const BlockedSignals&) = delete;
};

// write, bounded: each part waits for the terminal at most kWriteWaitMilliseconds.
void writeBounded(int fd, const char* bytes, std::size_t length) {
  std::size_t written = 0;
  for (int attempt = 0; attempt < kWriteAttempts && written < length; ++attempt) {
    pollfd output{fd, POLLOUT, 0};
    const int ready = poll(&output, 1, kWriteWaitMilliseconds);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (output.revents & POLLOUT) == 0) return;
    const ssize_t n = write(fd, bytes + written, length - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
  }
}

}  // namespace

void armRestore(int outputFd, int modeFd, const TerminalControls& controls,
                std::string_view pictureDelete) {
  const BlockedSignals blocked;
  record.outputFd = outputFd;
  record.modeFd = modeFd;
  record.haveMode = modeFd >= 0 && tcgetattr(modeFd, &record.mode) == 0;
  prepare(controls, false, pictureDelete, record.onMainScreen);
  prepare(controls, true, pictureDelete, record.onGraphicsScreen);
  record.graphicsShown = 0;
  record.held = 1;
}

void noteGraphicsScreen(bool shown) { record.graphicsShown = shown ? 1 : 0; }

void noteOpenLine(bool open) { record.lineOpen = open ? 1 : 0; }

void prepareEndingText(std::string_view text) {
  if (text.size() > record.endingText.size()) {
    text.remove_prefix(text.size() - record.endingText.size());
    const std::size_t lineStart = text.find('\n');
    text.remove_prefix(lineStart == std::string_view::npos ? text.size() : lineStart + 1);
  }
  const BlockedSignals blocked;
  std::memcpy(record.endingText.data(), text.data(), text.size());
  record.endingTextLength = text.size();
}

bool terminalHeld() { return record.held != 0; }

void takeTerminal() {
  const BlockedSignals blocked;
  if (record.held == 0 && record.haveMode) {
    termios now{};
    if (tcgetattr(record.modeFd, &now) == 0) record.mode = now;
  }
  record.held = 1;
}

bool foundInputMode(termios& mode) {
  const BlockedSignals blocked;
  if (!record.haveMode) return false;
  mode = record.mode;
  return true;
}

void restoreInputMode() {
  const BlockedSignals blocked;
  if (record.haveMode) tcsetattr(record.modeFd, TCSANOW, &record.mode);
  record.held = 0;
}

// Only async-signal-safe calls: tcflow, poll, write, tcsetattr.
void restoreFromSignal(bool ending) {
  if (record.held == 0) return;
  const int savedErrno = errno;
  if (record.outputFd >= 0) {
    // Output stopped by Control-S is resumed. TCOON alone restarts only what TCOOFF stopped;
    // TCOOFF first makes the stop the program's own.
    tcflow(record.outputFd, TCOOFF);
    tcflow(record.outputFd, TCOON);
    const bool graphicsShown = record.graphicsShown != 0;
    const PreparedBytes& prepared = graphicsShown ? record.onGraphicsScreen : record.onMainScreen;
    writeBounded(record.outputFd, prepared.bytes.data(), prepared.length);
    if (ending && graphicsShown) {
      writeBounded(record.outputFd, record.endingText.data(), record.endingTextLength);
    } else if (ending && record.lineOpen != 0) {
      writeBounded(record.outputFd, "\r\n", 2);
    }
  }
  if (record.haveMode) tcsetattr(record.modeFd, TCSANOW, &record.mode);
  record.held = 0;
  errno = savedErrno;
}

}  // namespace terminal
