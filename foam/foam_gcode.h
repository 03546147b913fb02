// A foam core's cut as four-axis G-code: the machine's unit (G21 millimetres or G20 inches)
// and absolute moves (G90) before the first move, linear moves only (G1 with X Y U V and the
// feed on every one), the head's notes as comments in parentheses, M2 at the end.
#pragma once

#include <string>

#include "foam/foam_cut.h"

namespace foam {

// Replaces text with the file: positions with 4 decimals in millimetres, 5 in inches (the
// feed then in inches a minute), never "-0".
void writeFoamGcode(const FoamCut& cut, std::string& text);

}  // namespace foam
