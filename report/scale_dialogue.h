// The scale dialogue that opens every section pass: whether the coordinate table is to be
// scaled and, if so, by which chord length.
#pragma once

#include <cstdint>

#include "console/console_channel.h"
#include "units/length.h"

namespace report {

// Kept for the whole run and never reset: a null answer keeps the previous pass's value.
struct ScaleChoice {
  std::int32_t scaleAnswer = 0;  // exactly 1 means scaled
  float chordLength = 0.0f;      // read only when the answer is 1, in the user's unit
};

// Asks the scale question and, when the answer is 1, the chord length.
void askScale(console::ConsoleChannel& channel, ScaleChoice& scale);

// True when the scaled table is asked for.
bool isScaled(const ScaleChoice& scale);

// The chord the user gave, in unit (inches as the chord question asks, unless --template-unit
// says otherwise), with the digits the user typed (the single-precision value read for 1000.3
// is 1000.29998779..., which would show in a file's sixth decimal); unscaled, 1 without a
// unit: fractions of the chord.
units::Length chordOf(const ScaleChoice& scale, units::Unit unit);

}  // namespace report
