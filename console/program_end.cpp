#include "console/program_end.h"

#include <string>

#include "console/record_output.h"
#include "display/decimal.h"
#include "graphics/screen_text.h"
#include "output/program_end.h"

namespace console {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void endProgram(ConsoleChannel& channel, int status) {
  graphics::finish(*channel.screen);
  output::endProgram(*channel.output, status);
}

void endIfOutputLost(ConsoleChannel& channel) {
  if (output::outputLost(*channel.output)) endProgram(channel, output::kStatusOutputLost);
}

void stopWithMessage(ConsoleChannel& channel, std::string_view text) {
  closeOpenLine(channel);
  graphics::writeConsoleText(*channel.screen, text);
  graphics::writeConsoleText(*channel.screen, kLineEnd);
  endProgram(channel, output::kStatusNormal);
}

void failRead(ConsoleChannel& channel, InputError error) {
  // The screen is finished first, so that the report is not lost behind a graphics screen.
  graphics::finish(*channel.screen);
  std::string report(kLineEnd);
  report.append("run-time error F");
  display::appendDecimal(static_cast<int>(error), report);
  report.append(": READ(CON)");
  report.append(kLineEnd).append("- ").append(inputErrorMessage(error)).append(kLineEnd);
  output::writeErrors(*channel.output, report);
  endProgram(channel, output::kStatusInputError);
}

}  // namespace console
