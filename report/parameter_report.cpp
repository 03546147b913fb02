#include "report/parameter_report.h"

#include <array>

#include "console/record_output.h"
#include "report/report_layouts.h"

namespace report {
namespace {

using console::realValue;
using console::textValue;

void writeLabelled(console::ConsoleChannel& channel, console::LineLayout layout,
                   std::string_view label, float value) {
  const std::array values{textValue(label), realValue(value)};
  console::writeLayoutLine(channel, layout, values);
}

}  // namespace

void writeRefusal(console::ConsoleChannel& channel) {
  console::writeTextLine(channel, "NACA NUMBER OUT OF RANGE");
  console::writeTextLine(channel, "YOU CAN NOT HAVE A ZERO THICKNESS!!");
}

void writeParameterLines(console::ConsoleChannel& channel,
                         const geometry::SectionParameters& parameters) {
  console::writeTextLine(channel, " ");
  writeLabelled(channel, kPercentLineLayout, "  MAXIMUM CAMBER =", parameters.maxCamber);
  const auto positionPercent = static_cast<float>(parameters.camberPosition * 100.0);
  writeLabelled(channel, kPercentLineLayout, "  POSITION OF MAXIMUM CAMBER =", positionPercent);
  writeLabelled(channel, kPercentLineLayout, "  THICKNESS =", parameters.thickness);
  writeLabelled(channel, kRadiusLineLayout,
                "  LEADING EDGE RADIUS =", parameters.leadingEdgeRadius);
}

void writeSlopeLine(console::ConsoleChannel& channel, float leadingEdgeSlope,
                    const ScaleChoice& scale) {
  const console::LineLayout layout =
      isScaled(scale) ? console::LineLayout(kSlopeLineLayout) : kSlopeHeadingLayout;
  writeLabelled(channel, layout, "  SLOPE OF LEADING EDGE =", leadingEdgeSlope);
}

}  // namespace report
