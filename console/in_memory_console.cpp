#include "console/in_memory_console.h"

namespace console {

void bindInMemory(InMemoryConsole& console, std::string_view input) {
  console.input.assign(input);
  console.channel = ConsoleChannel{};  // a fresh channel: no line open, nothing read ahead
  display::bindStreams(console.display, console.screen, console.errors);
  graphics::bindDisplay(console.adapter, console.display);
  bindConsole(console.channel, console.adapter, console.errors);
  bindInputMemory(console.channel, console.input);
}

}  // namespace console
