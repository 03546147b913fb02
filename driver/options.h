// The dialogue's command line: options are the only arguments. Without any, the program runs
// its dialogue on an emulated VGA, with the presentation chosen for the terminal. (A first
// argument that names a verb, export, describe, ribs or foam, runs that verb, which reads its
// own.)
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "display/screen_image.h"
#include "units/length.h"

namespace driver {

struct Options {
  std::string_view adapterName = "vga";  // one of graphics::kAdapterNames
  display::Presentation presentation = display::Presentation::kAuto;
  std::string_view saveDirectory;         // empty: no snapshots
  std::string_view coordinatesDirectory;  // empty: no coordinate files
  std::string_view templatesDirectory;    // empty: no templates
  // --template-unit: the unit the chord question's answer is read in for the templates (the
  // question says inches).
  units::Unit templateUnit = units::Unit::kInch;
  bool help = false;
  bool version = false;
};

// Reads the arguments after the program's name with the program's one option reader
// (driver/option_reader.h): --adapter NAME, --display NAME, --save-screens DIR,
// --save-coordinates DIR, --save-templates DIR, --template-unit in|mm|cm (each also as
// --option=VALUE, and by any unambiguous abbreviation), -h or --help, -V or --version; "--" ends
// the options. A later option overrides an earlier one. Returns false for anything else, a missing
// or empty value, an unknown adapter or presentation name and any argument that is no option, with
// problem holding the one line that names the argument and what was wrong ("zephra: unknown option
// '--bogus'"). The strings must outlive options.
bool parseOptions(std::span<const char* const> arguments, Options& options, std::string& problem);

// What --help prints.
extern const std::string_view kHelpText;
// What a wrong command line prints on standard error after the line naming the problem.
extern const std::string_view kUsageText;

}  // namespace driver
