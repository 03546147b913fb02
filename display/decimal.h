// Decimal numbers in the control sequences and pictures the display sends: cursor positions,
// sixel sizes, counts and colour registers.
#pragma once

#include <string>

namespace display {

// Appends the value's decimal digits (a minus sign first when negative).
void appendDecimal(int value, std::string& out);

}  // namespace display
