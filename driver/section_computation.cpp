#include "driver/section_computation.h"

#include "console/console_channel.h"
#include "geometry/designation.h"
#include "geometry/section_tables.h"
#include "report/coordinate_table.h"
#include "report/parameter_report.h"

namespace driver {

void computeSection(std::int32_t designation, geometry::SectionParameters& parameters,
                    geometry::SectionTables& tables, geometry::SurfacePoints& surface,
                    console::ConsoleChannel& channel, report::ScaleChoice& scale) {
  report::askScale(channel, scale);
  console::clearScreen(channel);
  geometry::decodeDesignation(designation, parameters);
  parameters.leadingEdgeRadius =
      geometry::leadingEdgeRadius(10 * parameters.thicknessTens + parameters.thicknessUnits);
  if (!(parameters.thickness > 0.0f)) {
    report::writeRefusal(channel);
    return;
  }
  report::writeParameterLines(channel, parameters);
  parameters.leadingEdgeSlope =
      geometry::leadingEdgeSlope(parameters.maxCamber, parameters.camberPosition);
  report::writeSlopeLine(channel, parameters.leadingEdgeSlope, scale);
  geometry::computeSectionTables(parameters, tables, surface);
  report::writeCoordinateTable(channel, tables, scale);
}

}  // namespace driver
