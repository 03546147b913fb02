#include "driver/describe_command.h"

#include <array>

#include "describe/section_description.h"
#include "driver/option_reader.h"
#include "driver/section_arguments.h"
#include "geometry/section_designation.h"
#include "output/exit_status.h"

namespace driver {
namespace {

constexpr std::string_view kPrefix = "zephra: describe: ";
constexpr std::string_view kUsageLine =
    "usage: zephra describe DESIGNATION... [--json] [--trailing-edge NAME];\n"
    "       zephra describe --help\n";

bool takeTrailingEdge(std::string_view value, DescribeRequest& request, std::string& why) {
  return readTrailingEdge(value, request.trailingEdge, why);
}

bool takeDesignation(std::string_view value, DescribeRequest& request, std::string& /*why*/) {
  request.designations.push_back(value);
  return true;
}

const std::array<OptionRow<DescribeRequest>, 3> kDescribeOptions{{
    {{"json", 0, kNoValue}, setFlag<&DescribeRequest::json>},
    {{"trailing-edge", 0, kTrailingEdgeValue}, takeTrailingEdge},
    {{"help", 'h', kNoValue}, setFlag<&DescribeRequest::help>},
}};

}  // namespace

const std::string kDescribeHelpText =
    std::string(
        "zephra describe tells what a NACA section is: its family and the parameters its\n"
        "designation gives, and the figures found on its exact definition (greatest camber and\n"
        "thickness and where they are, leading-edge radius, trailing-edge thickness, area) with\n"
        "what thin-airfoil theory gives for its mean line.\n"
        "\n"
        "usage: zephra describe DESIGNATION... [options]\n"
        "\n") +
    std::string(kDesignationHelp) +
    std::string(
        "      --json            one JSON object for one section, an array of them for several,\n"
        "                        with the keys name, family (four-digit, four-digit modified,\n"
        "                        five-digit, five-digit reflexed, five-digit modified,\n"
        "                        16-series), max_camber, max_camber_position, max_thickness,\n"
        "                        max_thickness_position, leading_edge_radius,\n"
        "                        trailing_edge_thickness, area (fractions of the chord, the\n"
        "                        area in chord squared), design_lift_coefficient (null for the\n"
        "                        four-digit mean line), zero_lift_angle_deg, ideal_angle_deg,\n"
        "                        ideal_lift_coefficient and quarter_chord_moment (about the\n"
        "                        quarter chord, nose up positive); ten significant digits\n") +
    std::string(kTrailingEdgeHelp) +
    std::string(
        "  -h, --help            show this text\n"
        "\n"
        "Without --json the words are for people: lengths in percent of the chord, six\n"
        "significant digits, several sections parted by a blank line.\n"
        "\n"
        "Exit status: 0 when every section was described, 2 for a wrong argument or a refused\n"
        "designation (the others are still described), 3 when standard output or standard\n"
        "error could not be written.\n"
        "\n"
        "examples: zephra describe 23012\n"
        "          zephra describe 0012-34 23112 16-212 --json\n");

bool parseDescribeArguments(std::span<const char* const> arguments, DescribeRequest& request,
                            std::string& message) {
  const CommandSyntax<DescribeRequest> syntax{kPrefix, kDescribeOptions, takeDesignation};
  if (!readVerbLine(arguments, syntax, kUsageLine, request, message)) return false;
  if (request.help || !request.designations.empty()) return true;
  return refuseWithUsage(message, std::string(kPrefix) + "no designation given", kUsageLine);
}

int runDescribe(std::span<const char* const> arguments, output::ProgramOutput& output) {
  DescribeRequest request;
  std::string message;
  if (!parseDescribeArguments(arguments, request, message)) {
    output::writeErrors(output, message);
    return output::kStatusUsage;
  }
  if (request.help) {
    output::writeOutput(output.standardOutput, kDescribeHelpText);
    return output::kStatusNormal;
  }
  std::vector<geometry::ExactShape> shapes;
  bool refused = false;
  for (const std::string_view designation : request.designations) {
    geometry::ExactShape shape;
    std::string why;
    if (geometry::parseSection(designation, request.trailingEdge, shape, why)) {
      shapes.push_back(shape);
    } else {
      output::writeErrors(output, std::string(kPrefix) + why + "\n");
      refused = true;
    }
  }
  std::string text;
  if (request.json) {
    if (request.designations.size() > 1 || !shapes.empty()) {
      text = describe::describeJson(shapes, request.designations.size() > 1);
    }
  } else {
    for (const geometry::ExactShape& shape : shapes) {
      if (!text.empty()) text += '\n';
      text += describe::describeText(shape);
    }
  }
  output::writeOutput(output.standardOutput, text);
  return refused ? output::kStatusUsage : output::kStatusNormal;
}

}  // namespace driver
