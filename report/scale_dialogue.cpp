#include "report/scale_dialogue.h"

#include <array>
#include <charconv>

#include "console/free_form_read.h"
#include "console/record_output.h"

namespace report {

void askScale(console::ConsoleChannel& channel, ScaleChoice& scale) {
  console::writeTextLine(channel, "DO YOU WANT TO SCALE THE AIRFOIL 1)YES 2)NO");
  console::readInteger(channel, scale.scaleAnswer);
  if (isScaled(scale)) {
    console::writeTextLine(channel, "WHAT IS THE CHORD OF THE AIRFOIL (IN)?");
    console::readReal(channel, scale.chordLength);
  }
}

bool isScaled(const ScaleChoice& scale) { return scale.scaleAnswer == 1; }

units::Length chordOf(const ScaleChoice& scale, units::Unit unit) {
  if (!isScaled(scale)) return {1.0, units::Unit::kNone};
  // The shortest decimal form that reads back as the same float: the digits typed, as far as
  // a float tells them apart.
  std::array<char, 32> digits{};
  const auto end =
      std::to_chars(digits.data(), digits.data() + digits.size(), scale.chordLength).ptr;
  double typed = scale.chordLength;
  std::from_chars(digits.data(), end, typed);
  return {typed, unit};
}

}  // namespace report
