#include "driver/argument_values.h"

#include <charconv>
#include <cmath>

namespace driver {

bool refuseValue(std::string& why, std::string_view option, std::string_view value,
                 std::string_view what) {
  why.assign(option).append(" ").append(value).append(": ").append(what);
  return false;
}

bool readWhole(std::string_view text, int lowest, int highest, int& value) {
  if (text.empty() || text.front() == '-') return false;
  int read = 0;
  if (!readInteger(text, read) || read < lowest || read > highest) return false;
  value = read;
  return true;
}

bool readInteger(std::string_view text, int& value) {
  int read = 0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, read);
  if (text.empty() || error != std::errc() || end != last) return false;
  value = read;
  return true;
}

bool readReal(std::string_view text, double& value) {
  // from_chars takes no '+': one is allowed before the digits, as a person writes it, but no
  // second sign after it.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return false;
  }
  if (text.empty() || text.front() == '+' || text.front() == ' ') return false;
  double read = 0.0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, read, std::chars_format::general);
  if (error != std::errc() || end != last || !std::isfinite(read)) return false;
  value = read;
  return true;
}

bool readPaperValue(std::string_view value, std::optional<templates::Paper>& paper,
                    std::string& why) {
  templates::Paper named = templates::Paper::kA4;
  if (!templates::findPaper(value, named)) {
    return refuseValue(why, "--paper", value, "not a paper (" + std::string(kPaperNames) + ")");
  }
  paper = named;
  return true;
}

}  // namespace driver
