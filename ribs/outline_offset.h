// A rib's outlines at drawn size: the section's outline as a polyline, the same outline moved
// inward along its normal for the sheeting, and any outline moved outward for the cutter's
// kerf. Each stays within a stated tolerance of the true offset curve; where an inward offset
// folds over itself (round a nose sharper than the sheeting, where the two surfaces' offsets
// meet before the trailing edge) the fold is cut away at the exact crossing.
#pragma once

#include "geometry/polygon_fill.h"
#include "wing/placed_section.h"

namespace ribs {

// The placed section's outline, counter-clockwise from the upper trailing edge round the nose
// to the lower trailing edge, the trailing edge's face closing it; within tolerance, starting
// from startingPieces pieces of the outline's parameter (see wing::outlinePoint).
void sectionOutline(const wing::PlacedSection& section, double tolerance, int startingPieces,
                    geometry::Loop& outline);

// The boundary of the points at least distance inside the section: its outline moved inward
// by distance along the normal, the trailing edge's face included, with the folds cut away.
// Returns false where that leaves other than one piece (a distance near half the section's
// thickness). Requires: distance > 0.
bool insetOutline(const wing::PlacedSection& section, double distance, double tolerance,
                  int startingPieces, geometry::Loop& outline);

// The boundary of the points within distance of a counter-clockwise simple loop's region:
// each edge moved outward, an arc round each convex corner, the offsets of the sides of a
// concave corner meeting. Returns false where that is not one loop. Requires: distance > 0.
bool outsetLoop(const geometry::Loop& loop, double distance, double tolerance,
                geometry::Loop& outset);

}  // namespace ribs
