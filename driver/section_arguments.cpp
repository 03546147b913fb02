#include "driver/section_arguments.h"

namespace driver {

bool readTrailingEdge(std::string_view value, geometry::TrailingEdge& trailingEdge,
                      std::string& why) {
  const TrailingEdgeName* row = findByName(kTrailingEdges, value);
  if (row == nullptr) {
    why = "--trailing-edge " + std::string(value) + ": not a trailing edge (" +
          namesOf(kTrailingEdges) + ")";
    return false;
  }
  trailingEdge = row->trailingEdge;
  return true;
}

const std::string_view kDesignationHelp =
    "  DESIGNATION           a NACA section, NACA or naca before it or not (NACA 2412,\n"
    "                        naca2412): four-digit 2412; four-digit modified 0012-34,\n"
    "                        after the dash the leading-edge radius index 0 to 9 (6 the\n"
    "                        normal radius) and the position of the maximum thickness in\n"
    "                        tenths, 2 to 6; five-digit 23012, mean lines 210 to 250 with\n"
    "                        a design lift coefficient of 0.15 times the first digit;\n"
    "                        reflexed 23112 (221 to 251); five-digit modified 23015-64;\n"
    "                        16-series 16-212, the design lift coefficient in tenths, then\n"
    "                        the thickness. Thickness 00 is refused\n";

const std::string_view kTrailingEdgeHelp =
    "      --trailing-edge NAME\n"
    "                        open (the default: a thin blunt edge, 0.021 t thick, 0.02 t\n"
    "                        for the modified and 16-series thickness) or closed: both\n"
    "                        surfaces end at (1, 0); the four- and five-digit thickness\n"
    "                        takes 0.1036 for its x^4 coefficient, the modified and\n"
    "                        16-series thickness a trailing-edge ordinate of 0, its other\n"
    "                        coefficients solved again from the same conditions\n";

}  // namespace driver
