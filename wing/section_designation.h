// Which section texts of the command line are designations: "2412", "NACA 23012",
// "naca0012-34", "16-212" (an optional NACA, then digits and dashes only). Every other text
// names a coordinate file.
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

// Reads a designation of any family with the open trailing edge. Sets shape and name
// ("NACA 23012") for kDecoded, message (geometry's refusal, "2400 has zero thickness") for
// kRefused.
DesignationRead readDesignation(std::string_view text, geometry::ExactShape& shape,
                                std::string& name, std::string& message);

// True where maxCamber, camberPosition and thickness are all there is to the shape (the
// four-digit family), so that a blend between two shapes may interpolate them.
bool hasFourDigitParameters(const geometry::ExactShape& shape);

}  // namespace wing
