#include "coordinates/coordinate_text.h"

#include <array>
#include <charconv>
#include <cmath>

namespace coordinates {
namespace {

constexpr double kMillionths = 1e6;
// Below 2^52 millionths every half millionth is a double.
constexpr double kFastLimit = 4503599627370496.0;
// A line's longest text on the fast path: a sign, seven digits, the point and six decimals,
// twice, with a separator, a label and the line end.
constexpr std::size_t kLineRoom = 48;

void appendPoint(const geometry::ExactPoint& point, char separator, std::string& text) {
  appendCoordinate(point.x, text);
  text.push_back(separator);
  appendCoordinate(point.y, text);
  text.push_back('\n');
}

void appendCount(std::size_t count, std::string& text) {
  std::array<char, 24> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), count).ptr;
  text.append(digits.data(), end);
  text.push_back('.');
}

}  // namespace

std::string sectionName(std::int32_t designation) {
  std::string name = "NACA 0000";
  for (std::size_t i = name.size(); designation > 0 && i > 5; --i) {
    name[i - 1] = static_cast<char>('0' + designation % 10);
    designation /= 10;
  }
  return name;
}

void appendCoordinate(double value, std::string& text) {
  std::array<char, 32> buffer{};
  char* const begin = buffer.data();
  const double scaled = value * kMillionths;
  const double nearest = std::nearbyint(scaled);
  if (std::fabs(scaled) < kFastLimit && std::fabs(scaled - nearest) < 0.5) {
    // Rounding is monotonic and the half millionths either side are doubles, so a rounded
    // product strictly between them comes from an exact product between them: the nearest
    // whole number of millionths is the one std::to_chars prints. Only a product that rounded
    // onto a half millionth needs the exact conversion below.
    const auto millionths = static_cast<std::int64_t>(nearest);
    char* out = begin;
    if (millionths < 0) *out++ = '-';
    const std::uint64_t magnitude = millionths < 0 ? -static_cast<std::uint64_t>(millionths)
                                                   : static_cast<std::uint64_t>(millionths);
    out = std::to_chars(out, begin + buffer.size(), magnitude / 1000000).ptr;
    *out++ = '.';
    std::uint64_t fraction = magnitude % 1000000;
    for (int k = 5; k >= 0; --k) {
      out[k] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    text.append(begin, out + 6);
    return;
  }
  // On a half millionth, or very large: the library's own correctly rounded conversion.
  std::array<char, 400> wide{};
  const auto end =
      std::to_chars(wide.data(), wide.data() + wide.size(), value, std::chars_format::fixed, 6).ptr;
  std::string_view written(wide.data(), static_cast<std::size_t>(end - wide.data()));
  if (written.starts_with('-') && written.find_first_not_of("-0.") == std::string_view::npos) {
    written.remove_prefix(1);
  }
  text.append(written);
}

void buildCoordinateText(const geometry::ExactSection& section, std::string_view name,
                         Layout layout, std::string& text) {
  const std::size_t points = section.upper.size();
  text.clear();
  text.reserve(name.size() + 32 + 2 * points * kLineRoom);
  switch (layout) {
    case Layout::kSelig:
      text.append(name).push_back('\n');
      for (std::size_t i = points; i-- > 0;) appendPoint(section.upper[i], ' ', text);
      for (std::size_t i = 1; i < points; ++i) appendPoint(section.lower[i], ' ', text);
      break;
    case Layout::kLednicer:
      text.append(name).push_back('\n');
      appendCount(points, text);
      text.push_back(' ');
      appendCount(points, text);
      text.append("\n\n");
      for (const geometry::ExactPoint& point : section.upper) appendPoint(point, ' ', text);
      text.push_back('\n');
      for (const geometry::ExactPoint& point : section.lower) appendPoint(point, ' ', text);
      break;
    case Layout::kCsv:
      text.append("surface,x,y\n");
      for (const geometry::ExactPoint& point : section.upper) {
        text.append("upper,");
        appendPoint(point, ',', text);
      }
      for (const geometry::ExactPoint& point : section.lower) {
        text.append("lower,");
        appendPoint(point, ',', text);
      }
      break;
  }
}

}  // namespace coordinates
