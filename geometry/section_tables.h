// The section at 1000 chordwise stations: mean line, thickness distribution, surface points,
// and the upper and lower ordinates resampled onto the stations.
#pragma once

#include "geometry/section_records.h"

namespace geometry {

// y1 + (x - x1) x ((y2 - y1) / (x2 - x1)), the quotient formed first; y1 when x1 = x2.
float interpolateLinear(float x, float x1, float x2, float y1, float y2);

// Writes all 1000 elements of station, camber, upper and lower, computing them through the
// caller's surface points (all of which are rewritten). The result depends on the parameters
// alone.
// Requires: thickness > 0, and camberPosition <= 0.9 (as every accepted designation has).
void computeSectionTables(const SectionParameters& parameters, SectionTables& tables,
                          SurfacePoints& surface);

}  // namespace geometry
