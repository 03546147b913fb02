#include "driver/panel_arguments.h"

namespace driver {

bool checkGiven(unsigned given, std::span<const RequiredOption> required, std::string& why) {
  for (const RequiredOption& option : required) {
    if ((given & option.bit) == 0) {
      why = option.missing;
      return false;
    }
  }
  return true;
}

bool checkPanelGiven(const wing::PanelRequest& panel, unsigned given, std::string& why) {
  if (panel.root.empty()) {
    why = "--root is needed: the root's section";
    return false;
  }
  if (panel.tip.empty()) {
    why = "--tip is needed: the tip's section";
    return false;
  }
  return checkGiven(given, kPanelRequired, why);
}

bool readLengthValue(std::string_view option, std::string_view value, units::Length& length,
                     std::string& why) {
  if (units::parseSignedLength(value, length)) return true;
  return refuseValue(
      why, option, value,
      "not a length (a number, which may end in " + units::suffixList() + "; a bare number is mm)");
}

bool readRealValue(std::string_view option, std::string_view value, std::string_view what,
                   double& number, std::string& why) {
  if (readReal(value, number)) return true;
  return refuseValue(why, option, value, "not a number (" + std::string(what) + ")");
}

bool readIntegerValue(std::string_view option, std::string_view value, int& number,
                      std::string& why) {
  if (readInteger(value, number)) return true;
  return refuseValue(why, option, value, "not a whole number");
}

const std::string_view kPanelHelp =
    "      --root SECTION    the root's section: a NACA designation (2415, NACA 23012,\n"
    "                        0012-34, 16-212: an optional NACA, then digits and dashes) or\n"
    "                        a Selig or Lednicer coordinate file, drawn smoothly through\n"
    "                        its points\n"
    "      --tip SECTION     the tip's section, in the same way\n"
    "      --root-chord LEN  the root's chord; every length may end in mm, cm or in, a\n"
    "                        bare number is millimetres, and none is over 100 m\n"
    "      --tip-chord LEN   the tip's chord\n"
    "      --span LEN        the panel's length from root to tip\n"
    "      --sweep LEN       how far the tip's leading edge lies aft of the root's (forward\n"
    "                        when negative; default 0)\n"
    "      --washout DEG     the tip's twist nose down, in degrees, growing linearly from\n"
    "                        none at the root (nose up when negative; -45 to 45;\n"
    "                        default 0)\n"
    "      --twist-axis F    the chord fraction the sections turn about (default 0.25)\n";

}  // namespace driver
