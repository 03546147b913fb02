// Decoding of a four-digit designation into the section's digits and parameters, and the
// leading-edge radius and slope that follow from them.
#pragma once

#include <cstdint>
#include <string>

#include "geometry/section_records.h"

namespace geometry {

// Writes the four digits, maxCamber, camberPosition and thickness. Defined for every 32-bit
// value: a negative designation gives digits that are zero or negative.
void decodeDesignation(std::int32_t designation, SectionParameters& parameters);

// 110.19 x (thickness / 100)^2, percent of chord, from the number the last two digits form.
float leadingEdgeRadius(std::int32_t thicknessNumber);

// ((M / p^2) x p - 0.5^2) / 50 with the bracket rounded to single, or 0 when p <= 0.
float leadingEdgeSlope(float maxCamber, float camberPosition);

// "NACA 0012": the designation with four digits. Requires: 0 <= designation <= 9999.
std::string sectionName(std::int32_t designation);

}  // namespace geometry
