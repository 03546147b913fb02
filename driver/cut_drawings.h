// A wing panel's cuts as sets of parts for the drawing layer (templates/part_set.h): a rib set's
// ribs, each labelled "RIB i" with its cut outlines and its marks (the untwisted chord line and
// the twist axis's tick), and a foam core's two faces as the hot wire traces them, each a closed
// cut with its lead-in marked. The geometry gives millimetres; a drawing in inches is converted
// here.
#pragma once

#include "foam/foam_cut.h"
#include "ribs/rib_set.h"
#include "templates/paper.h"
#include "templates/part_set.h"

namespace driver {

// Fills parts with every rib of set, in set's unit, on paper.
void ribDrawing(const ribs::RibSet& set, templates::Paper paper, templates::PartSet& parts);

// Fills parts with the wire's path on the root face and on the tip face, each in the machine's
// frame (x aft from the root's leading edge, y up) and in cut's unit, named as the cut is and
// titled with its name and the G-code's notes.
void foamPreview(const foam::FoamCut& cut, templates::Paper paper, templates::PartSet& parts);

}  // namespace driver
