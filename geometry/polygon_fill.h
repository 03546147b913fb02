// The outline of what closed polylines enclose: where an offset of a section folds over
// itself (at a nose sharper than the offset, where the two surfaces' offsets meet before the
// trailing edge) or a notch's rectangle is cut from an outline, the loops cross, and the
// outline that is wanted is the boundary of the region each point of which the loops wind
// round a positive number of times. A notch is cut by adding its rectangle clockwise: inside
// it the count drops to 0.
#pragma once

#include <span>
#include <vector>

#include "geometry/exact_section.h"

namespace geometry {

using Loop = std::vector<ExactPoint>;  // closed: the last point joins the first

// Loops of a fill with less area than this (square millimetres) are scraps of rounding where
// loops nearly touch, not pieces of anything to cut.
constexpr double kScrapArea = 0.01;

// Where a vertex of the filled outline comes from: an input vertex (along 0, otherLoop -1),
// or a crossing of two input edges, the outline coming in along the other edge and going on
// along this one. An edge is named by the input vertex it starts from and runs to the next
// vertex that is not the same point (the last to the first).
struct FillVertex {
  ExactPoint point;
  int loop = 0;
  int edge = 0;
  double along = 0.0;  // the place along edge, 0 at its start
  int otherLoop = -1;
  int otherEdge = -1;
  double otherAlong = 0.0;
};

// Replaces filled with the boundary of the region of positive winding number: each loop
// counter-clockwise round what it encloses, clockwise round a hole. Loops are crossed in
// general position (no edges lying on one another); returns false where the crossings found
// do not make a consistent outline, which such loops never give.
bool fillPositive(std::span<const Loop> loops, std::vector<std::vector<FillVertex>>& filled);

// Twice the loop's signed area: positive for a counter-clockwise loop.
double doubleArea(std::span<const ExactPoint> loop);

}  // namespace geometry
