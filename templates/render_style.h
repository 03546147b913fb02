// How the module's renderers show a drawing's roles, the same in every format: the colours of
// cut lines, marks and the sheet's furniture, the mean line's dashes, the font, and the size of
// the drawing's unit. Only the module uses it.
#pragma once

#include <array>
#include <cstdint>

#include "templates/vector_drawing.h"

namespace templates {

struct RoleStyle {
  std::int32_t role;
  std::array<double, 3> rgb;  // 0 to 1
  const char* hex;            // the SVG's colour
  int dxfColour;              // the DXF's colour number
};

inline constexpr std::array kRoleStyles{
    RoleStyle{kZephraCut, {1.0, 0.0, 0.0}, "#ff0000", 1},
    RoleStyle{kZephraMark, {0.0, 0.0, 1.0}, "#0000ff", 5},
    RoleStyle{kZephraSheet, {0.0, 0.0, 0.0}, "#000000", 7},
};

// The style of role; an unknown role is drawn as the sheet's.
inline const RoleStyle& styleOf(std::int32_t role) {
  for (const RoleStyle& style : kRoleStyles) {
    if (style.role == role) return style;
  }
  return kRoleStyles.back();
}

// Dashes, millimetres on and off.
inline constexpr std::array<double, 2> kDashes{1.5, 1.0};

inline constexpr const char* kFontFamily = "DejaVu Sans";

inline double millimetresPerUnit(const ZephraDrawing& drawing) {
  return drawing.unit == kZephraInches ? 25.4 : 1.0;
}

}  // namespace templates
