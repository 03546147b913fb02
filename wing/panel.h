// The wing panel that ribs and foam cores are cut for: a root and a tip section, their
// chords, the span between them, the tip's sweep and washout. Everything between root and tip
// goes linearly with the fraction of the span.
#pragma once

#include <string>

#include "units/length.h"
#include "wing/section_source.h"

namespace wing {

constexpr double kDefaultTwistAxis = 0.25;
// The largest washout either way, degrees.
constexpr double kLargestWashout = 45.0;
// Every cut is sampled to follow its true outline within this (millimetres): well inside the
// 0.02 mm the drawings and the foam cutter's moves are held to.
constexpr double kCutTolerance = 0.005;

// What the command line says about the panel, as typed.
struct PanelRequest {
  std::string root;  // --root SECTION: a designation or a coordinate file
  std::string tip;   // --tip SECTION
  units::Length rootChord;
  units::Length tipChord;
  units::Length span;
  units::Length sweep;   // the tip's leading edge aft of the root's (forward when negative)
  double washout = 0.0;  // degrees, the tip nose down (nose up when negative), at most 45
  double twistAxis = kDefaultTwistAxis;  // the chord fraction the sections turn about
};

// The panel in millimetres, its sections read.
struct Panel {
  SectionSource root;
  SectionSource tip;
  double rootChord = 0.0;
  double tipChord = 0.0;
  double span = 0.0;
  double sweep = 0.0;
  double washout = 0.0;  // degrees
  double twistAxis = kDefaultTwistAxis;
};

// Reads both sections and converts the lengths (a bare number is millimetres). Returns false
// with message naming the option for an empty or unreadable section, a chord or span not
// above 0, a twist axis outside 0 to 1, a length or angle that is not a finite number, or a
// length longer, either way, than kLargestLength.
bool resolvePanel(const PanelRequest& request, Panel& panel, std::string& message);

// One place along the span.
struct PanelStation {
  double fraction = 0.0;     // of the span, 0 at the root
  double chord = 0.0;        // millimetres
  double leadingEdge = 0.0;  // the leading edge's distance aft of the root's, millimetres
  double twist = 0.0;        // degrees nose down
};

// The station at fraction s in [0, 1] of the span: chord, sweep and twist linear in s.
PanelStation panelStation(const Panel& panel, double s);

// ", sweep 40 mm, washout 2 deg about 25 % of the chord": the tip's sweep (as given) and
// washout as a title or a file's notes give them, each only where there is one; "" for neither.
std::string sweepAndWashout(const PanelRequest& request, const Panel& panel);

}  // namespace wing
