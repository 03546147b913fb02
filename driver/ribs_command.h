// The ribs verb, zephra ribs --root SECTION --tip SECTION --root-chord LEN --tip-chord LEN
// --span LEN --ribs N [options] -o FILE.pdf|.svg|.dxf: every rib of a tapered wing panel, cut
// back for the sheeting, notched for the spars, turned by its twist and grown by the kerf, drawn
// at true size from the exact sections: a DXF for a laser cutter, or a PDF or SVG to print.
// Its options are rows of the program's option reader (driver/option_reader.h), those it shares
// with the foam verb from driver/panel_arguments.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "output/program_output.h"
#include "ribs/rib_request.h"
#include "templates/paper.h"
#include "templates/template_renderer.h"

namespace driver {

struct RibsArguments {
  ribs::RibSetRequest cut;
  unsigned given = 0;                                                  // GivenOption bits
  std::optional<std::string_view> outputFile;                          // -o
  templates::TemplateFormat format = templates::TemplateFormat::kPdf;  // from -o's extension
  std::optional<templates::Paper> paper;                               // --paper; else the locale's
  bool help = false;
};

// Reads the command line from "ribs" on (arguments[0] is "ribs"). Returns false with message
// ("zephra: ribs: ..." naming the argument, and a usage line) for a wrong option or value, a
// required option missing, or an -o file whose name ends in none of .pdf, .svg and .dxf.
bool parseRibsArguments(std::span<const char* const> arguments, RibsArguments& request,
                        std::string& message);

// Runs the verb: reads the command line, builds the rib set (ribs::buildRibSet, whose refusal is
// named on standard error, "zephra: ribs: --ribs 1: ..."), draws it with the template module
// and writes the file whole through the verb's sink (driver/file_sink.h). Returns
// output::kStatusUsage for a wrong command line or a panel that cannot be cut, with no file
// written; else output::kStatusNormal, a file that could not be written counted as unsaved.
int runRibs(std::span<const char* const> arguments, output::ProgramOutput& output);

// What zephra ribs --help prints.
extern const std::string kRibsHelpText;

}  // namespace driver
