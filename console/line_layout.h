// LineLayout: the fixed description of one output line built from skips, literals, fields
// and repeated groups, and the values written through it. Layouts are constexpr data.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace console {

enum class ItemKind {
  kSkip,        // count: columns to move right
  kLiteral,     // text: written unchanged
  kTextField,   // width
  kIntField,    // width
  kFixedField,  // width, decimals
  kGroup,       // count: repeat the items up to the matching kGroupEnd
  kGroupEnd,
};

struct LayoutItem {
  ItemKind kind = ItemKind::kSkip;
  int count = 0;  // skip columns or group repeats
  int width = 0;
  int decimals = 0;
  std::string_view text;
};

constexpr LayoutItem skip(int columns) { return {ItemKind::kSkip, columns, 0, 0, {}}; }
constexpr LayoutItem literal(std::string_view text) { return {ItemKind::kLiteral, 0, 0, 0, text}; }
constexpr LayoutItem textField(int width) { return {ItemKind::kTextField, 0, width, 0, {}}; }
constexpr LayoutItem intField(int width) { return {ItemKind::kIntField, 0, width, 0, {}}; }
constexpr LayoutItem fixedField(int width, int decimals) {
  return {ItemKind::kFixedField, 0, width, decimals, {}};
}
constexpr LayoutItem group(int repeats) { return {ItemKind::kGroup, repeats, 0, 0, {}}; }
constexpr LayoutItem groupEnd() { return {ItemKind::kGroupEnd, 0, 0, 0, {}}; }

using LineLayout = std::span<const LayoutItem>;

// One value for one field, in the order the fields come.
struct LayoutValue {
  enum class Kind { kText, kInteger, kReal } kind = Kind::kReal;
  std::string_view text;
  std::int32_t integer = 0;
  float real = 0.0f;
};

constexpr LayoutValue textValue(std::string_view text) {
  return {LayoutValue::Kind::kText, text, 0, 0.0f};
}
constexpr LayoutValue integerValue(std::int32_t value) {
  return {LayoutValue::Kind::kInteger, {}, value, 0.0f};
}
constexpr LayoutValue realValue(float value) { return {LayoutValue::Kind::kReal, {}, 0, value}; }

struct ConsoleChannel;

// Builds the channel's output record from the layout, from column 1 with no pending skip; a
// skip left pending at the end is dropped. The record is not shown. A group without its
// kGroupEnd runs to the end of the layout; a field whose value is missing or of another kind
// is filled with asterisks.
void buildLayoutRecord(ConsoleChannel& channel, LineLayout layout,
                       std::span<const LayoutValue> values);

}  // namespace console
