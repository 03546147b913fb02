// A section's template as a set of one part: its exact outline (the cut) and, as marks, the
// chord line with a tick every tenth and their labels under the section, the mean line (dashed)
// and the leading-edge circle (geometry::sectionLeadingEdgeCircle: a four-digit section's of the
// program's own construction, every other family's its definition's), labelled with the
// section's name; the title block's figures; the paper. Every curve is drawn from the exact
// section: it passes through the points a coordinate file of the same --points and --spacing
// holds, and between them through as many more as keep it within kCurveTolerance of the true
// curve at its drawn size, however few those points are.
#pragma once

#include <span>

#include "geometry/exact_section.h"
#include "templates/paper.h"
#include "templates/part_set.h"
#include "templates/text_metrics.h"
#include "units/length.h"

namespace templates {

// How far a drawn curve may stray from the exact one at its drawn size, millimetres (the
// straight pieces between its points, checked at their quarters and middles).
constexpr double kCurveTolerance = 0.01;

// The chord a template is drawn at without one given.
constexpr units::Length kDefaultTemplateChord{100.0, units::Unit::kMillimetre};

// The longest chord a template is drawn at, millimetres: 10 m, far beyond any rib, and a sheet
// whose every coordinate the drawing library still holds exactly.
constexpr double kLargestTemplateChordMillimetres = 10000.0;

// Whether a template can be drawn at chord (a bare number is millimetres): above 0, finite, at
// most kLargestTemplateChordMillimetres.
bool templateChordFits(const units::Length& chord);

// Fills set with the template of shape: one part labelled with its name ("NACA 23015-64"),
// whose cut outline runs from the upper trailing edge round the leading edge to the lower
// trailing edge (a closed trailing edge's last point, the first again, left out), the marks
// above (no circle for a sharp leading edge), the title lines of titleLines with the family's
// parameters (geometry::sectionParameters), and paper. Positions in
// units::drawingUnitOf(chord), the leading edge at (0, 0).
// Requires: shape from parseSection or decodeExactShape; stations from placeStations;
// templateChordFits(chord); metrics of the module that will draw it (the station labels' size).
void describeSection(const geometry::ExactShape& shape, std::span<const double> stations,
                     const units::Length& chord, Paper paper, const TextMetrics& metrics,
                     PartSet& set);

}  // namespace templates
