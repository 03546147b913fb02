#include "console/program_end.h"

#include <ostream>

#include "console/record_output.h"
#include "graphics/screen_text.h"

namespace console {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

void endProgram(ConsoleChannel& channel, int status) {
  graphics::finish(*channel.screen);
  exitProcess(status);
}

void stopWithMessage(ConsoleChannel& channel, std::string_view text) {
  closeOpenLine(channel);
  graphics::writeConsoleText(*channel.screen, text);
  graphics::writeConsoleText(*channel.screen, kLineEnd);
  endProgram(channel, 0);
}

void failRead(ConsoleChannel& channel, InputError error) {
  // The screen is finished first, so that the report is not lost behind a graphics screen.
  graphics::finish(*channel.screen);
  std::ostream& errors = *channel.errors;
  errors << kLineEnd << "run-time error F" << static_cast<int>(error) << ": READ(CON)" << kLineEnd
         << "- " << inputErrorMessage(error) << kLineEnd;
  errors.flush();
  exitProcess(1);
}

}  // namespace console
