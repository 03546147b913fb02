// Rendering of numbers into fixed-width fields: fixed(w.d) for reals and int(w) for integers.
#pragma once

#include <cstdint>
#include <span>

namespace console {

// Writes value into exactly field.size() columns with decimals digits after the point, from
// the exact decimal expansion of the float: the digits kept run to the decimals-th decimal or
// the 7th significant digit, whichever comes first; the first digit dropped rounds away from
// zero at 5 and above; positions past the 7th significant digit show 0. No leading zero
// before the point; "0." for a zero with no decimals. A negative value keeps its minus sign
// only when its magnitude is at least 10^-(decimals+1). Too long a text, infinity and NaN
// fill the field with asterisks.
// Requires: 1 <= field.size() <= 132, 0 <= decimals <= 100.
void renderFixed(float value, int decimals, std::span<char> field);

// The same rendering worked out from the float's whole decimal expansion, for every value.
// renderFixed takes a shortcut through 64-bit integers where they hold the value exactly; this
// is the reference it must agree with.
void renderFixedExactly(float value, int decimals, std::span<char> field);

// Writes value right-aligned into exactly field.size() columns, minus sign in front of a
// negative value; asterisks when it does not fit.
// Requires: field.size() >= 1.
void renderInteger(std::int32_t value, std::span<char> field);

}  // namespace console
