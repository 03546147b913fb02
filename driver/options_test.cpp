#include "driver/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace driver {
namespace {

const std::string kAdapters =
    "vga, mcga, ega, ega-mono, cga, hercules, olivetti-cga, olivetti-ega, olivetti-vga, mda";
const std::string kDisplays = "auto, sixel, kitty, text, none";

bool parse(const std::vector<const char*>& arguments, Options& options, std::string& problem) {
  return parseOptions(arguments, options, problem);
}

std::string shown(const std::vector<const char*>& arguments) {
  std::string text;
  for (const char* argument : arguments) text += std::string("[") + argument + "]";
  return text;
}

// Without arguments the dialogue runs on a VGA, the presentation chosen for the terminal, and
// nothing is saved; each option changes its own field, whichever spelling gives it.
TEST(Options, ReadsEveryOptionInEverySpelling) {
  struct Case {
    std::vector<const char*> arguments;
    std::string_view adapter;
    display::Presentation presentation;
    std::string_view screens;
    std::string_view coordinates;
    std::string_view templates;
    bool help;
    bool version;
  };
  using display::Presentation;
  const Case cases[] = {
      {{}, "vga", Presentation::kAuto, "", "", "", false, false},
      {{"--adapter", "ega"}, "ega", Presentation::kAuto, "", "", "", false, false},
      {{"--adapter=ega-mono"}, "ega-mono", Presentation::kAuto, "", "", "", false, false},
      {{"--display", "sixel"}, "vga", Presentation::kSixel, "", "", "", false, false},
      {{"--display=none"}, "vga", Presentation::kNone, "", "", "", false, false},
      {{"--save-screens", "plots"}, "vga", Presentation::kAuto, "plots", "", "", false, false},
      // Only the first '=' ends the name; what follows an option that takes a value is its
      // value, whatever it looks like.
      {{"--save-screens=a=b"}, "vga", Presentation::kAuto, "a=b", "", "", false, false},
      {{"--save-screens", "-h"}, "vga", Presentation::kAuto, "-h", "", "", false, false},
      {{"--save-coordinates", "dats"}, "vga", Presentation::kAuto, "", "dats", "", false, false},
      {{"--save-coordinates=dats"}, "vga", Presentation::kAuto, "", "dats", "", false, false},
      {{"--save-c", "dats"}, "vga", Presentation::kAuto, "", "dats", "", false, false},
      {{"--save-screens", "pngs", "--save-coordinates", "dats"},
       "vga",
       Presentation::kAuto,
       "pngs",
       "dats",
       "",
       false,
       false},
      {{"--save-templates", "pdfs"}, "vga", Presentation::kAuto, "", "", "pdfs", false, false},
      {{"--save-t=pdfs"}, "vga", Presentation::kAuto, "", "", "pdfs", false, false},
      {{"--adap", "cga", "--disp=text", "--save-s", "p"},
       "cga",
       Presentation::kText,
       "p",
       "",
       "",
       false,
       false},  // unambiguous abbreviations
      {{"--adapter", "ega", "--adapter", "mda"},
       "mda",
       Presentation::kAuto,
       "",
       "",
       "",
       false,
       false},
      {{"-h"}, "vga", Presentation::kAuto, "", "", "", true, false},
      {{"--help"}, "vga", Presentation::kAuto, "", "", "", true, false},
      {{"-V"}, "vga", Presentation::kAuto, "", "", "", false, true},
      {{"--version"}, "vga", Presentation::kAuto, "", "", "", false, true},
      {{"-hV"}, "vga", Presentation::kAuto, "", "", "", true, true},
      {{"--display", "kitty", "--"}, "vga", Presentation::kKitty, "", "", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    Options options;
    std::string problem;
    ASSERT_TRUE(parse(c.arguments, options, problem)) << problem;
    EXPECT_EQ(options.adapterName, c.adapter);
    EXPECT_EQ(options.presentation, c.presentation);
    EXPECT_EQ(options.saveDirectory, c.screens);
    EXPECT_EQ(options.coordinatesDirectory, c.coordinates);
    EXPECT_EQ(options.templatesDirectory, c.templates);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
  }
}

TEST(Options, NamesWhatIsWrongWithTheArgument) {
  struct Case {
    std::vector<const char*> arguments;
    std::string problem;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--bogus=3"}, "unknown option '--bogus'"},
      {{"--adapterx", "vga"}, "unknown option '--adapterx'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-hx"}, "unknown option '-x'"},
      {{"-a", "vga"}, "unknown option '-a'"},  // only help and version have short forms
      {{"--adapter"}, "--adapter needs a name: " + kAdapters},
      {{"--adapter="}, "--adapter needs a name: " + kAdapters},
      {{"--adapter", ""}, "--adapter needs a name: " + kAdapters},
      {{"--adapter", "ibm"}, "unknown adapter 'ibm'; --adapter takes " + kAdapters},
      {{"--adapter=VGA"}, "unknown adapter 'VGA'; --adapter takes " + kAdapters},
      {{"--adapter", "--display"}, "unknown adapter '--display'; --adapter takes " + kAdapters},
      {{"--display"}, "--display needs a name: " + kDisplays},
      {{"--display", "colour"}, "unknown display 'colour'; --display takes " + kDisplays},
      {{"--save-screens"}, "--save-screens needs a folder"},
      {{"--save-coordinates"}, "--save-coordinates needs a folder"},
      {{"--save-coordinates="}, "--save-coordinates needs a folder"},
      {{"--save", "plots"},
       "ambiguous option '--save': --save-screens, --save-coordinates, --save-templates"},
      {{"--save-screens="}, "--save-screens needs a folder"},
      {{"--save-templates"}, "--save-templates needs a folder"},
      {{"--save-t="}, "--save-templates needs a folder"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"stray"}, "unexpected argument 'stray'"},
      {{"--adapter", "ega", "stray", "--help"}, "unexpected argument 'stray'"},
      {{"--", "--help"}, "unexpected argument '--help'"},  // after "--" nothing is an option
      {{"-"}, "unexpected argument '-'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    Options options;
    std::string problem;
    EXPECT_FALSE(parse(c.arguments, options, problem));
    EXPECT_EQ(problem, "zephra: " + c.problem);
  }
}

// The chord question says inches, and so do the templates unless told otherwise.
TEST(Options, TheTemplateUnitIsInchesUnlessGiven) {
  const struct {
    std::vector<const char*> arguments;
    units::Unit unit;
  } cases[] = {
      {{}, units::Unit::kInch},
      {{"--template-unit", "mm"}, units::Unit::kMillimetre},
      {{"--template-unit=cm"}, units::Unit::kCentimetre},
      {{"--template-unit", "mm", "--template-unit", "in"}, units::Unit::kInch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    Options options;
    std::string problem;
    ASSERT_TRUE(parse(c.arguments, options, problem)) << problem;
    EXPECT_EQ(options.templateUnit, c.unit);
  }
  for (const char* unit : {"MM", "m", "inch", "mm "}) {
    SCOPED_TRACE(unit);
    Options options;
    std::string problem;
    EXPECT_FALSE(parse({"--template-unit", unit}, options, problem));
    EXPECT_EQ(problem, std::string("zephra: unknown unit '") + unit +
                           "'; --template-unit takes mm, cm or in");
  }
}

// The scan starts afresh each time: an earlier command line leaves nothing behind.
TEST(Options, EachCommandLineIsReadAfresh) {
  Options first;
  std::string problem;
  EXPECT_FALSE(parse({"--adapter", "ega", "-x"}, first, problem));
  Options second;
  ASSERT_TRUE(parse({"--display", "text"}, second, problem)) << problem;
  EXPECT_EQ(second.presentation, display::Presentation::kText);
  EXPECT_EQ(second.adapterName, "vga");
}

TEST(Options, TheHelpListsEveryOptionAndTheUsageBothForms) {
  for (const char* option :
       {"--adapter NAME", "--display NAME", "--save-screens DIR", "--save-coordinates DIR",
        "--save-templates DIR", "-h, --help", "--template-unit UNIT", "-V, --version",
        "zephra export", "zephra describe", "zephra ribs", "zephra foam"}) {
    EXPECT_NE(kHelpText.find(option), std::string_view::npos) << option;
  }
  EXPECT_EQ(kUsageText,
            "usage: zephra [--adapter NAME] [--display NAME] [--save-screens DIR]\n"
            "              [--save-coordinates DIR] [--save-templates DIR] [--template-unit UNIT]\n"
            "       zephra export DESIGNATION... [options]\n"
            "       zephra describe DESIGNATION... [--json] [--trailing-edge NAME]\n"
            "       zephra ribs --root SECTION --tip SECTION ... -o FILE.pdf|.svg|.dxf\n"
            "       zephra foam --root SECTION --tip SECTION ... -o FILE.gcode\n"
            "       zephra --help | --version\n");
}

}  // namespace
}  // namespace driver
