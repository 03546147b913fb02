#include "wing/section_designation.h"

#include <algorithm>
#include <cctype>

#include "geometry/section_designation.h"

namespace wing {
namespace {

constexpr std::string_view kPrefix = "naca";

bool isDesignationChar(char c) { return (c >= '0' && c <= '9') || c == '-'; }

}  // namespace

DesignationRead readDesignation(std::string_view text, geometry::ExactShape& shape,
                                std::string& name, std::string& message) {
  std::string_view body = text;
  if (body.size() >= kPrefix.size() &&
      std::equal(kPrefix.begin(), kPrefix.end(), body.begin(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
    body.remove_prefix(kPrefix.size());
    while (body.starts_with(' ')) body.remove_prefix(1);
  }
  if (body.empty() || !std::all_of(body.begin(), body.end(), isDesignationChar)) {
    return DesignationRead::kNotADesignation;
  }
  if (!geometry::parseSection(text, geometry::TrailingEdge::kOpen, shape, message)) {
    return DesignationRead::kRefused;
  }
  name = geometry::sectionName(shape);
  return DesignationRead::kDecoded;
}

bool hasFourDigitParameters(const geometry::ExactShape& shape) {
  return shape.digits.family == geometry::SectionFamily::kFourDigit;
}

}  // namespace wing
