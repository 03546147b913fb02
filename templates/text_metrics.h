// How wide a text is set, so that the program can lay every text out before the module draws
// it: the advances of the font's characters (code points 32 to 255), which the drawing module
// reports once it is loaded, and the reach of an em above and below the baseline.
#pragma once

#include <array>
#include <string_view>

#include "templates/vector_drawing.h"

namespace templates {

// How far an em reaches above the baseline and below it, for the texts the drawings print.
constexpr double kAscent = 0.76;
constexpr double kDescent = 0.24;

struct TextMetrics {
  std::array<double, kZephraCharacterCount> regular{};  // ems, from code point 32
  std::array<double, kZephraCharacterCount> bold{};
};

// The advance of the UTF-8 text at size (any length unit: the result is in it). A character
// past the table, or a broken sequence, counts as wide as "M".
double textWidth(const TextMetrics& metrics, std::string_view text, double size, bool bold = false);

}  // namespace templates
