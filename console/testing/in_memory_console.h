// A console channel on memory: the keyboard is a string, and what reaches the screen and
// standard error is collected in strings. Lets tests and benchmarks run the program's own
// dialogue code in-process, with the emulated adapter and the screen as the program has them.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console_channel.h"
#include "graphics/video_adapter.h"
#include "output/program_output.h"
#include "screen/screen.h"

namespace console {

struct InMemoryConsole {
  std::string input;
  std::ostringstream screen;  // standard output
  std::ostringstream errors;  // standard error
  output::ProgramOutput output;
  screen::Screen shownOn;
  graphics::VideoAdapter adapter;
  ConsoleChannel channel;
};

// Binds the whole chain to memory with the given keyboard input, in the start-up text mode,
// with the channel as at program start (no line open). The streams keep what they hold.
// The record is large (it holds a framebuffer): keep it static or on the heap.
void bindInMemory(InMemoryConsole& console, std::string_view input);

// A console on the heap, bound to memory with the given keyboard input.
std::unique_ptr<InMemoryConsole> makeInMemoryConsole(std::string_view input);

}  // namespace console
