// The text of a coordinate file, in the layouts that airfoil analysis, CAD and cutting tools
// read: Selig (one closed loop), Lednicer (the two surfaces apart) and CSV. Numbers have a '.'
// whatever the locale, and six decimals, or more where six would not tell neighbouring points
// apart.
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

// The decimals of a coordinate file unless more are needed, and the most it is ever given.
constexpr int kDefaultDecimals = 6;
constexpr int kMostDecimals = 24;

// Appends value with decimals decimals (1 to kMostDecimals), rounded to nearest as
// std::to_chars rounds it (ties to even); a value that rounds to zero is written "0.000000"
// (as many zeros as decimals), without a sign.
void appendCoordinate(double value, std::string& text, int decimals = kDefaultDecimals);

// Replaces text with the whole file, every number with decimals decimals (1 to
// kMostDecimals). Returns whether every point prints apart from its neighbours on its surface:
// false when two of them print alike (the text is whole all the same). Requires: both surfaces
// have the same number of points, at least one.
bool buildCoordinateText(const geometry::ExactSection& section, std::string_view name,
                         Layout layout, std::string& text, int decimals = kDefaultDecimals);

// The fewest decimals from kDefaultDecimals up that give the section's chord (its trailing
// edge's abscissa) six significant digits: 6 for a chord from 0.1 up, 7 from 0.01, ...
// kMostDecimals at most.
int chordDecimals(const geometry::ExactSection& section);

// Builds the file (as buildCoordinateText) with the fewest decimals from fewest up to
// kMostDecimals that print no two neighbouring points alike, and returns them; 0 when even
// kMostDecimals print two alike (text then holds that file).
int buildDistinctCoordinateText(const geometry::ExactSection& section, std::string_view name,
                                Layout layout, int fewest, std::string& text);

}  // namespace coordinates
