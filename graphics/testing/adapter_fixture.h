// For the adapter's unit tests: an adapter bound to a screen on string streams, in the
// start-up text mode, with helpers that read the framebuffer and the text cells.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "graphics/video_adapter.h"
#include "output/program_output.h"
#include "screen/screen.h"

namespace graphics {

struct TestScreen {
  std::ostringstream out;
  std::ostringstream errors;
  output::ProgramOutput output;
  screen::Screen shownOn;
  VideoAdapter adapter;  // large: the record is kept on the heap
};

// Requires: name is one of selectAdapter's names.
inline std::unique_ptr<TestScreen> makeTestScreen(std::string_view name) {
  auto screen = std::make_unique<TestScreen>();
  output::bindStreams(screen->output, screen->out, screen->errors);
  screen::bindScreen(screen->shownOn, screen->output.standardOutput);
  selectAdapter(screen->adapter, name);
  bindScreen(screen->adapter, screen->shownOn);
  return screen;
}

// Makes the screen behave as on a terminal that is both standard output and standard input,
// with text cells as the presentation. Whatever it writes for the terminal lands in out.
inline void pretendTerminal(TestScreen& screen) {
  screen.shownOn.terminal.isTerminal = true;
  screen.shownOn.terminal.inputIsTerminal = true;
  screen.shownOn.presentation.presentation = display::Presentation::kText;
}

// The colour index of a physical pixel. Requires: (x, y) on the active screen.
inline int pixelAt(const VideoAdapter& adapter, int x, int y) {
  return adapter.pixels[static_cast<std::size_t>(y * adapter.width + x)];
}

// How many pixels of the whole framebuffer are not colour 0, beyond the screen included.
inline int litPixels(const VideoAdapter& adapter) {
  int count = 0;
  for (const std::uint8_t pixel : adapter.pixels) count += pixel != 0 ? 1 : 0;
  return count;
}

// A point as "(x,y)", so that one comparison checks both coordinates and a failure shows both.
inline std::string pointText(int x, int y) {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}
inline std::string pointText(Point p) { return pointText(p.x, p.y); }

// The text cursor as "(column,row)", 0-based.
inline std::string cursorText(const VideoAdapter& adapter) {
  return pointText(adapter.cursorColumn, adapter.cursorRow);
}

// The text of one row of cells, '\0' shown as '.'.
inline std::string cellRow(const VideoAdapter& adapter, int row) {
  std::string text;
  for (int column = 0; column < adapter.columns; ++column) {
    const char cell = adapter.cells[static_cast<std::size_t>(row * adapter.columns + column)];
    text += cell == '\0' ? '.' : cell;
  }
  return text;
}

}  // namespace graphics
