// A section placed where a cut needs it, in millimetres: at its chord, its leading edge moved
// aft by the sweep, turned nose down about its twist axis. A rib between root and tip is a
// ruled blend of two such sections, (1 - s) c_root P_root(x) + s c_tip P_tip(x), point by
// point at the same station; a foam core's face is one of them.
#pragma once

#include <array>

#include "geometry/exact_section.h"
#include "wing/panel.h"
#include "wing/section_source.h"

namespace wing {

// One term of the blend: a source at a chord (millimetres per chord fraction).
struct ScaledSource {
  const SectionSource* source = nullptr;  // none: the term is left out
  double chord = 0.0;
};

struct PlacedSection {
  std::array<ScaledSource, 2> terms;
  double lastStation = kLastStation;  // the outline's end: the terms' least
  double leadingEdge = 0.0;           // x of the leading edge before the twist
  geometry::ExactPoint pivot;         // the twist axis's point on the chord line
  double twist = 0.0;                 // degrees nose down: counter-clockwise, the leading edge left
};

// The section at the panel's station s: for one source (a face, or a section built for the
// rib) the source at the station's chord; for two, the ruled blend of root and tip. The
// leading edge is at (station.leadingEdge, 0) before the twist, the pivot at twistAxis of
// the chord aft of it.
PlacedSection placeSection(const Panel& panel, const PanelStation& station,
                           const SectionSource* first, double firstChord,
                           const SectionSource* second, double secondChord);

// Both surface points at station f in [0, 1], placed.
geometry::StationPoints placedStation(const PlacedSection& section, double f);

// The placed outline as one curve, q from 0 to 2, counter-clockwise: the upper surface from
// its trailing edge (q = 0) to the leading edge (q = 1) and the lower surface on to its
// trailing edge (q = 2), at station lastStation (1 - q)^2. The station's square root makes the
// curve smooth round the nose, where the surfaces leave the leading edge vertically in x.
geometry::ExactPoint outlinePoint(const PlacedSection& section, double q);

// The outline about one point: the point, the tangent's direction and the curvature.
struct OutlineFrame {
  geometry::ExactPoint point;
  geometry::ExactPoint direction;  // a unit vector, the way q runs
  double curvature = 0.0;          // 1 / radius, positive where the outline turns left
};

// The frame at q from the parabola through three points of the outline a small step apart
// (about q, or within a step of an end, next to it).
OutlineFrame outlineFrame(const PlacedSection& section, double q);

// d outlinePoint / dq from the same three points.
geometry::ExactPoint outlineTangent(const PlacedSection& section, double q);

// The point at fraction f of the chord line from the leading edge, placed (turned with the
// section): the chord is the terms' chords added.
geometry::ExactPoint placedChordPoint(const PlacedSection& section, double f);

// The station of the outline's parameter q, and the parameter of a station on a surface.
double stationOf(const PlacedSection& section, double q);
double upperParameter(const PlacedSection& section, double f);
double lowerParameter(const PlacedSection& section, double f);

}  // namespace wing
