#include "driver/program.h"

#include <unistd.h>

#include <array>
#include <memory>
#include <span>
#include <string>

#include "console/console_channel.h"
#include "console/program_end.h"
#include "display/display.h"
#include "driver/describe_command.h"
#include "driver/dialogue.h"
#include "driver/export_command.h"
#include "driver/options.h"
#include "driver/session.h"
#include "graphics/video_adapter.h"
#include "version/version.h"

namespace driver {

void runProgram(int argc, const char* const* argv) {
  // The run's state, owned here for the whole run and never allocated again.
  const std::unique_ptr<Session> owned = std::make_unique<Session>();
  Session& session = *owned;
  bindSessionToDescriptors(session, STDOUT_FILENO, STDERR_FILENO);

  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() > 1 && std::string_view(arguments[1]) == "export") {
    console::endProgram(session.console, runExport(arguments.subspan(1), session.display));
  }
  if (arguments.size() > 1 && std::string_view(arguments[1]) == "describe") {
    console::endProgram(session.console, runDescribe(arguments.subspan(1), session.display));
  }
  Options options;
  std::string problem;
  if (!parseOptions(arguments.subspan(argc > 0 ? 1 : 0), options, problem)) {
    display::writeErrors(session.display, problem + "\n" + std::string(kUsageText));
    console::endProgram(session.console, console::kStatusUsage);
  }
  if (options.help) {
    display::writeText(session.display, kHelpText);
    console::endProgram(session.console, console::kStatusNormal);
  }
  if (options.version) {
    display::writeText(session.display, "zephra " ZEPHRA_VERSION "\n");
    console::endProgram(session.console, console::kStatusNormal);
  }
  graphics::selectAdapter(session.adapter, options.adapterName);  // a name parseOptions knows
  if (!options.saveDirectory.empty() &&
      !display::setSaveDirectory(session.display, options.saveDirectory)) {
    console::endProgram(session.console, console::kStatusUsage);
  }
  if (!options.coordinatesDirectory.empty() &&
      !startSavingCoordinates(session.coordinates, options.coordinatesDirectory, session.display)) {
    console::endProgram(session.console, console::kStatusUsage);
  }
  if (!options.templatesDirectory.empty() &&
      !startSavingTemplates(session.templates, options.templatesDirectory, session.display)) {
    console::endProgram(session.console, console::kStatusUsage);
  }
  display::openTerminal(session.display, options.presentation);
  console::endIfOutputLost(session.console);
  if (session.display.input.fd >= 0) {
    console::bindInputTerminal(session.console, session.display);
  } else {
    console::bindInputDescriptor(session.console, STDIN_FILENO);
  }
  runDialogue(session);
}

}  // namespace driver
