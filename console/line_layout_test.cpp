#include "console/line_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "console/record_output.h"
#include "console/testing/in_memory_console.h"

namespace console {
namespace {

// What one layout line shows on a fresh screen.
std::string shown(LineLayout layout, std::span<const LayoutValue> values) {
  std::unique_ptr<InMemoryConsole> console = std::make_unique<InMemoryConsole>();
  bindInMemory(*console, "");
  writeLayoutLine(console->channel, layout, values);
  return console->screen.str();
}

TEST(LineLayout, WritesTextFieldsRightAlignedOrCut) {
  constexpr std::array kLayout{skip(1), textField(15)};
  const std::array cut{textValue("ABCDEFGHIJKLMNOPQR")};  // 18 characters
  EXPECT_EQ(shown(kLayout, cut), "ABCDEFGHIJKLMNO");

  constexpr std::array kWide{skip(1), textField(35)};
  const std::array padded{textValue("ABCDEFGHIJKLM")};  // 13 characters: 22 blanks before
  EXPECT_EQ(shown(kWide, padded), std::string(22, ' ') + "ABCDEFGHIJKLM");

  constexpr std::array kExact{skip(1), textField(3), literal("|")};
  const std::array exact{textValue("abc")};
  EXPECT_EQ(shown(kExact, exact), "abc|");
}

TEST(LineLayout, TurnsSkipsIntoBlanksOnlyBeforeWhatFollows) {
  // Column 1 is the control column: skip 3 shows two blanks.
  constexpr std::array kLeading{skip(3), literal("X")};
  EXPECT_EQ(shown(kLeading, {}), "  X");
  constexpr std::array kTrailing{skip(1), literal("AB"), skip(5)};
  EXPECT_EQ(shown(kTrailing, {}), "AB");
  constexpr std::array kAdded{skip(1), literal("A"), skip(2), skip(3), literal("B")};
  EXPECT_EQ(shown(kAdded, {}), "A     B");
  constexpr std::array kOnlySkip{skip(10)};
  EXPECT_EQ(shown(kOnlySkip, {}), "");
}

TEST(LineLayout, WritesNumberFields) {
  constexpr std::array kLayout{skip(1),      intField(5),      literal("|"), intField(3),
                               literal("|"), fixedField(6, 3), literal("|"), fixedField(4, 0)};
  const std::array values{integerValue(42), integerValue(12345), realValue(0.5f),
                          realValue(100.0f)};
  EXPECT_EQ(shown(kLayout, values), "   42|***|  .500|100.");
}

TEST(LineLayout, RepeatsGroups) {
  // A coordinate table row: station 5, upper 4.134 and lower -3.008 show as in the recorded
  // 2412 session (tests/sessions).
  constexpr std::array kRow{skip(56), fixedField(5, 2), group(2),
                            skip(1),  fixedField(7, 3), groupEnd()};
  const std::array row{realValue(5.0f), realValue(4.134f), realValue(-3.008f)};
  EXPECT_EQ(shown(kRow, row), std::string(55, ' ') + " 5.00   4.134  -3.008");

  constexpr std::array kNested{skip(1),     group(2),   literal("<"), group(2),
                               intField(2), groupEnd(), literal(">"), groupEnd()};
  const std::array four{integerValue(1), integerValue(2), integerValue(3), integerValue(4)};
  EXPECT_EQ(shown(kNested, four), "< 1 2>< 3 4>");

  constexpr std::array kUnclosed{skip(1), group(3), literal("ab")};
  EXPECT_EQ(shown(kUnclosed, {}), "ababab");
  constexpr std::array kStrayEnd{skip(1), literal("a"), groupEnd(), literal("b")};
  EXPECT_EQ(shown(kStrayEnd, {}), "ab");
  constexpr std::array kNone{skip(1), group(0), literal("x"), groupEnd(), literal("y")};
  EXPECT_EQ(shown(kNone, {}), "y");
}

TEST(LineLayout, CutsTheRecordAtColumn132) {
  constexpr std::array kLate{skip(130), literal("ABCDE")};  // columns 131 and 132 fit
  EXPECT_EQ(shown(kLate, {}), std::string(129, ' ') + "AB");
  constexpr std::array kFarSkip{skip(1000), literal("X")};
  EXPECT_EQ(shown(kFarSkip, {}), std::string(131, ' '));
  constexpr std::array kWideField{skip(1), intField(200)};
  const std::array one{integerValue(7)};
  EXPECT_EQ(shown(kWideField, one), std::string(131, ' '));
  // A huge repeat count ends once the record is full.
  constexpr std::array kMany{skip(1), group(2147483647), literal("x"), groupEnd()};
  EXPECT_EQ(shown(kMany, {}), std::string(131, 'x'));
}

TEST(LineLayout, MarksMissingOrMismatchedValuesWithAsterisks) {
  constexpr std::array kLayout{skip(1),          intField(3),  literal("|"),
                               fixedField(4, 1), literal("|"), textField(2)};
  const std::array wrongKinds{realValue(1.0f), integerValue(1)};
  EXPECT_EQ(shown(kLayout, wrongKinds), "***|****|**");
}

}  // namespace
}  // namespace console
