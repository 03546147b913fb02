#include "templates/template_text.h"

#include <charconv>

#include "version/version.h"

namespace templates {
namespace {

constexpr std::string_view kProgramName = "ZEPHRA";

std::string_view unitName(ChordUnit unit) {
  switch (unit) {
    case ChordUnit::kCentimetre:
      return "cm";
    case ChordUnit::kInch:
      return "in";
    case ChordUnit::kMillimetre:
      break;
  }
  return "mm";
}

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

std::array<std::string, kTitleLineCount> titleLines(const TitleBlock& title) {
  return {
      title.name,
      "chord " + formatDecimal(title.chord, 3) + " " + std::string(unitName(title.chordUnit)),
      title.maxCamber == 0.0 ? std::string("no camber: a symmetric section")
                             : "maximum camber " + formatDecimal(title.maxCamber, 2) +
                                   " % of chord at " + percentOfChord(title.camberPosition, 2),
      "thickness " + percentOfChord(title.thickness, 2),
      "leading-edge radius " + percentOfChord(title.leadingEdgeRadius, 3),
      std::string(kProgramName) + " " + std::string(version::kVersion),
  };
}

std::string stationLabel(int tenth) { return std::to_string(tenth * 10) + " %"; }

double scaleBarMillimetres(LengthUnit unit) { return unit == LengthUnit::kInch ? 50.8 : 50.0; }

std::string scaleBarText(LengthUnit unit) {
  return std::string(unit == LengthUnit::kInch ? "2 in" : "50 mm") +
         ": check this bar before cutting";
}

std::string pageLabel(const std::string& name, int page, int pages, int row, int column) {
  return name + ", page " + std::to_string(page) + " of " + std::to_string(pages) + " (row " +
         std::to_string(row) + ", column " + std::to_string(column) + ")";
}

}  // namespace templates
