// Speed of each presentation of a full 640x480 screen (the screen of a 2412 pass on the VGA):
// text cells with braille, sixel, kitty, and the PNG snapshot.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <sstream>
#include <string>

#include "display/kitty.h"
#include "display/picture.h"
#include "display/sixel.h"
#include "display/text_cells.h"
#include "driver/dialogue.h"
#include "driver/pass_saver.h"
#include "driver/session.h"
#include "files/testing/scratch_folder.h"
#include "graphics/screen_image.h"
#include "graphics/video_modes.h"
#include "output/program_output.h"
#include "report/scale_dialogue.h"

namespace {

driver::Session session;
// Where the screen's output goes: nowhere, through a descriptor as in the program.
const int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);

// The screen as it stands at the wait after the plot.
display::ScreenImage plottedScreen() {
  driver::bindSessionToDescriptors(session, discard, discard);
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

// The picture for a room of width x height pixels, made, given its cursor and encoded.
void sixelIn(benchmark::State& state, int width, int height) {
  const display::ScreenImage image = plottedScreen();
  const display::PictureLayout layout = display::layoutPicture(image, width, height);
  static display::Picture picture;
  display::reservePicture(picture);
  std::string out;
  for (auto _ : state) {
    out.clear();
    display::makePicture(image, layout, picture);
    display::drawPictureCursor(image, layout, picture);
    display::encodeSixel(picture, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
  state.counters["width"] = layout.width;
}

// The screen at its own size, then shrunk for xterm's default 6x13 cells at 80x24 and 100x30
// (one row kept free), and at exactly half size: the plot area-averaged, the text drawn again in
// the 5x8 font (80x24, half size) or the 6x12 font (100x30).
void BM_Sixel(benchmark::State& state) { sixelIn(state, 1920, 1080); }
BENCHMARK(BM_Sixel);
void BM_SixelAt80x24(benchmark::State& state) { sixelIn(state, 80 * 6, 23 * 13); }
BENCHMARK(BM_SixelAt80x24);
void BM_SixelAt100x30(benchmark::State& state) { sixelIn(state, 100 * 6, 29 * 13); }
BENCHMARK(BM_SixelAt100x30);
void BM_SixelHalf(benchmark::State& state) { sixelIn(state, 328, 248); }
BENCHMARK(BM_SixelHalf);

void BM_Kitty(benchmark::State& state) {
  const display::ScreenImage image = plottedScreen();
  const display::PictureLayout layout = display::layoutPicture(image, 1920, 1080);
  static display::Picture picture;
  display::reservePicture(picture);
  std::string packed;
  std::string out;
  for (auto _ : state) {
    out.clear();
    display::makePicture(image, layout, picture);
    display::drawPictureCursor(image, layout, picture);
    display::encodeKitty(picture, packed, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_Kitty);

void BM_Png(benchmark::State& state) {
  const display::ScreenImage image = plottedScreen();
  const files::ScratchFolder folder;
  if (folder.path.empty()) {
    state.SkipWithError("no scratch folder");
    return;
  }
  std::ostringstream out;
  std::ostringstream errors;
  output::ProgramOutput output;
  output::bindStreams(output, out, errors);
  driver::PassSaver saver;
  if (!driver::startSaving(saver, {folder.path, "", ""}, output)) {
    state.SkipWithError("cannot save screens in the scratch folder");
    return;
  }
  for (auto _ : state) {
    saver.pass = 0;  // pass-001.png, written whole each time
    driver::savePass(saver, 2412, report::ScaleChoice{}, image, output);
    if (output.unsavedFiles != 0) {
      state.SkipWithError(errors.str().c_str());
      break;
    }
  }
}
BENCHMARK(BM_Png);

}  // namespace
