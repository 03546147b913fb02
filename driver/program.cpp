#include "driver/program.h"

#include <unistd.h>

#include <array>
#include <memory>
#include <span>
#include <string>

#include "console/console_channel.h"
#include "console/program_end.h"
#include "driver/describe_command.h"
#include "driver/dialogue.h"
#include "driver/export_command.h"
#include "driver/foam_command.h"
#include "driver/options.h"
#include "driver/pass_saver.h"
#include "driver/ribs_command.h"
#include "driver/session.h"
#include "graphics/video_adapter.h"
#include "output/program_end.h"
#include "screen/screen.h"
#include "version/version.h"

namespace driver {
namespace {

// The verbs: a first argument naming one runs it, with its own command line, without the
// dialogue.
struct Verb {
  std::string_view name;
  int (*run)(std::span<const char* const> arguments, output::ProgramOutput& output);
};
constexpr std::array kVerbs{Verb{"export", runExport}, Verb{"describe", runDescribe},
                            Verb{"ribs", runRibs}, Verb{"foam", runFoam}};

}  // namespace

void runProgram(int argc, const char* const* argv) {
  // The run's state, owned here for the whole run and never allocated again.
  const std::unique_ptr<Session> owned = std::make_unique<Session>();
  Session& session = *owned;
  bindSessionToDescriptors(session, STDOUT_FILENO, STDERR_FILENO);

  const std::span<const char* const> arguments(argv, static_cast<std::size_t>(argc));
  if (arguments.size() > 1) {
    for (const Verb& verb : kVerbs) {
      if (std::string_view(arguments[1]) == verb.name) {
        output::endProgram(session.output, verb.run(arguments.subspan(1), session.output));
      }
    }
  }
  Options options;
  std::string problem;
  if (!parseOptions(arguments.subspan(argc > 0 ? 1 : 0), options, problem)) {
    output::writeErrors(session.output, problem + "\n" + std::string(kUsageText));
    output::endProgram(session.output, output::kStatusUsage);
  }
  if (options.help) {
    output::writeOutput(session.output.standardOutput, kHelpText);
    output::endProgram(session.output, output::kStatusNormal);
  }
  if (options.version) {
    output::writeOutput(session.output.standardOutput, "zephra " ZEPHRA_VERSION "\n");
    output::endProgram(session.output, output::kStatusNormal);
  }
  graphics::selectAdapter(session.adapter, options.adapterName);  // a name parseOptions knows
  const SaveFolders folders{options.saveDirectory, options.coordinatesDirectory,
                            options.templatesDirectory};
  session.saver.chordUnit = options.templateUnit;
  if (!startSaving(session.saver, folders, session.output)) {
    output::endProgram(session.output, output::kStatusUsage);
  }
  screen::openTerminal(session.screen, session.output.standardError, options.presentation);
  console::endIfOutputLost(session.console);
  if (session.screen.input.fd >= 0) {
    console::bindInputTerminal(session.console, session.screen);
  } else {
    console::bindInputDescriptor(session.console, STDIN_FILENO);
  }
  runDialogue(session);
}

}  // namespace driver
