// The checks a cut's command line shares, ribs and foam cores alike: the text a message gives
// a length in, lengths that may be 0 but not negative, and --points within geometry's limits.
#pragma once

#include <optional>
#include <string>

#include "units/length.h"

namespace wing {

// "250 mm", "10 in": the length as given, a bare number in millimetres.
std::string lengthText(const units::Length& length);

// The length in millimetres. Returns false with message ("--kerf -0.5 mm: must not be
// negative") for a negative or non-finite length.
bool readNonNegative(const units::Length& length, const char* option, double& millimetres,
                     std::string& message);

// Returns false with message ("--points 2: must be from 3 to 10000") for a count outside
// geometry's limits; nothing given is fine.
bool checkPoints(const std::optional<int>& points, std::string& message);

}  // namespace wing
