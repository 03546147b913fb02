#include "display/display.h"

#include <ostream>

namespace display {

void bindStreams(Display& display, std::ostream& out, std::ostream& errors) {
  display.out = &out;
  display.errors = &errors;
  display.terminal = false;
  display.inputTerminal = false;
  display.presentation = Presentation::kNone;
}

std::size_t openTerminal(Display&, Presentation, std::span<char>) { return 0; }

bool setSaveDirectory(Display&, std::string_view) { return false; }

void writeText(Display& display, std::string_view text) {
  if (display.terminal && display.graphicsShown) return;
  display.out->write(text.data(), static_cast<std::streamsize>(text.size()));
}

void clearTextScreen(Display&) {}

void showGraphicsScreen(Display& display) { display.graphicsShown = true; }

void showTextScreen(Display& display) { display.graphicsShown = false; }

void present(Display&, const ScreenImage&) {}

bool echoesInput(const Display& display) {
  return display.terminal && display.inputTerminal && display.graphicsShown;
}

void keepScreen(Display&, const ScreenImage&) {}

void flush(Display& display) { display.out->flush(); }

void restoreTerminal(Display&) {}

}  // namespace display
