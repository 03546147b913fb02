// The foam verb, zephra foam --root SECTION --tip SECTION --root-chord LEN --tip-chord LEN
// --span LEN [options] -o FILE.gcode: a tapered, swept, twisted wing panel's foam core as
// four-axis hot-wire G-code (X Y the root tower, U V the tip tower), the wire always joining
// the same station of both kerf-offset faces; -o FILE.svg or FILE.pdf draws the two faces'
// paths instead, to look at before cutting. Its options are rows of the program's option reader
// (driver/option_reader.h), those it shares with the ribs verb from driver/panel_arguments.h.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foam/foam_request.h"
#include "output/program_output.h"
#include "templates/paper.h"

namespace driver {

// What -o asks for.
enum class FoamOutput { kGcode, kSvgPreview, kPdfPreview };

struct FoamArguments {
  foam::FoamRequest cut;
  unsigned given = 0;                          // GivenOption bits
  std::optional<std::string_view> outputFile;  // -o; "-" is standard output
  FoamOutput kind = FoamOutput::kGcode;        // from -o's extension
  std::optional<templates::Paper> paper;       // --paper, for a PDF preview; else the locale's
  bool help = false;
};

// Reads the command line from "foam" on (arguments[0] is "foam"). Returns false with message
// ("zephra: foam: ..." naming the argument, and a usage line) for a wrong option or value, a
// required option missing, or -o naming a .dxf file.
bool parseFoamArguments(std::span<const char* const> arguments, FoamArguments& request,
                        std::string& message);

// Runs the verb: reads the command line, builds the cut (foam::buildFoamCut, whose refusal is
// named on standard error, its first line naming the option: "zephra: foam: --kerf -1 mm: must
// not be negative") and writes the G-code or the preview whole through the verb's sink
// (driver/file_sink.h). Returns output::kStatusUsage for a wrong command line or a cut that
// cannot be made, with no file written; else output::kStatusNormal, a file that could not be
// written counted as unsaved.
int runFoam(std::span<const char* const> arguments, output::ProgramOutput& output);

// What zephra foam --help prints.
extern const std::string kFoamHelpText;

}  // namespace driver
