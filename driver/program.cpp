#include "driver/program.h"

#include <unistd.h>

#include <array>
#include <iostream>
#include <memory>
#include <span>

#include "console/console_channel.h"
#include "display/display.h"
#include "driver/dialogue.h"
#include "driver/export_command.h"
#include "driver/options.h"
#include "driver/session.h"
#include "graphics/video_adapter.h"
#include "version/version.h"

namespace driver {
namespace {

constexpr int kUsageStatus = 2;

int usageError() {
  std::cerr << kUsageText;
  return kUsageStatus;
}

}  // namespace

int runProgram(int argc, const char* const* argv) {
  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() > 1 && std::string_view(arguments[1]) == "export") {
    return runExport(arguments.subspan(1), std::cout, std::cerr);
  }
  Options options;
  if (!parseOptions(arguments.subspan(argc > 0 ? 1 : 0), options)) return usageError();
  if (options.help) {
    std::cout << kHelpText;
    return 0;
  }
  if (options.version) {
    std::cout << "zephra " << version::kVersion << "\n";
    return 0;
  }
  // The run's state, owned here for the whole run and never allocated again.
  const std::unique_ptr<Session> owned = std::make_unique<Session>();
  Session& session = *owned;
  if (!graphics::selectAdapter(session.adapter, options.adapterName)) return usageError();

  std::ios::sync_with_stdio(false);
  display::bindStreams(session.display, std::cout, std::cerr);
  if (!options.saveDirectory.empty() &&
      !display::setSaveDirectory(session.display, options.saveDirectory)) {
    return kUsageStatus;
  }
  if (!options.coordinatesDirectory.empty() &&
      !startSavingCoordinates(session.coordinates, options.coordinatesDirectory, std::cerr)) {
    return kUsageStatus;
  }
  if (!options.templatesDirectory.empty() &&
      !startSavingTemplates(session.templates, options.templatesDirectory, std::cerr)) {
    return kUsageStatus;
  }
  std::array<char, sizeof session.console.source.buffer> typedAhead{};
  const std::size_t typed =
      display::openTerminal(session.display, options.presentation, typedAhead);
  graphics::bindDisplay(session.adapter, session.display);
  console::bindConsole(session.console, session.adapter, std::cerr);
  console::bindInputDescriptor(session.console, STDIN_FILENO,
                               std::string_view(typedAhead.data(), typed));
  runDialogue(session);
}

}  // namespace driver
