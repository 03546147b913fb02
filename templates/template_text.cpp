#include "templates/template_text.h"

#include <charconv>

#include "version/version.h"

namespace templates {
namespace {

constexpr std::string_view kProgramName = "ZEPHRA";

std::string percentOfChord(double value, int decimals) {
  return formatDecimal(value, decimals) + " % of chord";
}

}  // namespace

std::string formatDecimal(double value, int decimals) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, decimals);
  if (error != std::errc()) return "?";
  std::string text(buffer.data(), end);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::vector<std::string> titleLines(const TitleBlock& title) {
  const units::Length chord = units::withUnit(title.chord, units::Unit::kMillimetre);
  std::vector<std::string> lines{title.name, "chord " + formatDecimal(chord.value, 3) + " " +
                                                 std::string(units::suffixOf(chord.unit))};
  if (!title.family.empty()) lines.push_back(title.family);
  lines.push_back(title.maxCamber == 0.0
                      ? std::string("no camber: a symmetric section")
                      : "maximum camber " + formatDecimal(title.maxCamber, 2) + " % of chord at " +
                            percentOfChord(title.camberPosition, 2));
  lines.push_back("thickness " + percentOfChord(title.thickness, 2));
  lines.push_back(title.leadingEdgeRadius == 0.0
                      ? std::string("sharp leading edge")
                      : "leading-edge radius " + percentOfChord(title.leadingEdgeRadius, 3));
  lines.push_back(std::string(kProgramName) + " " + std::string(version::kVersion));
  return lines;
}

std::string stationLabel(int tenth) { return std::to_string(tenth * 10) + " %"; }

ScaleBar scaleBarOf(units::Unit unit) {
  if (unit == units::Unit::kInch) {
    return {50.8, 4, {"2 in each way:", "check both bars", "before cutting"}};
  }
  return {50.0, 5, {"50 mm each way:", "check both bars", "before cutting"}};
}

std::string pageLabel(const std::string& name, const PagePlace& place) {
  if (place.pages <= 1) return name;
  std::string label =
      name + ", page " + std::to_string(place.page) + " of " + std::to_string(place.pages);
  if (!place.tiled) return label;
  label += " (";
  if (place.part > 0) label += "part " + std::to_string(place.part) + ", ";
  return label + "row " + std::to_string(place.row) + ", column " + std::to_string(place.column) +
         ")";
}

}  // namespace templates
