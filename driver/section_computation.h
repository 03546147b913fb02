// The section step of a pass: the scale dialogue, the clear, the decoding, the refusal of a
// section without thickness or the parameter lines, and the tables with their report.
#pragma once

#include <cstdint>

#include "console/console_channel.h"
#include "geometry/section_records.h"
#include "report/scale_dialogue.h"

namespace driver {

// Runs the whole computation of one section pass. A refused designation (thickness not
// above 0, which covers every negative one) still writes the digits, maxCamber,
// camberPosition, thickness and leadingEdgeRadius, but leaves leadingEdgeSlope and the
// tables as they were.
void computeSection(std::int32_t designation, geometry::SectionParameters& parameters,
                    geometry::SectionTables& tables, geometry::SurfacePoints& surface,
                    console::ConsoleChannel& channel, report::ScaleChoice& scale);

}  // namespace driver
