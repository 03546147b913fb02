// The checks a cut's command line shares, ribs and foam cores alike: the text a message gives
// a length in, the longest length, lengths that may be 0 but not negative, and --points within
// geometry's limits.
#pragma once

#include <optional>
#include <string>

#include "units/length.h"

namespace wing {

// The longest length a panel or its cut is given (millimetres, either way for the sweep):
// 100 m, beyond any wing panel, and short enough that the outlines are still followed within
// kCutTolerance in double precision and every number of a drawing or a move is written whole.
constexpr double kLargestLength = 100000.0;

// "250 mm", "10 in": the length as given, a bare number in millimetres.
std::string lengthText(const units::Length& length);

// Returns false with message ("--span 150000 mm: longer than the 100 m a length may be") for
// a length (in millimetres) whose size, either way, is beyond kLargestLength.
bool checkLargest(const units::Length& length, double millimetres, const char* option,
                  std::string& message);

// The length in millimetres. Returns false with message ("--kerf -0.5 mm: must not be
// negative") for a negative or non-finite length, or one beyond kLargestLength.
bool readNonNegative(const units::Length& length, const char* option, double& millimetres,
                     std::string& message);

// Returns false with message ("--points 2: must be from 3 to 10000") for a count outside
// geometry's limits; nothing given is fine.
bool checkPoints(const std::optional<int>& points, std::string& message);

}  // namespace wing
