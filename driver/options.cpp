#include "driver/options.h"

#include <array>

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

bool findPresentation(std::string_view name, display::Presentation& presentation) {
  for (const PresentationName& entry : kPresentationNames) {
    if (entry.name == name) {
      presentation = entry.presentation;
      return true;
    }
  }
  return false;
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
    "  --help              show this text\n"
    "  --version           show the version\n"
    "\n"
    "example: printf '\\n2412\\n2\\n\\n2\\n\\n' | zephra --save-screens plots > table.txt\n";

bool parseOptions(std::span<const char* const> arguments, Options& options) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view argument = arguments[i];
    std::string_view value;
    bool hasValue = false;
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      hasValue = true;
    }
    if (argument == "--help" || argument == "--version") {
      if (hasValue) return false;
      (argument == "--help" ? options.help : options.version) = true;
      continue;
    }
    if (argument != "--adapter" && argument != "--display" && argument != "--save-screens" &&
        argument != "--save-coordinates" && argument != "--save-templates") {
      return false;
    }
    if (!hasValue) {
      if (i + 1 == arguments.size()) return false;
      value = arguments[++i];
    }
    if (argument == "--adapter") {
      options.adapterName = value;
    } else if (argument == "--display") {
      if (!findPresentation(value, options.presentation)) return false;
    } else {
      if (value.empty()) return false;
      if (argument == "--save-screens") {
        options.saveDirectory = value;
      } else if (argument == "--save-coordinates") {
        options.coordinatesDirectory = value;
      } else {
        options.templatesDirectory = value;
      }
    }
  }
  return true;
}

}  // namespace driver
