// The section at 1000 chordwise stations: mean line, thickness distribution, surface points,
// and the upper and lower ordinates resampled onto the stations, with the coordinate table's
// rows handed to the report as the computation reaches them.
#pragma once

#include "console/console_channel.h"
#include "geometry/section_records.h"
#include "report/scale_dialogue.h"

namespace geometry {

// y1 + (x - x1) x ((y2 - y1) / (x2 - x1)), the quotient formed first; y1 when x1 = x2.
float interpolateLinear(float x, float x1, float x2, float y1, float y2);

// Writes all 1000 elements of station, camber, upper and lower, and the coordinate table on
// the channel: unscaled rows while the stations are resampled, or the scaled table at the end.
// Without a channel (nullptr) only the tables are computed.
// Requires: thickness > 0, and camberPosition <= 0.9 (as every accepted designation has).
void computeSectionTables(const SectionParameters& parameters, SectionTables& tables,
                          const report::ScaleChoice& scale, console::ConsoleChannel* channel);

}  // namespace geometry
