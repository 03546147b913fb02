#include "describe/section_description.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string_view>

#include "geometry/section_designation.h"
#include "geometry/section_families.h"
#include "geometry/section_properties.h"

namespace describe {
namespace {

using geometry::ExactShape;
using geometry::MeanLineKind;
using geometry::SectionProperties;
using geometry::ThicknessKind;

constexpr int kSignificantDigits = 6;
// JSON numbers: enough for any program, few enough that a sum's last rounding does not show.
constexpr int kJsonDigits = 10;
// The modified law's radius index whose radius is the four-digit law's, 1.1019 t^2.
constexpr int kNormalRadiusIndex = 6;

// value with six significant digits, as printf's %g would write it; 0 for a negative zero.
std::string figure(double value) {
  if (value == 0.0) value = 0.0;
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                 std::chars_format::general, kSignificantDigits);
  return {buffer, end.ptr};
}

// value rounded to kJsonDigits significant digits, so that the JSON writer's shortest form of
// it has no more; 0 for a negative zero.
double rounded(double value) {
  char buffer[32];
  const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value,
                                                 std::chars_format::scientific, kJsonDigits - 1);
  double read = 0.0;
  std::from_chars(buffer, end.ptr, read);
  return read == 0.0 ? 0.0 : read;
}

std::string percent(double fraction) { return figure(100.0 * fraction) + " %"; }

std::string digit(int value) { return std::string(1, static_cast<char>('0' + value)); }

std::string meanLineWords(const ExactShape& shape, const SectionProperties& properties) {
  const geometry::SectionDigits& digits = shape.digits;
  const std::string lineName =
      "Mean line " + digit(digits.first) + digit(digits.second) + digit(digits.reflexed);
  const std::string lift = "design lift coefficient " + figure(shape.designLift);
  const std::string camber = "maximum camber, " + percent(properties.maxCamber) +
                             " of the chord at " + percent(properties.maxCamberPosition);
  switch (shape.meanLineKind) {
    case MeanLineKind::kFourDigit:
      if (shape.maxCamber == 0.0) return "Mean line: the chord itself (a symmetric section).";
      if (shape.camberPosition == 0.0) {
        return "Mean line: one parabola falling from " + percent(shape.maxCamber) +
               " of the chord at the leading edge to the trailing edge.";
      }
      return "Mean line: two parabolas meeting at the " + camber + ".";
    case MeanLineKind::kFiveDigit:
      return lineName + ": a cubic to r = " + figure(shape.junction) +
             ", a straight line behind it; " + lift + ".";
    case MeanLineKind::kReflexed:
      return lineName + ", reflexed: two cubics meeting at r = " + figure(shape.junction) +
             ", k2/k1 = " + figure(shape.k2OverK1) + "; " + lift + ".";
    case MeanLineKind::kUniform:
      if (shape.designLift == 0.0) return "Mean line: the chord itself (a symmetric section).";
      return "Mean line a = 1, the uniform load; " + lift + ".";
  }
  return {};
}

std::string thicknessWords(const ExactShape& shape) {
  const std::string edge = shape.trailingEdge == geometry::TrailingEdge::kClosed
                               ? "closed trailing edge"
                               : "open trailing edge";
  std::string words = "Thickness " + percent(shape.thickness) + " of the chord, ";
  if (shape.thicknessKind == ThicknessKind::kFourDigit) {
    return words + "the four-digit thickness law, " + edge + ".";
  }
  const int index = shape.digits.radiusIndex;
  words += "the modified law, " + edge + ":\n    leading-edge radius index " + digit(index);
  if (index == kNormalRadiusIndex) words += " (the normal radius)";
  return words + ", maximum thickness at " + percent(shape.modified.position) + " of the chord.";
}

void appendRow(std::string& text, std::string_view label, const std::string& value) {
  constexpr std::size_t kLabelWidth = 26;
  text += "  ";
  text += label;
  text.append(label.size() < kLabelWidth ? kLabelWidth - label.size() : 1, ' ');
  text += value;
  text += '\n';
}

nlohmann::ordered_json descriptionObject(const ExactShape& shape) {
  SectionProperties properties;
  geometry::computeSectionProperties(shape, properties);
  nlohmann::ordered_json object;
  object["name"] = geometry::sectionName(shape);
  object["family"] = std::string(geometry::familyName(shape.digits.family));
  object["max_camber"] = rounded(properties.maxCamber);
  object["max_camber_position"] = rounded(properties.maxCamberPosition);
  object["max_thickness"] = rounded(properties.maxThickness);
  object["max_thickness_position"] = rounded(properties.maxThicknessPosition);
  object["leading_edge_radius"] = rounded(properties.leadingEdgeRadius);
  object["trailing_edge_thickness"] = rounded(properties.trailingEdgeThickness);
  object["area"] = rounded(properties.area);
  if (properties.designLiftCoefficient) {
    object["design_lift_coefficient"] = rounded(*properties.designLiftCoefficient);
  } else {
    object["design_lift_coefficient"] = nullptr;
  }
  object["zero_lift_angle_deg"] = rounded(properties.zeroLiftAngle);
  object["ideal_angle_deg"] = rounded(properties.idealAngle);
  object["ideal_lift_coefficient"] = rounded(properties.idealLiftCoefficient);
  object["quarter_chord_moment"] = rounded(properties.quarterChordMoment);
  return object;
}

}  // namespace

std::string describeText(const ExactShape& shape) {
  SectionProperties properties;
  geometry::computeSectionProperties(shape, properties);
  std::string text = geometry::sectionName(shape) + ", a " +
                     std::string(geometry::familyName(shape.digits.family)) + " section\n";
  text += "  " + meanLineWords(shape, properties) + "\n";
  text += "  " + thicknessWords(shape) + "\n";
  appendRow(text, "maximum camber",
            properties.maxCamber == 0.0
                ? "none"
                : percent(properties.maxCamber) + " at " + percent(properties.maxCamberPosition));
  appendRow(text, "maximum thickness",
            percent(properties.maxThickness) + " at " + percent(properties.maxThicknessPosition));
  appendRow(text, "leading-edge radius", percent(properties.leadingEdgeRadius));
  appendRow(text, "trailing-edge thickness", percent(properties.trailingEdgeThickness));
  appendRow(text, "area", figure(properties.area) + " chord squared");
  appendRow(text, "design lift coefficient",
            properties.designLiftCoefficient ? figure(*properties.designLiftCoefficient)
                                             : "none (four-digit mean line)");
  text += "  Thin-airfoil theory of the mean line:\n";
  appendRow(text, "  zero-lift angle", figure(properties.zeroLiftAngle) + " deg");
  appendRow(text, "  ideal angle", figure(properties.idealAngle) + " deg");
  appendRow(text, "  ideal lift coefficient", figure(properties.idealLiftCoefficient));
  appendRow(text, "  quarter-chord moment", figure(properties.quarterChordMoment));
  return text;
}

std::string describeJson(std::span<const ExactShape> shapes, bool asArray) {
  nlohmann::ordered_json json;
  if (!asArray) {
    json = descriptionObject(shapes.front());
  } else {
    json = nlohmann::ordered_json::array();
    for (const ExactShape& shape : shapes) json.push_back(descriptionObject(shape));
  }
  return json.dump(2) + "\n";
}

}  // namespace describe
