#include "display/decimal.h"

#include <array>
#include <charconv>

namespace display {

void appendDecimal(int value, std::string& out) {
  std::array<char, 16> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

}  // namespace display
