// The spars' notches in a rib. Every rib of the set is drawn as it stands on the building
// board, turned by its own twist, and a straight spar runs through all of them untwisted: so
// each notch has its sides perpendicular to the board (the untwisted chord line, the drawing's
// x axis), whatever the rib's twist, and its centre line through the point at F of the rib's
// own (turned) chord. The depth is measured on that centre line from the sheeted outline.
#pragma once

#include "geometry/polygon_fill.h"
#include "ribs/rib_request.h"

namespace ribs {

// Where a notch goes: the rectangle cut from the sheeted outline, open beyond it.
struct NotchPlace {
  SparSide side = SparSide::kTop;
  double left = 0.0;  // x of its sides
  double right = 0.0;
  double floor = 0.0;  // y of its bottom (a top notch) or of its top (a bottom notch)
};

enum class NotchFault {
  kNone,
  kPastLeadingEdge,   // a side misses the outline ahead of the nose
  kPastTrailingEdge,  // or behind the trailing edge
  kTooDeep,           // the floor reaches the other surface somewhere under the notch
};

// Places a notch of width and depth centred on x = centre in the sheeted outline (a
// counter-clockwise loop). For kTooDeep, deepest is the most the notch could be.
NotchFault placeNotch(const geometry::Loop& sheeted, double centre, double width, double depth,
                      SparSide side, NotchPlace& place, double& deepest);

// The notch's rectangle, clockwise, reaching well beyond the outline on its open side: added
// to the outline's loop in a fill it cuts the notch.
geometry::Loop notchRectangle(const NotchPlace& place, const geometry::Loop& sheeted);

// The y of every crossing of the vertical line at x with a closed loop.
void verticalCrossings(const geometry::Loop& loop, double x, std::vector<double>& ys);

}  // namespace ribs
