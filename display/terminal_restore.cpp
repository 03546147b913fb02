#include "display/terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "display/terminal.h"

namespace display {
namespace {

constexpr int kRestoreBytes = 128;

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
  volatile std::sig_atomic_t graphicsShown = 0;
};

// The one namespace-scope mutable object of the program: the signal handler must reach it, and
// a handler is given nothing but the signal's number.
RestoreRecord record;

constexpr std::array kRestoreSignals{SIGINT, SIGTERM, SIGHUP};

void prepare(bool graphicsShown, bool kitty, PreparedBytes& prepared) {
  // A string terminator first ends any picture the signal cut short, so that the terminal
  // reads the rest as control sequences.
  std::string bytes = "\x1b\\";
  appendRestore(graphicsShown, kitty, bytes);
  prepared.length = std::min(bytes.size(), prepared.bytes.size());
  std::memcpy(prepared.bytes.data(), bytes.data(), prepared.length);
}

// Only async-signal-safe calls: write, tcsetattr, sigaction, raise.
void restoreOnSignal(int signalNumber) {
  const int savedErrno = errno;
  const PreparedBytes& prepared =
      record.graphicsShown != 0 ? record.onGraphicsScreen : record.onMainScreen;
  std::size_t written = 0;
  while (record.outputFd >= 0 && written < prepared.length) {
    const ssize_t n =
        write(record.outputFd, prepared.bytes.data() + written, prepared.length - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (record.haveMode) tcsetattr(record.modeFd, TCSANOW, &record.mode);
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
  raise(signalNumber);  // delivered, with its default action, when the handler returns
  errno = savedErrno;
}

}  // namespace

void armRestore(int outputFd, int modeFd, bool kitty) {
  record.outputFd = outputFd;
  record.modeFd = modeFd;
  record.haveMode = modeFd >= 0 && tcgetattr(modeFd, &record.mode) == 0;
  prepare(false, kitty, record.onMainScreen);
  prepare(true, kitty, record.onGraphicsScreen);
  record.graphicsShown = 0;
}

void installRestoreHandlers() {
  for (const int signalNumber : kRestoreSignals) {
    struct sigaction previous {};
    if (sigaction(signalNumber, nullptr, &previous) != 0) continue;
    if (previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = restoreOnSignal;
    sigemptyset(&action.sa_mask);
    for (const int other : kRestoreSignals) sigaddset(&action.sa_mask, other);
    sigaction(signalNumber, &action, nullptr);
  }
}

void noteGraphicsScreen(bool shown) { record.graphicsShown = shown ? 1 : 0; }

void restoreInputMode() {
  if (record.haveMode) tcsetattr(record.modeFd, TCSANOW, &record.mode);
}

}  // namespace display
