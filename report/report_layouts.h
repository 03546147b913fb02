// The report's line layouts, as data. Record column 1 is the control column, so a layout's
// first skip shows one blank fewer than it skips.
#pragma once

#include <array>

#include "console/line_layout.h"

namespace report {

using console::fixedField;
using console::group;
using console::groupEnd;
using console::literal;
using console::skip;
using console::textField;

// Labels end in screen column 36, values in 38-41, "% OF THE CHORD" in 46-59.
inline constexpr std::array kPercentLineLayout{
    skip(2), textField(35), skip(1), fixedField(4, 0), skip(4), literal("% OF THE CHORD")};
// Value in 39-44, "% OF THE CHORD" in 46-59.
inline constexpr std::array kRadiusLineLayout{
    skip(2), textField(35), skip(2), fixedField(6, 3), skip(1), literal("% OF THE CHORD")};
// Value in 40-45.
inline constexpr std::array kSlopeLineLayout{skip(2), textField(35), skip(3), fixedField(6, 4)};
// Value in 40-45 and the unscaled table's heading in 56-77.
inline constexpr std::array kSlopeHeadingLayout{
    skip(2), textField(35), skip(3), fixedField(6, 4), skip(10), literal("Xchord  Yupper  Ylower")};
// Station in 56-60, upper in 62-68, lower in 70-76.
inline constexpr std::array kRowLayoutFine{skip(56), fixedField(5, 2), group(2),
                                           skip(1),  fixedField(7, 3), groupEnd()};
inline constexpr std::array kRowLayoutCoarse{skip(56), fixedField(5, 1), group(2),
                                             skip(1),  fixedField(7, 3), groupEnd()};
// Heading in 58-75.
inline constexpr std::array kScaledHeadingLayout{skip(58), textField(18)};

}  // namespace report
