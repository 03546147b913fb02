// A section designation as the user writes it, for every family with an exact definition:
// 2412, 0012-34, 23012, 23112, 23015-64, 16-212, each optionally after NACA (any case, with or
// without a space). It is read into the section's shape, and the shape gives the section's
// canonical name, its file stem and its family's parameters in short words.
#pragma once

#include <string>
#include <string_view>

#include "geometry/exact_section.h"

namespace geometry {

// Reads text into shape with the trailing edge given. Returns false, leaving shape as it was,
// for anything that is not a defined designation, with why naming the designation as written
// (unprintable bytes as '?') and what is wrong: "2400 has zero thickness", "26012: no mean
// line 260 ...". For --help: "--trailing-edge closed closes every family: the four- and
// five-digit thickness takes 0.1036 for its x^4 coefficient; the modified and 16-series
// thickness takes a trailing-edge ordinate d0 of 0, its other coefficients solved again from
// the same conditions."
bool parseSection(std::string_view text, TrailingEdge trailingEdge, ExactShape& shape,
                  std::string& why);

// "NACA 23012", "NACA 0012-34", "NACA 16-212": the canonical designation, whatever prefix and
// case it was written with.
std::string sectionName(const ExactShape& shape);

// "naca23012", "naca0012-34", "naca16-212": the stem of the section's file names.
std::string sectionFileStem(const ExactShape& shape);

// The family's parameters in a few words for a title block, after the family's name:
// "camber 2 % at 40 %", "symmetric", "design lift coefficient 0.3, camber at 15 %", with
// ", reflexed, I = 3, M = 4" for a reflexed modified section and ", I = 3, M = 4" for another
// modified thickness (the 16-series' I = 4, M = 5 is its own).
std::string sectionParameters(const ExactShape& shape);

}  // namespace geometry
