#include "wing/section_designation.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "geometry/designation.h"

namespace wing {
namespace {

constexpr std::string_view kPrefix = "naca";
constexpr std::size_t kFourDigits = 4;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

DesignationRead readDesignation(std::string_view text, geometry::ExactShape& shape,
                                std::string& name, std::string& message) {
  std::string_view digits = text;
  if (digits.size() >= kPrefix.size() &&
      std::equal(kPrefix.begin(), kPrefix.end(), digits.begin(),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
    digits.remove_prefix(kPrefix.size());
    if (digits.starts_with(' ')) digits.remove_prefix(1);
  }
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), isDigit)) {
    return DesignationRead::kNotADesignation;
  }
  if (digits.size() != kFourDigits) {
    message = std::string(text) + " is not a four-digit designation";
    return DesignationRead::kRefused;
  }
  std::int32_t designation = 0;
  for (const char c : digits) designation = 10 * designation + (c - '0');
  if (!geometry::decodeExactShape(designation, geometry::TrailingEdge::kOpen, shape)) {
    message = geometry::sectionName(designation) + " has no thickness";
    return DesignationRead::kRefused;
  }
  name = geometry::sectionName(designation);
  return DesignationRead::kDecoded;
}

bool hasFourDigitParameters(const geometry::ExactShape&) { return true; }

}  // namespace wing
