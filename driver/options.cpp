#include "driver/options.h"

#include <array>

#include "driver/name_table.h"
#include "driver/option_reader.h"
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

// What a value must be, after "--adapter needs ".
const std::string kAdapterValue = "a name: " + namesOf(graphics::kAdapterNames);
const std::string kDisplayValue = "a name: " + namesOf(kPresentationNames);
constexpr std::string_view kFolderValue = "a folder";

bool takeAdapter(std::string_view value, Options& options, std::string& why) {
  if (findByName(graphics::kAdapterNames, value) == nullptr) {
    why = "unknown adapter '" + std::string(value) + "'; --adapter takes " +
          namesOf(graphics::kAdapterNames);
    return false;
  }
  options.adapterName = value;
  return true;
}

// --template-unit takes the unit table's suffixes.
const std::string kTemplateUnitValue = "a unit: " + units::suffixList();

bool takeTemplateUnit(std::string_view value, Options& options, std::string& why) {
  for (const units::UnitRow& row : units::kUnitTable) {
    if (row.suffix == value) {
      options.templateUnit = row.unit;
      return true;
    }
  }
  why = "unknown unit '" + std::string(value) + "'; --template-unit takes " + units::suffixList();
  return false;
}

bool takeDisplay(std::string_view value, Options& options, std::string& why) {
  const PresentationName* entry = findByName(kPresentationNames, value);
  if (entry == nullptr) {
    why = "unknown display '" + std::string(value) + "'; --display takes " +
          namesOf(kPresentationNames);
    return false;
  }
  options.presentation = entry->presentation;
  return true;
}

// The options' table; the folders' rows take any name (the folder is checked before the
// dialogue starts).
const std::array<OptionRow<Options>, 8> kOptionRows{{
    {{"adapter", 0, kAdapterValue}, takeAdapter},
    {{"display", 0, kDisplayValue}, takeDisplay},
    {{"save-screens", 0, kFolderValue}, keepValue<&Options::saveDirectory>},
    {{"save-coordinates", 0, kFolderValue}, keepValue<&Options::coordinatesDirectory>},
    {{"save-templates", 0, kFolderValue}, keepValue<&Options::templatesDirectory>},
    {{"template-unit", 0, kTemplateUnitValue}, takeTemplateUnit},
    {{"help", 'h', kNoValue}, setFlag<&Options::help>},
    {{"version", 'V', kNoValue}, setFlag<&Options::version>},
}};

}  // namespace

const std::string_view kUsageText =
    "usage: zephra [--adapter NAME] [--display NAME] [--save-screens DIR]\n"
    "              [--save-coordinates DIR] [--save-templates DIR] [--template-unit UNIT]\n"
    "       zephra export DESIGNATION... [options]\n"
    "       zephra describe DESIGNATION... [--json] [--trailing-edge NAME]\n"
    "       zephra ribs --root SECTION --tip SECTION ... -o FILE.pdf|.svg|.dxf\n"
    "       zephra foam --root SECTION --tip SECTION ... -o FILE.gcode\n"
    "       zephra --help | --version\n";

const std::string_view kHelpText =
    "zephra computes, tabulates and plots sections of the NACA four-digit airfoil series.\n"
    "It asks for a designation such as 2412, prints the section's parameters and a table of\n"
    "its coordinates, in percent of the chord or for a chord length you give, and draws the\n"
    "section on an emulated PC graphics screen shown inside the terminal.\n"
    "\n"
    "usage: zephra [--adapter NAME] [--display NAME] [--save-screens DIR]\n"
    "              [--save-coordinates DIR] [--save-templates DIR] [--template-unit UNIT]\n"
    "       zephra export DESIGNATION... [options]   (see zephra export --help)\n"
    "       zephra describe DESIGNATION... [options] (see zephra describe --help)\n"
    "       zephra ribs [options]                    (see zephra ribs --help)\n"
    "       zephra foam [options]                    (see zephra foam --help)\n"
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
    "                      pass-001.svg (at the chord of a scaled pass; else 100 mm)\n"
    "  --template-unit UNIT\n"
    "                      the unit a scaled pass's chord is read in for its templates: in\n"
    "                      (the default, as the chord question says), mm or cm\n"
    "  -h, --help          show this text\n"
    "  -V, --version       show the version\n"
    "\n"
    "Values follow as --adapter ega or --adapter=ega. Exit status: 0 done, 1 an answer could\n"
    "not be read, 2 a wrong command line, 3 output lost, 4 some files could not be saved.\n"
    "\n"
    "The verbs work without the dialogue, on the sections of every NACA family with an\n"
    "exact definition (2412, 0012-34, 23012, 23112, 23015-64, 16-212):\n"
    "  export    their coordinate files and full-size templates\n"
    "  describe  their parameters and figures, in words or as JSON\n"
    "  ribs      every rib of a tapered wing panel, sheeted, notched for its spars and\n"
    "            twisted, as a DXF for a laser cutter or a PDF or SVG to print\n"
    "  foam      a wing panel's foam core as four-axis hot-wire G-code\n"
    "\n"
    "example: printf '\\n2412\\n2\\n\\n2\\n\\n' | zephra --save-screens plots > table.txt\n";

bool parseOptions(std::span<const char* const> arguments, Options& options, std::string& problem) {
  return readCommandLine(arguments, CommandSyntax<Options>{"zephra: ", kOptionRows}, options,
                         problem);
}

}  // namespace driver
