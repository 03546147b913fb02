// The leading-edge circle: its centre, one radius from the leading edge along the line of the
// leading-edge slope, and 1000 points of its upper and lower halves for the plot; and the circle
// a drawing of any family's section marks.
#pragma once

#include "geometry/exact_section.h"
#include "geometry/section_records.h"

namespace geometry {

// theta = atan(slope) rounded to single; the centre is (r cos theta, r sin theta).
void leadingEdgeCentre(float radius, float slope, CircleCentre& centre);

// Fills circleX, circleUpper and circleLower: point 1 at the left end, points 2 to 999 at
// i steps of 2r/1000 right of it, point 1000 at the right end. A point whose offset from the
// centre squared equals r squared (only for r = 0) keeps its previous ordinates.
void leadingEdgeCircle(float radius, const CircleCentre& centre, SectionTables& tables);

// A section's leading-edge circle, fractions of the chord.
struct SectionCircle {
  ExactPoint centre;
  double radius = 0.0;  // 0 for a sharp leading edge (the modified law's I = 0)
};

// The leading-edge circle of shape. A four-digit section keeps the program's own circle, the
// one its report and plot give: leadingEdgeRadius and leadingEdgeCentre of its digits, in single
// precision. Every other family's is its definition's: the thickness law's radius
// (leadingEdgeRadiusOf), the centre one radius from the leading edge (0, yc(0)) along the mean
// line's slope there. The a = 1 line of a cambered 16-series section rises vertically from the
// leading edge, where the thickness is laid off vertically too: there the section is
// y = +-a0 sqrt(x) to first order, and its circle of curvature, the leading-edge circle, has its
// centre on the chord line at (r, 0).
SectionCircle sectionLeadingEdgeCircle(const ExactShape& shape);

}  // namespace geometry
