// The command line: options are the only arguments. Without any, the program runs its
// dialogue on an emulated VGA, with the presentation chosen for the terminal.
#pragma once

#include <span>
#include <string_view>

#include "display/display.h"

namespace driver {

struct Options {
  std::string_view adapterName = "vga";
  display::Presentation presentation = display::Presentation::kAuto;
  std::string_view saveDirectory;         // empty: no snapshots
  std::string_view coordinatesDirectory;  // empty: no coordinate files
  std::string_view templatesDirectory;    // empty: no templates
  bool help = false;
  bool version = false;
};

// Reads --adapter NAME, --display NAME, --save-screens DIR, --save-coordinates DIR,
// --save-templates DIR (each also as --option=VALUE),
// --help and --version. Returns false for anything else, a missing value or an unknown
// presentation name; the adapter name is checked when the adapter is selected.
bool parseOptions(std::span<const char* const> arguments, Options& options);

// What --help prints.
extern const std::string_view kHelpText;
// What a wrong command line prints on standard error.
extern const std::string_view kUsageText;

}  // namespace driver
