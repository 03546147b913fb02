// The one console channel of the run: the output record being built, the skip a layout owes,
// whether a shown line still owes its line end, and the input line with its read position.
// Output reaches the screen through the adapter; input comes from a file descriptor
// (standard input) or, in tests, from memory.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/video_adapter.h"
#include "output/program_output.h"

namespace console {

// Columns of an output record, column 1 (the control column) included.
constexpr int kRecordLength = 132;
// Characters of an input line before its line end; one more without a line end is refused.
constexpr int kInputLineLength = 131;

// Where input bytes come from: the terminal behind the screen when terminal is set, else a
// file descriptor when fd >= 0, else memory. Bytes are read ahead into buffer; the channel is
// the only reader of its descriptor.
struct InputSource {
  screen::Screen* terminal = nullptr;
  int fd = -1;
  std::string_view memory;
  std::array<char, 4096> buffer{};
  int bufferLength = 0;
  int bufferPosition = 0;
};

// The last line read, without its line end.
struct InputLine {
  std::array<char, kInputLineLength> text{};
  int length = 0;
  int position = 0;
};

struct ConsoleChannel {
  std::array<char, kRecordLength> record{};  // record[0] is column 1
  int recordLength = 0;                      // columns written so far
  int pendingSkip = 0;                       // columns skipped and not yet filled
  bool lineOpen = false;                     // a shown line has not yet had its line end emitted
  InputLine input;
  InputSource source;
  graphics::VideoAdapter* screen = nullptr;
  output::ProgramOutput* output = nullptr;  // its standard error takes the reports
};

// Binds the channel to the screen it writes on and the run's output, whose standard error takes
// its reports and whose end is the program's.
void bindConsole(ConsoleChannel& channel, graphics::VideoAdapter& screen,
                 output::ProgramOutput& output);

// Input from a file descriptor that is not the screen's terminal.
void bindInputDescriptor(ConsoleChannel& channel, int fd);

// Input from the terminal the screen is open on (shownOn.input.fd >= 0): lines come through
// the screen, which edits them, moves the view of the graphics screen and redraws it.
void bindInputTerminal(ConsoleChannel& channel, screen::Screen& shownOn);

// Input from memory; the text must outlive the channel's reads.
void bindInputMemory(ConsoleChannel& channel, std::string_view text);

// Clears the whole screen the channel writes on. The channel's lineOpen is not changed. Output
// found lost ends the program (endIfOutputLost).
void clearScreen(ConsoleChannel& channel);

}  // namespace console
