#include "driver/options.h"

#include <getopt.h>

#include <array>
#include <vector>

#include "driver/name_table.h"
#include "graphics/video_adapter.h"

namespace driver {
namespace {

struct PresentationName {
  std::string_view name;
  display::Presentation presentation;
};

constexpr std::array kPresentationNames{
    PresentationName{"auto", display::Presentation::kAuto},
    PresentationName{"sixel", display::Presentation::kSixel},
    PresentationName{"kitty", display::Presentation::kKitty},
    PresentationName{"text", display::Presentation::kText},
    PresentationName{"none", display::Presentation::kNone},
};

// getopt_long's codes for the options; those without a short form are past every character.
constexpr int kHelpCode = 'h';
constexpr int kVersionCode = 'V';
constexpr int kAdapterCode = 256;
constexpr int kDisplayCode = 257;
constexpr int kSaveScreensCode = 258;
constexpr int kSaveCoordinatesCode = 259;
constexpr int kSaveTemplatesCode = 260;

// "+": the first argument that is no option ends the options, so that it can be refused;
// ":": a missing value is told apart from an unknown option.
constexpr const char* kShortOptions = "+:hV";

constexpr std::array kLongOptions{
    option{"adapter", required_argument, nullptr, kAdapterCode},
    option{"display", required_argument, nullptr, kDisplayCode},
    option{"save-screens", required_argument, nullptr, kSaveScreensCode},
    option{"save-coordinates", required_argument, nullptr, kSaveCoordinatesCode},
    option{"save-templates", required_argument, nullptr, kSaveTemplatesCode},
    option{"help", no_argument, nullptr, kHelpCode},
    option{"version", no_argument, nullptr, kVersionCode},
    option{nullptr, 0, nullptr, 0},
};

const option* findCode(int code) {
  for (const option& entry : kLongOptions) {
    if (entry.name != nullptr && entry.val == code) return &entry;
  }
  return nullptr;
}

bool refuse(std::string& problem, std::string_view what) {
  problem = "zephra: ";
  problem.append(what);
  return false;
}

// What an option's value must be, after "--option needs ".
std::string valueWanted(int code) {
  switch (code) {
    case kAdapterCode:
      return "a name: " + namesOf(graphics::kAdapterNames);
    case kDisplayCode:
      return "a name: " + namesOf(kPresentationNames);
    default:
      return "a folder";
  }
}

bool refuseMissingValue(int code, std::string& problem) {
  const option* entry = findCode(code);
  return refuse(problem, "--" + std::string(entry != nullptr ? entry->name : "?") + " needs " +
                             valueWanted(code));
}

// An argument getopt_long did not take: an unknown or ambiguous option, a value given to an
// option that takes none. argument is the one it stopped at; shortOption is the option
// character it names, 0 for a long option.
bool refuseArgument(std::string_view argument, int shortOption, std::string& problem) {
  if (!argument.starts_with("--")) {
    return refuse(problem,
                  "unknown option '-" + std::string(1, static_cast<char>(shortOption)) + "'");
  }
  const std::string_view given = argument.substr(0, argument.find('='));
  const option* entry = findCode(shortOption);
  if (shortOption != 0 && entry != nullptr) {
    return refuse(problem, "--" + std::string(entry->name) + " takes no value");
  }
  std::string candidates;
  int matches = 0;
  for (const option& candidate : kLongOptions) {
    if (candidate.name == nullptr) continue;
    if (!std::string_view(candidate.name).starts_with(given.substr(2))) continue;
    if (!candidates.empty()) candidates.append(", ");
    candidates.append("--").append(candidate.name);
    ++matches;
  }
  if (matches > 1) {
    return refuse(problem, "ambiguous option '" + std::string(given) + "': " + candidates);
  }
  return refuse(problem, "unknown option '" + std::string(given) + "'");
}

}  // namespace

const std::string_view kUsageText =
    "usage: zephra [--adapter NAME] [--display NAME] [--save-screens DIR]\n"
    "              [--save-coordinates DIR] [--save-templates DIR]\n"
    "       zephra export DESIGNATION... [options]\n"
    "       zephra --help | --version\n";

const std::string_view kHelpText =
    "zephra computes, tabulates and plots sections of the NACA four-digit airfoil series.\n"
    "It asks for a designation such as 2412, prints the section's parameters and a table of\n"
    "its coordinates, in percent of the chord or for a chord length you give, and draws the\n"
    "section on an emulated PC graphics screen shown inside the terminal.\n"
    "\n"
    "usage: zephra [--adapter NAME] [--display NAME] [--save-screens DIR]\n"
    "              [--save-coordinates DIR] [--save-templates DIR]\n"
    "       zephra export DESIGNATION... [options]   (see zephra export --help)\n"
    "\n"
    "  --adapter NAME      the emulated video adapter: vga (the default), mcga, ega,\n"
    "                      ega-mono, cga, hercules, olivetti-cga, olivetti-ega,\n"
    "                      olivetti-vga, mda (no graphics mode: the program stops)\n"
    "  --display NAME      how the graphics screen is shown: auto (the default), sixel,\n"
    "                      kitty, text (character cells and braille), none\n"
    "  --save-screens DIR  keep the screen of every plot as DIR/pass-001.png, pass-002.png...\n"
    "  --save-coordinates DIR\n"
    "                      keep the exact section of every pass as DIR/pass-001.dat... (Selig,\n"
    "                      81 points a surface, multiplied by the chord of a scaled pass)\n"
    "  --save-templates DIR\n"
    "                      keep a full-size template of every pass as DIR/pass-001.pdf and\n"
    "                      pass-001.svg (at the chord of a scaled pass, in inches; else 100 mm)\n"
    "  -h, --help          show this text\n"
    "  -V, --version       show the version\n"
    "\n"
    "Values follow as --adapter ega or --adapter=ega. Exit status: 0 done, 1 an answer could\n"
    "not be read, 2 a wrong command line, 3 output lost, 4 some files could not be saved.\n"
    "\n"
    "example: printf '\\n2412\\n2\\n\\n2\\n\\n' | zephra --save-screens plots > table.txt\n";

bool parseOptions(std::span<const char* const> arguments, Options& options, std::string& problem) {
  // getopt_long reads argv from its second entry and, with "+", neither reorders the entries
  // nor writes to the strings: the casts only meet its declaration.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  argv.push_back(const_cast<char*>("zephra"));
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size() - 1);
  optind = 0;  // a fresh scan, also when parsed before
  opterr = 0;  // the messages are the program's own
  for (;;) {
    const int code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions.data(), nullptr);
    if (code == -1) break;
    const std::string_view value = optarg != nullptr ? optarg : "";
    switch (code) {
      case kHelpCode:
        options.help = true;
        break;
      case kVersionCode:
        options.version = true;
        break;
      case kAdapterCode:
        if (value.empty()) return refuseMissingValue(code, problem);
        if (findByName(graphics::kAdapterNames, value) == nullptr) {
          return refuse(problem, "unknown adapter '" + std::string(value) + "'; --adapter takes " +
                                     namesOf(graphics::kAdapterNames));
        }
        options.adapterName = value;
        break;
      case kDisplayCode: {
        if (value.empty()) return refuseMissingValue(code, problem);
        const PresentationName* entry = findByName(kPresentationNames, value);
        if (entry == nullptr) {
          return refuse(problem, "unknown display '" + std::string(value) + "'; --display takes " +
                                     namesOf(kPresentationNames));
        }
        options.presentation = entry->presentation;
        break;
      }
      case kSaveScreensCode:
        if (value.empty()) return refuseMissingValue(code, problem);
        options.saveDirectory = value;
        break;
      case kSaveCoordinatesCode:
        if (value.empty()) return refuseMissingValue(code, problem);
        options.coordinatesDirectory = value;
        break;
      case kSaveTemplatesCode:
        if (value.empty()) return refuseMissingValue(code, problem);
        options.templatesDirectory = value;
        break;
      case ':':
        return refuseMissingValue(optopt, problem);
      default:
        return refuseArgument(argv[static_cast<std::size_t>(optind - 1)], optopt, problem);
    }
  }
  if (optind < argc) {
    return refuse(problem, "unexpected argument '" +
                               std::string(argv[static_cast<std::size_t>(optind)]) + "'");
  }
  return true;
}

}  // namespace driver
