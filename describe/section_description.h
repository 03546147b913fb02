// What zephra describe says of a section: its family and parameters in words, with the figures
// found on its exact definition, for people; and the same figures as JSON for programs.
#pragma once

#include <span>
#include <string>

#include "geometry/exact_section.h"

namespace describe {

// The section in words, several lines each ended by '\n': its name and family, its mean line
// and thickness as the designation defines them, then its figures (lengths in percent of the
// chord, six significant digits) and the thin-airfoil figures of its mean line.
std::string describeText(const geometry::ExactShape& shape);

// The sections as JSON, ended by '\n': an array of objects when asArray (which may be empty),
// else the one object of the one section. Each object has the keys name, family, max_camber,
// max_camber_position, max_thickness, max_thickness_position, leading_edge_radius,
// trailing_edge_thickness, area (fractions of the chord, the area in chord squared),
// design_lift_coefficient (null for the four-digit mean line), zero_lift_angle_deg,
// ideal_angle_deg, ideal_lift_coefficient and quarter_chord_moment, every number rounded to ten
// significant digits.
// Requires: asArray or exactly one shape.
std::string describeJson(std::span<const geometry::ExactShape> shapes, bool asArray);

}  // namespace describe
