// Fuzzes the whole dialogue: the bytes are everything typed at the keyboard during one run.
// The first byte chooses the emulated adapter and the screen the run is shown on (plain
// streams, as for a pipe, or a terminal that echoes typed lines and presents the graphics
// screen as text cells, sixel or kitty pictures); the rest is standard input. Every run must
// end through the program's end with status 0, or with status 1 after a console input error
// report; in a graphics mode the framebuffer beyond the mode's screen stays untouched; on
// plain streams no line is longer than a record.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "console/console_channel.h"
#include "console/input_error.h"
#include "display/screen_image.h"
#include "driver/dialogue.h"
#include "driver/session.h"
#include "fuzz/exit_seam.h"
#include "fuzz/harness_check.h"
#include "graphics/video_adapter.h"

namespace {

constexpr std::array<std::string_view, 10> kAdapterNames{
    "vga",      "mcga", "ega",          "ega-mono",     "cga",
    "hercules", "mda",  "olivetti-cga", "olivetti-ega", "olivetti-vga",
};

// How the run's screen is shown: kNone is a pipe or a file; the others pretend a terminal of
// the given size that is standard input too, so that typed lines are echoed into the graphics
// screen. Plain streams come up most often: they are the fastest, and they take every path
// but the presentation's.
struct Screen {
  display::Presentation presentation = display::Presentation::kNone;
  int columns = 80;
  int rows = 24;
  bool utf8 = true;
};

constexpr Screen kPlain{};
constexpr std::array<Screen, 16> kScreens{
    kPlain,
    kPlain,
    kPlain,
    kPlain,
    kPlain,
    kPlain,
    kPlain,
    kPlain,
    kPlain,
    kPlain,
    Screen{display::Presentation::kText, 80, 24, true},
    Screen{display::Presentation::kText, 80, 24, false},
    Screen{display::Presentation::kText, 7, 3, true},
    Screen{display::Presentation::kSixel, 80, 24, true},
    Screen{display::Presentation::kSixel, 250, 90, true},
    Screen{display::Presentation::kKitty, 7, 3, true},
};

// Presenting a whole graphics screen before every read costs about a tenth of a second under
// the sanitizers, so a presented run takes only the start of the input: a few passes.
constexpr std::size_t kPresentedInputLimit = 32;

// Large: it holds the framebuffer. Reset at the start of every run, as a new process has it.
driver::Session session;
std::ostringstream screenOutput;
std::ostringstream errorOutput;

constexpr std::string_view kErrorReportStart = "\r\nrun-time error F";

// The first byte: its low four bits choose the adapter (modulo 10), its high four the screen.
void bindSession(std::uint8_t choice, std::string_view input) {
  session = driver::Session{};
  screenOutput.str("");
  errorOutput.str("");
  graphics::selectAdapter(session.adapter, kAdapterNames[(choice & 0x0Fu) % kAdapterNames.size()]);
  output::bindStreams(session.output, screenOutput, errorOutput);
  screen::bindScreen(session.screen, session.output.standardOutput);
  const Screen& screen = kScreens[choice >> 4];
  if (screen.presentation != display::Presentation::kNone) {
    session.screen.terminal.isTerminal = true;
    session.screen.terminal.inputIsTerminal = true;
    session.screen.presentation.presentation = screen.presentation;
    session.screen.terminal.columns = screen.columns;
    session.screen.terminal.rows = screen.rows;
    session.screen.terminal.utf8 = screen.utf8;
    input = input.substr(0, kPresentedInputLimit);
  }
  graphics::bindScreen(session.adapter, session.screen);
  console::bindConsole(session.console, session.adapter, session.output);
  console::bindInputMemory(session.console, input);
}

// On plain streams every line is one record without its control column.
void requireRecordLines(std::string_view output) {
  std::size_t start = 0;
  while (start <= output.size()) {
    std::size_t end = output.find("\r\n", start);
    if (end == std::string_view::npos) end = output.size();
    fuzz::require(end - start < static_cast<std::size_t>(console::kRecordLength),
                  "no line on the screen is longer than a record");
    start = end + 2;
  }
}

// A graphics mode starts on an empty framebuffer and drawing is clipped to the mode's screen,
// so in a graphics mode everything beyond width x height is still 0. (The text mode shows no
// pixels and leaves what the last plot drew.)
void requireFramebufferInside() {
  const graphics::VideoAdapter& adapter = session.adapter;
  if (adapter.mode == graphics::kTextMode) return;
  const auto used = static_cast<std::ptrdiff_t>(adapter.width) * adapter.height;
  fuzz::require(used > 0 && used <= static_cast<std::ptrdiff_t>(adapter.pixels.size()),
                "the mode's screen fits the framebuffer");
  fuzz::require(std::all_of(adapter.pixels.begin() + used, adapter.pixels.end(),
                            [](std::uint8_t pixel) { return pixel == 0; }),
                "nothing is drawn beyond the mode's screen");
}

// The error stream after status 1 holds one report: "\r\nrun-time error F", the error number,
// ": READ(CON)\r\n- ", that number's message and a line end.
void requireErrorReport(std::string_view errors) {
  fuzz::require(errors.starts_with(kErrorReportStart),
                "status 1 comes with a console input error report");
  const std::string_view rest = errors.substr(kErrorReportStart.size());
  int number = 0;
  for (std::size_t index = 0; index < 4 && index < rest.size(); ++index) {
    fuzz::require(rest[index] >= '0' && rest[index] <= '9', "the error number has four digits");
    number = number * 10 + (rest[index] - '0');
  }
  const std::string_view message = console::inputErrorMessage(console::InputError{number});
  fuzz::require(!message.empty(), "the error number is a console input error");
  const std::string expected = std::string(kErrorReportStart) + std::to_string(number) +
                               ": READ(CON)\r\n- " + std::string(message) + "\r\n";
  fuzz::require(errors == expected, "the report is the error line and the message line");
}

// A run that ends with status 0 has either shown the closing screen, whose pause was the last
// read, or stopped for want of a graphics mode.
void requireGoodEnd(std::string_view output) {
  constexpr std::string_view kClosingPause = "PRESS CONTROL-C TO STOP OR ANY KEY TO CONTINUE\r\n";
  constexpr std::string_view kStop = "ERROR:  CANNOT SET GRAPHICS MODE\r\n";
  fuzz::require(output.ends_with(kClosingPause) || output.ends_with(kStop),
                "status 0 follows the closing screen or the graphics stop");
}

struct RunResult {
  int status = -1;
  std::string screen;
  std::string errors;
};

void runOnce(std::uint8_t choice, std::string_view input, RunResult& result) {
  bindSession(choice, input);
  result.status = -1;
  try {
    driver::runDialogue(session);
  } catch (const fuzz::ProgramExit& end) {
    result.status = end.status;
  }
  result.screen = screenOutput.str();
  result.errors = errorOutput.str();
}

// Short runs are made twice: a run that came out differently the second time would have
// found something left by the run before it.
constexpr std::size_t kRepeatedInputLimit = 48;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  static RunResult result;
  runOnce(data[0], input, result);
  fuzz::require(result.status == 0 || result.status == 1, "a run ends with status 0 or 1");
  if (result.status == 1) {
    requireErrorReport(result.errors);
  } else {
    fuzz::require(result.errors.empty(), "a run that ends well reports nothing on standard error");
  }
  requireFramebufferInside();
  if (session.screen.terminal.isTerminal) return 0;
  requireRecordLines(result.screen);
  if (result.status == 0) requireGoodEnd(result.screen);
  if (size <= kRepeatedInputLimit) {
    static RunResult again;
    runOnce(data[0], input, again);
    fuzz::require(again.status == result.status && again.screen == result.screen &&
                      again.errors == result.errors,
                  "the same input makes the same run");
  }
  return 0;
}
