#include "geometry/section.h"

#include "geometry/designation.h"
#include "geometry/section_tables.h"
#include "report/parameter_report.h"

namespace geometry {

void computeSection(std::int32_t designation, SectionParameters& parameters, SectionTables& tables,
                    console::ConsoleChannel& channel, report::ScaleChoice& scale) {
  report::askScale(channel, scale);
  console::clearScreen(channel);
  decodeDesignation(designation, parameters);
  parameters.leadingEdgeRadius =
      leadingEdgeRadius(10 * parameters.thicknessTens + parameters.thicknessUnits);
  if (!(parameters.thickness > 0.0f)) {
    report::writeRefusal(channel);
    return;
  }
  report::writeParameterLines(channel, parameters);
  parameters.leadingEdgeSlope = leadingEdgeSlope(parameters.maxCamber, parameters.camberPosition);
  report::writeSlopeLine(channel, parameters.leadingEdgeSlope, scale);
  computeSectionTables(parameters, tables, scale, &channel);
}

}  // namespace geometry
