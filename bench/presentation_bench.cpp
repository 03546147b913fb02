// Speed of each presentation of a full 640x480 screen (the screen of a 2412 pass on the VGA):
// text cells with braille, sixel, kitty, and the PNG snapshot.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "display/kitty.h"
#include "display/picture.h"
#include "display/save_directory.h"
#include "display/sixel.h"
#include "display/text_cells.h"
#include "driver/dialogue.h"
#include "driver/session.h"
#include "graphics/screen_image.h"
#include "graphics/video_modes.h"

namespace {

driver::Session session;
// Where the screen's output goes: nowhere, through a descriptor as in the program.
const int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);

// The screen as it stands at the wait after the plot.
display::ScreenImage plottedScreen() {
  display::bindDescriptors(session.display, discard, discard);
  graphics::bindDisplay(session.adapter, session.display);
  console::bindConsole(session.console, session.adapter);
  console::bindInputMemory(session.console, "2\n");
  session.designation = 2412;
  driver::drawSectionPass(session);
  return graphics::screenImage(session.adapter);
}

void BM_TextCells(benchmark::State& state) {
  const display::ScreenImage image = plottedScreen();
  const display::CellWindow window = display::cellWindow(image, 80, 30);
  std::string out;
  for (auto _ : state) {
    out.clear();
    display::encodeTextCells(image, window, true, false, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_TextCells);

void BM_Sixel(benchmark::State& state) {
  const display::ScreenImage image = plottedScreen();
  static display::PictureScale scale;
  display::fitPicture(image, 1920, 1080, scale);
  std::string out;
  for (auto _ : state) {
    out.clear();
    display::encodeSixel(image, scale, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Sixel);

void BM_Kitty(benchmark::State& state) {
  const display::ScreenImage image = plottedScreen();
  static display::PictureScale scale;
  display::fitPicture(image, 1920, 1080, scale);
  std::string packed;
  std::string out;
  for (auto _ : state) {
    out.clear();
    display::encodeKitty(image, scale, packed, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Kitty);

void BM_Png(benchmark::State& state) {
  const display::ScreenImage image = plottedScreen();
  char folder[] = "/tmp/zephra-bench-XXXXXX";
  if (mkdtemp(folder) == nullptr) {
    state.SkipWithError("no scratch folder");
    return;
  }
  std::string encoded;
  std::string message;
  for (auto _ : state) {
    if (!display::saveSnapshot(folder, 1, image, encoded, message)) {
      state.SkipWithError(message.c_str());
    }
  }
  std::remove(display::snapshotPath(folder, 1).c_str());
  std::remove(folder);
}
BENCHMARK(BM_Png);

}  // namespace
