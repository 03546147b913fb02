// A wing panel's rib set at drawn size: every rib's cut outline and marks in millimetres,
// each rib drawn with its leading edge on the left and its upper surface up, never mirrored,
// turned by its twist about its twist-axis point (nose down is counter-clockwise), for the
// drawing layer to lay out on pages and files.
#pragma once

#include <string>
#include <vector>

#include "geometry/exact_section.h"
#include "ribs/rib_request.h"
#include "units/length.h"

namespace ribs {

using Polyline = std::vector<geometry::ExactPoint>;

constexpr int kMaxRibs = 1000;

struct RibPart {
  std::string label;           // "RIB 3"
  std::vector<Polyline> cuts;  // closed and counter-clockwise: the last point joins the first
  // Open polylines to mark, not cut: the untwisted chord line the builder lays on the board
  // (y = 0, across the rib) and a tick across it at the twist-axis point.
  std::vector<Polyline> marks;
};

struct RibSet {
  std::string name;  // "NACA 2415 to NACA 2409 ribs": for the pages' labels and the file
  // The title block: the sections, their chords and the blend; the span, how many ribs, the
  // sweep and washout; the sheeting, spars and kerf (a line only where there are some).
  std::vector<std::string> titleLines;
  // The unit the drawing states its lengths in: inches where the root chord was given in
  // inches, else millimetres; every coordinate here is in millimetres.
  units::Unit unit = units::Unit::kMillimetre;
  std::vector<RibPart> parts;  // rib 1 (the root) first
};

// Each rib's frame: its untwisted leading edge at (0, 0), its untwisted chord line along +x,
// the twist axis at (F c, 0). Returns false with message naming the argument for fewer than 2
// ribs (or more than kMaxRibs), a section or length the panel refuses, a parametric blend of
// anything but two four-digit sections, a negative sheeting or kerf, sheeting as thick as
// half the thinnest rib, a spar outside the chord, a notch past the rib's leading or trailing
// edge, deeper than the rib there, no wider than the kerf, or meeting another notch, and
// --points outside geometry's limits. set is then unspecified.
bool buildRibSet(const RibSetRequest& request, RibSet& set, std::string& message);

}  // namespace ribs
