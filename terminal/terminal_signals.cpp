#include "terminal/terminal_signals.h"

#include <array>
#include <cerrno>
#include <csignal>

#include "terminal/terminal_restore.h"

namespace terminal {
namespace {

// Signals whose default action ends the process (some with a core dump).
constexpr std::array kEndingSignals{SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                                    SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
// Signals whose default action stops the process and that a handler may take.
constexpr std::array kStopSignals{SIGTSTP, SIGTTIN, SIGTTOU};

// The flags the handlers set, and the action a stop handler puts back after the stop: all
// namespace-scope because handlers reach them, and a handler is given only the signal's number.
volatile std::sig_atomic_t continuedFlag = 0;
volatile std::sig_atomic_t resizedFlag = 0;
struct sigaction stopAction {};

// Takes the signal's default action once the signal is let through (when the handler returns,
// or where a stop handler unblocks it). Only async-signal-safe calls: sigaction, raise.
void raiseDefault(int signalNumber) {
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  sigemptyset(&defaultAction.sa_mask);
  sigaction(signalNumber, &defaultAction, nullptr);
  raise(signalNumber);
}

// The handler of the ending signals: restores the terminal, leaving the graphics screen's text
// on the main screen, and raises the signal again with its default action.
void restoreAndRaise(int signalNumber) {
  restoreFromSignal(true);
  raiseDefault(signalNumber);
}

// Only async-signal-safe calls: the restore, sigaction, raise, sigprocmask.
void stopOnSignal(int signalNumber) {
  const int savedErrno = errno;
  restoreFromSignal(false);
  raiseDefault(signalNumber);
  sigset_t own;
  sigemptyset(&own);
  sigaddset(&own, signalNumber);
  sigprocmask(SIG_UNBLOCK, &own, nullptr);  // the process stops here until it is continued
  sigaction(signalNumber, &stopAction, nullptr);
  // A continue signal for the next wait, which then takes the terminal again. It is needed
  // where the stop was discarded (a process group without a parent in the session).
  raise(SIGCONT);
  errno = savedErrno;
}

void noteContinued(int /*signalNumber*/) { continuedFlag = 1; }
void noteResized(int /*signalNumber*/) { resizedFlag = 1; }

// Every signal the module handles, so that no handler interrupts another's restore.
sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kEndingSignals) sigaddset(&set, signalNumber);
  for (const int signalNumber : kStopSignals) sigaddset(&set, signalNumber);
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGWINCH);
  return set;
}

sigset_t flagSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGWINCH);
  return set;
}

void install(int signalNumber, void (*handler)(int), bool keepIgnored) {
  struct sigaction previous {};
  if (sigaction(signalNumber, nullptr, &previous) != 0) return;
  if (keepIgnored && previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handledSignals();
  // No SA_RESTART: a wait that a signal interrupts returns, and the caller looks at the flags.
  action.sa_flags = 0;
  sigaction(signalNumber, &action, nullptr);
}

}  // namespace

sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signalNumber : kStopSignals) sigaddset(&set, signalNumber);
  return set;
}

void installTerminalSignals(sigset_t& waitMask) {
  stopAction.sa_handler = stopOnSignal;
  stopAction.sa_mask = handledSignals();
  stopAction.sa_flags = 0;
  const sigset_t flags = flagSignals();
  sigset_t previous;
  sigprocmask(SIG_BLOCK, &flags, &previous);
  waitMask = previous;
  sigdelset(&waitMask, SIGCONT);
  sigdelset(&waitMask, SIGWINCH);
  for (const int signalNumber : kEndingSignals) install(signalNumber, restoreAndRaise, true);
  for (const int signalNumber : kStopSignals) install(signalNumber, stopOnSignal, true);
  install(SIGCONT, noteContinued, false);
  install(SIGWINCH, noteResized, false);
}

SignalEvents takeSignalEvents() {
  const sigset_t flags = flagSignals();
  sigset_t pending;
  if (sigpending(&pending) == 0 &&
      (sigismember(&pending, SIGCONT) == 1 || sigismember(&pending, SIGWINCH) == 1)) {
    sigset_t previous;
    sigprocmask(SIG_UNBLOCK, &flags, &previous);  // the waiting handlers run here
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  // The flags' handlers run only where the program lets them (here and in its waits), so
  // nothing sets a flag between its reading and its clearing.
  SignalEvents events;
  events.continued = continuedFlag != 0;
  events.resized = resizedFlag != 0;
  continuedFlag = 0;
  resizedFlag = 0;
  return events;
}

}  // namespace terminal
