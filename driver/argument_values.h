// How the verbs read their options' values: whole numbers, real numbers, and the one wording of
// a refused value, the option and the value as typed, then what is wrong ("--points 2: the
// points on each surface must be ...").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "driver/option_reader.h"
#include "templates/paper.h"

namespace driver {

// Sets why to "OPTION VALUE: WHAT" and returns false, for a row function's refusal.
bool refuseValue(std::string& why, std::string_view option, std::string_view value,
                 std::string_view what);

// Whether text is a whole number from lowest to highest, digits alone, into value (left as it
// was otherwise).
bool readWhole(std::string_view text, int lowest, int highest, int& value);

// Whether text is a whole number an int holds, with an optional '-', into value.
bool readInteger(std::string_view text, int& value);

// Whether text is a finite real number in the C locale's form, with an optional sign, into
// value ("-2.5", "1e-3"; not "inf", " 1", "1x").
bool readReal(std::string_view text, double& value);

// The names --paper takes, and what it needs: "a name: a4, letter, a3". Inline, so that it is
// made before any option table that follows its header.
inline constexpr std::string_view kPaperNames = "a4, letter, a3";
inline const std::string kPaperValue = "a name: " + std::string(kPaperNames);

// Reads value as --paper's name (a4, letter, a3) into paper. Returns false with why ("--paper
// b5: not a paper (a4, letter, a3)").
bool readPaperValue(std::string_view value, std::optional<templates::Paper>& paper,
                    std::string& why);

// The --paper row of a verb whose request keeps the paper in kMember, a
// std::optional<templates::Paper>.
template <auto kMember>
bool takePaper(std::string_view value, typename MemberOf<decltype(kMember)>::RequestType& request,
               std::string& why) {
  return readPaperValue(value, request.*kMember, why);
}

}  // namespace driver
