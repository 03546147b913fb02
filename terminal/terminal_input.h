// Reading the terminal key by key. The program holds the terminal in its own mode (no line
// editing, no echo), keeps what was typed as pending bytes, edits and echoes the line itself
// as the terminal would (with the keys that move in it besides), and takes the terminal again
// after a stop. What the keys do to the screen around the line is the caller's.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <span>

#include "output/output_stream.h"
#include "terminal/line_editing.h"
#include "terminal/main_screen.h"
#include "terminal/terminal.h"

namespace terminal {

constexpr int kPendingBytes = 4096;

struct TerminalInput {
  int fd = -1;           // the terminal's input, -1 when input is not the terminal
  bool keyMode = false;  // the terminal is in the program's mode (no line editing, no echo)
  bool signalsInstalled = false;  // the waits use waitMask
  sigset_t waitMask{};
  EditingCharacters editing;
  // Bytes taken from the terminal and not yet part of a line. The first pendingShown of them
  // were echoed by the terminal already (typed before the program took the keys).
  std::array<char, kPendingBytes> pending{};
  int pendingLength = 0;
  int pendingShown = 0;
  bool replyAwaited = false;  // the start-up query gave up before the device attributes came
  bool echoLine = false;      // the line being edited must be echoed anew (after a redraw)
  EditedLine line;
  int deliveredColumns = 0;  // columns echoed of the line's parts delivered before it ended
};

// The editing characters a terminal mode sets.
EditingCharacters editingCharactersOf(const termios& mode);

// Starts reading terminal's input (input.fd, -1 when input is not the terminal) with the
// editing characters of its mode as found, and installs the signal handlers when asked.
// Requires: the restore is armed (terminal_restore.h).
void startInput(TerminalInput& input, int fd, bool installSignalHandlers);

// The program's mode: the mode as found without line editing and echo (signal keys, flow
// control and the carriage return's translation stay), reads returning at once. Nothing when
// already in it or when the mode cannot be set. A stop that comes first (a process started in
// the background is stopped by the change itself) leaves the terminal as found: the mode is
// set only once the terminal is taken again (resumeTerminal), from its mode as found then.
void enterKeyMode(TerminalInput& input);

// read(2) on the terminal, with the stop signals held off: a stop restores the terminal's
// mode as found, and a read that expects the program's mode would then wait for a whole line.
// When a stop came first (the terminal is not held), nothing is read: -1 with errno EINTR.
ssize_t readHeld(const TerminalInput& input, std::span<char> bytes);

// Takes what the terminal has now into the pending bytes; nothing unless in key mode.
void takeAvailable(TerminalInput& input);

enum class Wait { kInput, kSignal, kTimeout, kHangUp };

// Waits for input, a signal (the continue and window signals are let through only here) or
// the time given (-1: no limit).
Wait waitForInput(const TerminalInput& input, int milliseconds);

// Takes the terminal again when a stop signal gave it back (its input mode read anew as
// found, the graphics screen entered again if it is up), and takes the signal flags. Returns
// true when what was on the terminal must be drawn again; resized tells a change of size.
bool resumeTerminal(const TerminalState& terminal, TerminalInput& input, output::OutputStream& out,
                    bool& resized);

// After a stop, the dialogue where it stood: the question again; the line being typed is
// echoed anew next.
void redrawQuestion(const Question& question, TerminalInput& input, output::OutputStream& out);

// Echoes the whole line being typed when it must be shown anew.
void echoCurrentLine(TerminalInput& input, output::OutputStream& out, EchoRoom room);

// Draws the line being typed again on its row, for a room that changed (a new window size).
void echoLineAgain(TerminalInput& input, output::OutputStream& out, EchoRoom room);

enum class LineEnd { kNone, kLine, kPushed, kEndOfFile };

// True for a byte that ends the line being typed: Enter (line feed or carriage return) or the
// terminal's end of file.
bool endsLine(const TerminalInput& input, char byte);

// Applies one typed byte to the line and echoes it in the room (unless alreadyShown: the
// terminal echoed it itself); on the main screen Enter also moves the cursor to the next line,
// as the terminal's echo of Enter does.
LineEnd typeByte(TerminalInput& input, output::OutputStream& out, char byte, bool alreadyShown,
                 bool onMainScreen, EchoRoom room);

// Moves in the line or deletes under the cursor, and echoes it in the room.
void moveInLine(TerminalInput& input, output::OutputStream& out, Motion motion, EchoRoom room);

// Drops the first used pending bytes.
void dropPending(TerminalInput& input, int used);

// How long to wait for the rest of the incomplete escape sequence the pending bytes hold: a
// lone ESC, ESC [ or ESC O briefly (the Escape key), a longer one longer (a key or a reply
// under way).
int incompleteWaitMilliseconds(const TerminalInput& input);

// An escape sequence that stayed incomplete: dropped whole, or only its ESC, which was the
// Escape key (what followed it was typed).
void settleIncomplete(TerminalInput& input);

// Hands the line over as read(2) would (kLine with its line feed, kPushed without, kEndOfFile
// nothing) and starts the next; flushes the output. Returns the number of bytes.
std::ptrdiff_t deliverLine(TerminalInput& input, output::OutputStream& out, std::span<char> buffer,
                           LineEnd end);

}  // namespace terminal
