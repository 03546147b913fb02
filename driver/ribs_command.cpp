#include "driver/ribs_command.h"

#include <array>
#include <utility>

#include "driver/cut_drawings.h"
#include "driver/name_table.h"
#include "driver/option_reader.h"
#include "driver/panel_arguments.h"
#include "output/exit_status.h"
#include "ribs/rib_set.h"
#include "templates/part_set.h"
#include "templates/template_file.h"

namespace driver {
namespace {

constexpr std::string_view kPrefix = "zephra: ribs: ";
constexpr std::string_view kUsageLine =
    "usage: zephra ribs --root SECTION --tip SECTION --root-chord LEN --tip-chord LEN\n"
    "         --span LEN --ribs N [--sweep LEN] [--washout DEG] [--twist-axis F]\n"
    "         [--blend ruled|parametric] [--sheeting LEN] [--spar F,W,D[,top|bottom]]...\n"
    "         [--kerf LEN] [--points N] -o FILE.pdf|.svg|.dxf [--paper a4|letter|a3];\n"
    "       zephra ribs --help\n";

constexpr std::array kRibsRequired{
    RequiredOption{kRibsGiven, "--ribs is needed: how many ribs, root and tip included"},
};

bool takeRibs(std::string_view value, RibsArguments& arguments, std::string& why) {
  arguments.given |= kRibsGiven;
  return readIntegerValue("--ribs", value, arguments.cut.ribs, why);
}

bool takeBlend(std::string_view value, RibsArguments& arguments, std::string& why) {
  const ribs::BlendName* row = findByName(ribs::kBlendNames, value);
  if (row == nullptr) {
    return refuseValue(why, "--blend", value, "not a blend (" + namesOf(ribs::kBlendNames) + ")");
  }
  arguments.cut.blend = row->blend;
  return true;
}

bool takeSheeting(std::string_view value, RibsArguments& arguments, std::string& why) {
  return readLengthValue("--sheeting", value, arguments.cut.sheeting, why);
}

bool takeSpar(std::string_view value, RibsArguments& arguments, std::string& why) {
  ribs::Spar spar;
  if (!ribs::parseSpar(value, spar, why)) return false;
  arguments.cut.spars.push_back(std::move(spar));
  return true;
}

const std::string kBlendValue = "a name: " + namesOf(ribs::kBlendNames);

const auto kRibsOptions = joinRows(
    kPanelRows<RibsArguments>, std::array<OptionRow<RibsArguments>, 5>{{
                                   {{"ribs", 0, "a number"}, takeRibs},
                                   {{"blend", 0, kBlendValue}, takeBlend},
                                   {{"sheeting", 0, kLengthValue}, takeSheeting},
                                   {{"spar", 0, "F,W,D[,top|bottom]"}, takeSpar},
                                   {{"paper", 0, kPaperValue}, takePaper<&RibsArguments::paper>},
                               }});

}  // namespace

const std::string kRibsHelpText =
    std::string(
        "zephra ribs draws every rib of a tapered wing panel at true size from the exact\n"
        "sections: each cut back for the sheeting, notched for the spars, turned by its twist\n"
        "and grown by the cutter's kerf, as a DXF for a laser cutter or a PDF or SVG to print.\n"
        "\n"
        "usage: zephra ribs --root SECTION --tip SECTION --root-chord LEN --tip-chord LEN\n"
        "         --span LEN --ribs N [options] -o FILE.pdf|.svg|.dxf\n"
        "\n") +
    std::string(kPanelHelp) +
    std::string(
        "      --ribs N          how many ribs, 2 to 1000: rib 1 at the root, rib N at the\n"
        "                        tip, equally spaced, each chord linear along the span\n"
        "      --blend NAME      ruled (the default: root and tip points of the same station\n"
        "                        joined by straight lines, as sanding blocks and a hot wire\n"
        "                        shape a panel) or parametric: camber, its position and\n"
        "                        thickness interpolated between two four-digit sections and\n"
        "                        the exact section built at each rib's chord\n"
        "      --sheeting LEN    the outline moved inward along its normal by LEN, for the\n"
        "                        skin (default 0)\n"
        "      --spar F,W,D[,top|bottom]\n"
        "                        a rectangular notch in every rib centred at F of its chord\n"
        "                        from the leading edge, W wide and D deep, measured on its\n"
        "                        centre line from the sheeted outline, its sides square to the\n"
        "                        building board; in the top (the default) or the bottom\n"
        "                        surface; W and D are lengths; repeatable\n"
        "      --kerf LEN        every cut outline moved outward by half of LEN, the width\n"
        "                        the cutter burns away, so that openings shrink by LEN\n"
        "      --points N        at least N points on each surface, 3 to 10000; with or\n"
        "                        without it the outline follows the true section within\n"
        "                        0.02 mm\n"
        "  -o, --output FILE     FILE.dxf: each rib's outline a closed polyline on layer CUT\n"
        "                        (colour 1), its chord line, tick and label on MARK (colour\n"
        "                        5), in millimetres, or inches for a root chord in inches;\n"
        "                        FILE.pdf: true size on pages, each rib whole on one page\n"
        "                        where it fits, else tiled, with a title block and scale\n"
        "                        bars; FILE.svg: the same on one sheet\n"
        "      --paper NAME      a4, letter or a3: a PDF's pages (default: the locale's paper)\n"
        "  -h, --help            show this text\n"
        "\n"
        "Each rib is drawn with its leading edge on the left and its upper surface up, turned\n"
        "by its twist about the twist axis (nose down is counter-clockwise), labelled RIB 1\n"
        "(the root) to RIB N, with its untwisted chord line marked: the line laid on the\n"
        "building board. The file is written whole: a regular file is replaced only by a\n"
        "complete one, keeping its mode; a device or FIFO takes the bytes; -o follows a\n"
        "symbolic link.\n"
        "\n"
        "Exit status: 0 when the file was written, 2 for a wrong argument or a panel that\n"
        "cannot be cut (nothing is written), 3 when standard output or standard error could\n"
        "not be written, 4 when the file could not be written.\n"
        "\n"
        "examples, a panel of 2415 at 250 mm tapering to 2409 at 150 mm over 600 mm:\n"
        "  panel='--root 2415 --tip 2409 --root-chord 250 --tip-chord 150 --span 600'\n"
        "  zephra ribs $panel --ribs 9 --sheeting 1.5mm --spar 0.3,6mm,4mm -o ribs.dxf\n"
        "  zephra ribs $panel --ribs 9 --washout 2 --blend parametric -o ribs.pdf\n");

bool parseRibsArguments(std::span<const char* const> arguments, RibsArguments& request,
                        std::string& message) {
  const CommandSyntax<RibsArguments> syntax{kPrefix, kRibsOptions};
  if (!readVerbLine(arguments, syntax, kUsageLine, request, message)) return false;
  if (request.help) return true;
  const std::string prefix(kPrefix);
  std::string why;
  if (!checkPanelGiven(request.cut.panel, request.given, why) ||
      !checkGiven(request.given, kRibsRequired, why)) {
    return refuseWithUsage(message, prefix + why, kUsageLine);
  }
  if (!request.outputFile) {
    return refuseWithUsage(message, prefix + "-o FILE.pdf, FILE.svg or FILE.dxf is needed",
                           kUsageLine);
  }
  if (!templates::formatOfFileName(*request.outputFile, request.format)) {
    return refuseWithUsage(message,
                           prefix + "-o " + std::string(*request.outputFile) +
                               ": the name must end in .pdf, .svg or .dxf, the kind of "
                               "drawing to write",
                           kUsageLine);
  }
  return true;
}

int runRibs(std::span<const char* const> arguments, output::ProgramOutput& output) {
  RibsArguments request;
  std::string message;
  if (!parseRibsArguments(arguments, request, message)) {
    output::writeErrors(output, message);
    return output::kStatusUsage;
  }
  if (request.help) {
    output::writeOutput(output.standardOutput, kRibsHelpText);
    return output::kStatusNormal;
  }
  ribs::RibSet set;
  if (!ribs::buildRibSet(request.cut, set, message)) {
    output::writeErrors(output, std::string(kPrefix) + message + "\n");
    return output::kStatusUsage;
  }
  templates::PartSet parts;
  ribDrawing(set, request.paper.value_or(templates::localePaper()), parts);
  return writeDrawing(parts, request.format, *request.outputFile, kPrefix, output);
}

}  // namespace driver
