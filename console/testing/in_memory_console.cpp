#include "console/testing/in_memory_console.h"

namespace console {

void bindInMemory(InMemoryConsole& console, std::string_view input) {
  console.input.assign(input);
  console.channel = ConsoleChannel{};  // a fresh channel: no line open, nothing read ahead
  output::bindStreams(console.output, console.screen, console.errors);
  screen::bindScreen(console.shownOn, console.output.standardOutput);
  graphics::bindScreen(console.adapter, console.shownOn);
  bindConsole(console.channel, console.adapter, console.output);
  bindInputMemory(console.channel, console.input);
}

std::unique_ptr<InMemoryConsole> makeInMemoryConsole(std::string_view input) {
  auto console = std::make_unique<InMemoryConsole>();
  bindInMemory(*console, input);
  return console;
}

}  // namespace console
