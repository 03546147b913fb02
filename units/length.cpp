#include "units/length.h"

#include <charconv>
#include <cmath>

namespace units {
namespace {

const UnitRow* rowOf(Unit unit) {
  for (const UnitRow& row : kUnitTable) {
    if (row.unit == unit) return &row;
  }
  return nullptr;
}

// A number without a sign and a suffix or none; zero only where allowed.
bool readMagnitude(std::string_view text, bool zeroAllowed, Length& length) {
  if (text.empty() || (!(text.front() >= '0' && text.front() <= '9') && text.front() != '.')) {
    return false;  // no sign, no blank, no "inf" or "nan"
  }
  double value = 0.0;
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::general);
  if (error != std::errc() || !std::isfinite(value) || !(value > 0.0 || zeroAllowed)) {
    return false;
  }
  const std::string_view suffix(end, static_cast<std::size_t>(last - end));
  if (suffix.empty()) {
    length = {value, Unit::kNone};
    return true;
  }
  for (const UnitRow& row : kUnitTable) {
    if (row.suffix == suffix) {
      length = {value, row.unit};
      return true;
    }
  }
  return false;
}

}  // namespace

bool parseLength(std::string_view text, Length& length) {
  return readMagnitude(text, false, length);
}

bool parseSignedLength(std::string_view text, Length& length) {
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  Length read;
  if (!readMagnitude(text, true, read)) return false;
  if (negative) read.value = -read.value;
  length = read;
  return true;
}

std::string suffixList() {
  std::string suffixes;
  for (std::size_t k = 0; k < kUnitTable.size(); ++k) {
    if (k > 0) suffixes.append(k + 1 == kUnitTable.size() ? " or " : ", ");
    suffixes.append(kUnitTable[k].suffix);
  }
  return suffixes;
}

std::string_view suffixOf(Unit unit) {
  const UnitRow* row = rowOf(unit);
  return row == nullptr ? std::string_view() : row->suffix;
}

double millimetresPer(Unit unit, Unit bare) {
  const UnitRow* row = rowOf(unit == Unit::kNone ? bare : unit);
  return row == nullptr ? 1.0 : row->millimetres;
}

double inMillimetres(const Length& length, Unit bare) {
  return length.value * millimetresPer(length.unit, bare);
}

Length withUnit(const Length& length, Unit bare) {
  return {length.value, length.unit == Unit::kNone ? bare : length.unit};
}

Unit drawingUnitOf(const Length& length) {
  return length.unit == Unit::kInch ? Unit::kInch : Unit::kMillimetre;
}

double convert(const Length& length, Unit to, Unit bare) {
  return inMillimetres(length, bare) / millimetresPer(to);
}

std::string formatLength(const Length& length) {
  char digits[32];
  const auto result = std::to_chars(digits, digits + sizeof digits, length.value);
  std::string text(digits, result.ptr);
  const std::string_view suffix = suffixOf(length.unit);
  if (!suffix.empty()) text.append(" ").append(suffix);
  return text;
}

}  // namespace units
