// The text of a coordinate file, in the layouts that airfoil analysis, CAD and cutting tools
// read: Selig (one closed loop), Lednicer (the two surfaces apart) and CSV. Numbers have six
// decimals and a '.' whatever the locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "geometry/exact_section.h"

namespace coordinates {

enum class Layout {
  // The name, then one "x y" a line from the upper trailing edge round the leading edge to the
  // lower trailing edge (counter-clockwise, the leading edge once).
  kSelig,
  // The name, "N. N." (the points of each surface), a blank line, the upper surface from the
  // leading to the trailing edge, a blank line, the lower surface the same way.
  kLednicer,
  // "surface,x,y", then one row a point: the upper surface and then the lower, each from the
  // leading to the trailing edge.
  kCsv,
};

// Appends value with six decimals, rounded to nearest as std::to_chars rounds it (ties to
// even); a value that rounds to zero is written "0.000000", without a sign.
void appendCoordinate(double value, std::string& text);

// Replaces text with the whole file. Requires: both surfaces have the same number of points,
// at least one.
void buildCoordinateText(const geometry::ExactSection& section, std::string_view name,
                         Layout layout, std::string& text);

}  // namespace coordinates
