// Reading the terminal for the console. On the main screen the terminal's own line editing
// reads each line (canonical mode). On the graphics screen, and while bytes taken from the
// terminal in the program's own mode are waiting (keys typed during the start-up query or
// after a line the graphics screen read), the program reads key by key: it edits and echoes
// the line as the terminal would, moves the view of a screen larger than the terminal, drops
// the terminal's replies to the start-up query, and redraws when the window changes size or
// the process goes on after a stop.
#pragma once

#include <termios.h>

#include <array>
#include <csignal>
#include <cstddef>
#include <span>
#include <string_view>

#include "display/line_editing.h"
#include "display/screen_image.h"

namespace display {

struct Display;

constexpr int kPendingBytes = 4096;
constexpr int kQuestionLength = 160;

// The last line written on the main screen that held more than blanks: the question a read
// there waits under, written again when the dialogue is redrawn after a stop.
struct QuestionLine {
  std::array<char, kQuestionLength> last{};
  int lastLength = 0;
  std::array<char, kQuestionLength> current{};  // the line being written
  int currentLength = 0;
};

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
  QuestionLine question;
};

// Reads the terminal for the console into buffer, as read(2) would: returns the number of
// bytes (at most one line, with its line feed unless end of file ended it), 0 at the end of
// the input, -1 with errno set when the terminal refuses the read.
// Requires: the display is open on a terminal whose input it reads (input.fd >= 0), and
// buffer has room for a whole line (kEditedLineLength bytes).
std::ptrdiff_t readTerminal(Display& display, std::span<char> buffer);

// Asks the terminal which pictures it can show (kPresentationQuery), waiting at most
// milliseconds for its device attributes. Keys typed meanwhile are kept for the reads, with
// their editing; a reply that comes too late is dropped by the reads. The terminal is left in
// the program's mode.
Presentation askTerminal(Display& display, int milliseconds);

// Takes the terminal again when a stop signal gave it back (its input mode read anew as
// found, the graphics screen entered again if it is up), and takes the signal flags. Returns
// true when what was on the terminal must be drawn again.
bool resumeTerminal(Display& display, bool& resized);

// Follows text written on the main screen, for its question line.
void noteQuestionText(QuestionLine& question, std::string_view text);

// The editing characters a terminal mode sets.
EditingCharacters editingCharactersOf(const termios& mode);

}  // namespace display
