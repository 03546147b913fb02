// A foam core's cut: the hot wire's path round both faces of the block at once, the root face
// traced by one tower (X Y) and the tip face by the other (U V). Each face is its section at
// its chord (the tip moved aft by the sweep and turned nose down by the washout about its
// twist axis) offset outward by half the kerf, the open trailing edge's face included, with
// an arc round each of its corners. The wire always joins the same station of both faces.
#pragma once

#include <string>
#include <vector>

#include "foam/foam_request.h"
#include "geometry/exact_section.h"
#include "units/length.h"

namespace foam {

// Where the wire is at one move's end: in the root face's plane and in the tip face's.
struct WirePoint {
  geometry::ExactPoint root;
  geometry::ExactPoint tip;
};

// The towers at one move's end (millimetres): X Y in the root tower's plane, U V in the tip's.
struct TowerPoint {
  double x = 0.0;
  double y = 0.0;
  double u = 0.0;
  double v = 0.0;
};

struct FoamCut {
  std::string name;  // "NACA 2415 to NACA 2409 foam core": a drawing's title
  // The machine's unit: inches (G20) where the root chord was given in inches, else
  // millimetres (G21). Every length here is in millimetres.
  units::Unit unit = units::Unit::kMillimetre;
  double feed = kDefaultFeed;  // millimetres a minute
  // Lines for the file's head, without their parentheses: the sections, chords, kerf.
  std::vector<std::string> notes;
  // The pass: from the start point (lead-in from where the wire meets the outline, aft of
  // the trailing edge's face), onto the outline there, up the face and round the upper corner,
  // along the upper surface to the nose, back along the lower surface, round the lower corner
  // and up the face to where it came in, and back out to the start.
  std::vector<WirePoint> faces;
  std::vector<TowerPoint> towers;  // one for each face point
};

// The frame: millimetres, x aft along the root chord from the root's leading edge (before the
// kerf), y up; the root face at z = 0, the tip face at z = span, the towers at z = -gap and
// z = span + gap on the line through the wire's two face points. Without --points each
// surface, arc and face is sampled (both faces at once, paired by station) so that the cut
// between two moves stays within wing::kCutTolerance of the kerf outline on both faces. Where
// a face's offset folds over (a concave corner, a dimple sharper than half the kerf) the kerf
// outline leaves it at the fold's crossing: that face's wire waits there while the other's
// goes on, so that neither ever turns back.
// Returns false with message naming the argument for a section or length the panel refuses,
// a negative kerf, gap or lead-in, a feed outside kSlowestFeed to kFastestFeed, a gap that
// would put a tower over wing::kLargestLength off its face's point, or --points outside
// geometry's limits.
bool buildFoamCut(const FoamRequest& request, FoamCut& cut, std::string& message);

}  // namespace foam
