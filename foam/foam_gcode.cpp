#include "foam/foam_gcode.h"

#include <array>
#include <charconv>
#include <cmath>

#include "units/length.h"

namespace foam {
namespace {

constexpr int kMillimetreDecimals = 4;
constexpr int kInchDecimals = 5;
constexpr int kFeedDecimals = 3;

// value with decimals places, "-0.0000" written "0.0000"; with trim, trailing zeros and a
// bare point dropped. Requires: |value| below 1e50 (the cut's lengths and feed are limited
// far below it).
void appendNumber(double value, int decimals, bool trim, std::string& text) {
  std::array<char, 64> buffer;  // written before it is read
  char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                            std::chars_format::fixed, decimals)
                  .ptr;
  if (trim) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  const char* start = buffer.data();
  if (*start == '-' &&
      std::string_view(start + 1, end).find_first_not_of("0.") == std::string_view::npos) {
    ++start;
  }
  text.append(start, static_cast<std::size_t>(end - start));
}

// A note as a comment: parentheses inside it would end it early, line ends would break it.
void appendComment(std::string_view note, std::string& text) {
  text += '(';
  for (const char c : note) {
    if (c == '(') {
      text += '[';
    } else if (c == ')') {
      text += ']';
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      text += ' ';
    } else {
      text += c;
    }
  }
  text += ")\n";
}

}  // namespace

void writeFoamGcode(const FoamCut& cut, std::string& text) {
  const bool inches = cut.unit == units::Unit::kInch;
  const double scale = 1.0 / units::millimetresPer(cut.unit);
  const int decimals = inches ? kInchDecimals : kMillimetreDecimals;
  text.clear();
  for (const std::string& note : cut.notes) appendComment(note, text);
  text += inches ? "G20\n" : "G21\n";
  text += "G90\n";
  for (const TowerPoint& tower : cut.towers) {
    const std::array<std::pair<char, double>, 4> axes{
        {{'X', tower.x}, {'Y', tower.y}, {'U', tower.u}, {'V', tower.v}}};
    text += "G1";
    for (const auto& [axis, value] : axes) {
      text += ' ';
      text += axis;
      appendNumber(value * scale, decimals, false, text);
    }
    text += " F";
    appendNumber(cut.feed * scale, kFeedDecimals, true, text);
    text += '\n';
  }
  text += "M2\n";
}

}  // namespace foam
