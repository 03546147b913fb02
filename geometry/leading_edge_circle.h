// The leading-edge circle: its centre, one radius from the leading edge along the line of the
// leading-edge slope, and 1000 points of its upper and lower halves for the plot.
#pragma once

#include "geometry/section_records.h"

namespace geometry {

// theta = atan(slope) rounded to single; the centre is (r cos theta, r sin theta).
void leadingEdgeCentre(float radius, float slope, CircleCentre& centre);

// Fills circleX, circleUpper and circleLower: point 1 at the left end, points 2 to 999 at
// i steps of 2r/1000 right of it, point 1000 at the right end. A point whose offset from the
// centre squared equals r squared (only for r = 0) keeps its previous ordinates.
void leadingEdgeCircle(float radius, const CircleCentre& centre, SectionTables& tables);

}  // namespace geometry
