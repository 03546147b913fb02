// Which section texts of the command line are designations: "2412", "NACA 2412", "naca2412".
// Every other text names a coordinate file. The decoding and the family's parameters are each
// in one function here, so that a reader of more designations replaces them in one place.
#pragma once

#include <string>
#include <string_view>

#include "geometry/exact_section.h"

namespace wing {

enum class DesignationRead {
  kNotADesignation,  // the text names a file
  kDecoded,
  kRefused,  // a designation, but not one the program can draw: message says why
};

// A designation is an optional "NACA" (any case, a space or none after it) and then digits
// only; four of them are decoded with the program's open trailing edge. Sets shape and name
// ("NACA 2412") for kDecoded, message ("NACA 2400 has no thickness") for kRefused.
DesignationRead readDesignation(std::string_view text, geometry::ExactShape& shape,
                                std::string& name, std::string& message);

// True where maxCamber, camberPosition and thickness are all there is to the shape (the
// four-digit family), so that a blend between two shapes may interpolate them.
bool hasFourDigitParameters(const geometry::ExactShape& shape);

}  // namespace wing
