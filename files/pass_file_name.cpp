#include "files/pass_file_name.h"

#include <array>
#include <charconv>

namespace files {

std::string passFileName(int pass, std::string_view extension) {
  std::array<char, 16> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), pass).ptr;
  const auto length = static_cast<std::size_t>(end - digits.data());
  std::string name = "pass-";
  if (length < 3) name.append(3 - length, '0');
  return name.append(digits.data(), length).append(extension);
}

}  // namespace files
