#include "driver/foam_command.h"

#include <array>

#include "driver/cut_drawings.h"
#include "driver/option_reader.h"
#include "driver/panel_arguments.h"
#include "foam/foam_cut.h"
#include "foam/foam_gcode.h"
#include "output/exit_status.h"
#include "templates/part_set.h"
#include "templates/template_file.h"

namespace driver {
namespace {

constexpr std::string_view kPrefix = "zephra: foam: ";
constexpr std::string_view kUsageLine =
    "usage: zephra foam --root SECTION --tip SECTION --root-chord LEN --tip-chord LEN\n"
    "         --span LEN [--sweep LEN] [--washout DEG] [--twist-axis F] [--kerf LEN]\n"
    "         [--points N] [--tower-gap LEN] [--feed MM_PER_MIN] [--lead-in LEN]\n"
    "         -o FILE.gcode|.svg|.pdf [--paper a4|letter|a3]; zephra foam --help\n";

bool takeTowerGap(std::string_view value, FoamArguments& arguments, std::string& why) {
  return readLengthValue("--tower-gap", value, arguments.cut.towerGap, why);
}

bool takeFeed(std::string_view value, FoamArguments& arguments, std::string& why) {
  return readRealValue("--feed", value, "millimetres a minute", arguments.cut.feed, why);
}

bool takeLeadIn(std::string_view value, FoamArguments& arguments, std::string& why) {
  return readLengthValue("--lead-in", value, arguments.cut.leadIn, why);
}

const auto kFoamOptions = joinRows(
    kPanelRows<FoamArguments>, std::array<OptionRow<FoamArguments>, 4>{{
                                   {{"tower-gap", 0, kLengthValue}, takeTowerGap},
                                   {{"feed", 0, "a number: millimetres a minute"}, takeFeed},
                                   {{"lead-in", 0, kLengthValue}, takeLeadIn},
                                   {{"paper", 0, kPaperValue}, takePaper<&FoamArguments::paper>},
                               }});

}  // namespace

const std::string kFoamHelpText =
    std::string(
        "zephra foam writes the four-axis hot-wire G-code that cuts a wing panel's foam core:\n"
        "the root face traced by one tower (X Y), the tip face by the other (U V), at the same\n"
        "moment, the wire always joining the same station of both faces, each face its exact\n"
        "section at its chord grown by half the kerf.\n"
        "\n"
        "usage: zephra foam --root SECTION --tip SECTION --root-chord LEN --tip-chord LEN\n"
        "         --span LEN [options] -o FILE.gcode\n"
        "\n") +
    std::string(kPanelHelp) +
    std::string(
        "      --kerf LEN        the width the hot wire burns away: each face is cut half of\n"
        "                        it outside its section (default 0)\n"
        "      --points N        N stations on each surface, 3 to 10000; without it as many\n"
        "                        as keep the cut within 0.02 mm of both faces' outlines\n"
        "      --tower-gap LEN   how far each tower stands outside its face of the block\n"
        "                        (default 0: the towers at the faces)\n"
        "      --feed MM_PER_MIN\n"
        "                        the feed of every move, millimetres a minute, 1 to 100000\n"
        "                        (default 200)\n"
        "      --lead-in LEN     the straight way in from aft of the trailing edge to the\n"
        "                        outline, and out again, in each face (default 10mm)\n"
        "  -o, --output FILE     the G-code into FILE (- is standard output); FILE.svg or\n"
        "                        FILE.pdf draws both faces' paths at true size instead\n"
        "      --paper NAME      a4, letter or a3: a PDF preview's pages (default: the\n"
        "                        locale's paper)\n"
        "  -h, --help            show this text\n"
        "\n"
        "The machine's frame: X and U along the root chord from the root's leading edge aft,\n"
        "Y and V up, in the tower planes; millimetres (G21), or inches (G20, the feed then in\n"
        "inches a minute) for a root chord in inches. The file sets G21 or G20 and G90 first,\n"
        "names the sections, chords and kerf in comments, then moves with G1 X Y U V F only:\n"
        "from the start point onto the outline aft of the trailing edge, up round the upper\n"
        "surface to the leading edge, back along the lower surface and out to the start\n"
        "point; M2 ends it. The file is written whole, as for zephra ribs.\n"
        "\n"
        "Exit status: 0 when the file was written, 2 for a wrong argument or a cut that\n"
        "cannot be made (nothing is written), 3 when standard output or standard error could\n"
        "not be written, 4 when the file could not be written.\n"
        "\n"
        "examples, a panel of 2415 at 250 mm tapering to 2409 at 150 mm over 600 mm:\n"
        "  panel='--root 2415 --tip 2409 --root-chord 250 --tip-chord 150 --span 600'\n"
        "  zephra foam $panel --washout 2 --kerf 1.2 --tower-gap 100 -o core.gcode\n"
        "  zephra foam $panel --sweep 40 --kerf 1.2 -o core.svg\n");

bool parseFoamArguments(std::span<const char* const> arguments, FoamArguments& request,
                        std::string& message) {
  const CommandSyntax<FoamArguments> syntax{kPrefix, kFoamOptions};
  if (!readVerbLine(arguments, syntax, kUsageLine, request, message)) return false;
  if (request.help) return true;
  const std::string prefix(kPrefix);
  std::string why;
  if (!checkPanelGiven(request.cut.panel, request.given, why)) {
    return refuseWithUsage(message, prefix + why, kUsageLine);
  }
  if (!request.outputFile) {
    return refuseWithUsage(message, prefix + "-o FILE.gcode is needed (- for standard output)",
                           kUsageLine);
  }
  templates::TemplateFormat format = templates::TemplateFormat::kPdf;
  request.kind = FoamOutput::kGcode;
  if (templates::formatOfFileName(*request.outputFile, format)) {
    switch (format) {
      case templates::TemplateFormat::kSvg:
        request.kind = FoamOutput::kSvgPreview;
        break;
      case templates::TemplateFormat::kPdf:
        request.kind = FoamOutput::kPdfPreview;
        break;
      case templates::TemplateFormat::kDxf:
        return refuseWithUsage(message,
                               prefix + "-o " + std::string(*request.outputFile) +
                                   ": a foam core is written as G-code (FILE.gcode), or "
                                   "drawn as FILE.svg or FILE.pdf",
                               kUsageLine);
    }
  }
  return true;
}

int runFoam(std::span<const char* const> arguments, output::ProgramOutput& output) {
  FoamArguments request;
  std::string message;
  if (!parseFoamArguments(arguments, request, message)) {
    output::writeErrors(output, message);
    return output::kStatusUsage;
  }
  if (request.help) {
    output::writeOutput(output.standardOutput, kFoamHelpText);
    return output::kStatusNormal;
  }
  foam::FoamCut cut;
  if (!foam::buildFoamCut(request.cut, cut, message)) {
    output::writeErrors(output, std::string(kPrefix) + message + "\n");
    return output::kStatusUsage;
  }
  if (request.kind == FoamOutput::kGcode) {
    std::string bytes;
    foam::writeFoamGcode(cut, bytes);
    writeCutFile(*request.outputFile, bytes, kPrefix, output);
    return output::kStatusNormal;
  }
  templates::PartSet parts;
  foamPreview(cut, request.paper.value_or(templates::localePaper()), parts);
  const templates::TemplateFormat format = request.kind == FoamOutput::kSvgPreview
                                               ? templates::TemplateFormat::kSvg
                                               : templates::TemplateFormat::kPdf;
  return writeDrawing(parts, format, *request.outputFile, kPrefix, output);
}

}  // namespace driver
