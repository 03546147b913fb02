// Fuzzes the output records. From the bytes it takes a real, a width and a number of decimals
// for a fixed-point field, an integer and a width for an integer field, and a whole layout
// (skips, literals, fields and nested groups) with its values. Every field must be exactly as
// wide as asked and either all asterisks or a number that reads back within half a unit of
// its last place; a record never has more than 132 columns, shows exactly what it holds, and
// holds what the layout's rules build from its items, worked out here on a plain string.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "console/console_channel.h"
#include "console/fixed_point.h"
#include "console/line_layout.h"
#include "console/record_output.h"
#include "console/testing/in_memory_console.h"
#include "fuzz/harness_check.h"

namespace {

constexpr int kRecordLength = console::kRecordLength;
constexpr int kMaxDecimals = 100;
constexpr std::size_t kGuard = 16;  // bytes either side of a field that nothing may touch
constexpr char kGuardByte = '\x5a';
constexpr std::size_t kMaxItems = 48;
constexpr std::size_t kMaxValues = 24;
constexpr std::size_t kMaxText = 40;
// The program's layouts have at most one group. Groups nested without their ends cost time
// that grows with the depth as a power (every level repeats the pass that shows nothing
// changes), so a layout here has at most a few.
constexpr int kMaxGroups = 4;

// Large: it holds the adapter's framebuffer.
console::InMemoryConsole memoryConsole;

// --- Fields -------------------------------------------------------------------------------

// The number of decimal digits of the integer part of |value|, 0 below 1.
int integerDigits(float value) {
  const double whole = std::trunc(std::fabs(static_cast<double>(value)));
  if (whole < 1.0) return 0;
  std::array<char, 64> text{};
  return std::snprintf(text.data(), text.size(), "%.0f", whole);
}

// The decimal exponent of the leading digit of a finite non-zero |value|, from its exact
// expansion (the C library prints a float's exact digits).
int leadingPower(float value) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.30e", std::fabs(static_cast<double>(value)));
  const char* e = std::strchr(text.data(), 'e');
  return std::atoi(e + 1);
}

bool allAsterisks(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == '*'; });
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// What a fixed(w.d) field of value must look like: all asterisks exactly when the number does
// not fit, else blanks, an optional minus, the integer digits (none before the point for a
// magnitude below 1, "0." for a zero with no decimals), the point and d decimals, reading back
// within half a unit of the last digit kept (the d-th decimal, or the 7th significant digit).
void requireFixedField(std::string_view text, float value, int decimals) {
  const int width = static_cast<int>(text.size());
  if (!std::isfinite(value)) {
    fuzz::require(allAsterisks(text), "infinity and NaN show as asterisks");
    return;
  }
  const double magnitude = std::fabs(static_cast<double>(value));
  const double signThreshold = std::pow(10.0, -(decimals + 1));
  // Rounding can add one integer digit (9.96 shows as 10.0), never take one away.
  const int digits = std::max(integerDigits(value), decimals == 0 ? 1 : 0);
  const bool surelySigned = std::signbit(value) && magnitude > signThreshold * (1.0 + 1e-6);
  const bool surelyUnsigned = !std::signbit(value) || magnitude < signThreshold * (1.0 - 1e-6);
  const int shortest = (surelySigned ? 1 : 0) + digits + 1 + decimals;
  const int longest = (surelyUnsigned ? 0 : 1) + digits + 1 + 1 + decimals;
  if (allAsterisks(text) && width > 0) {
    fuzz::require(longest > width, "a fixed field shows asterisks only when the number is wide");
    return;
  }
  fuzz::require(shortest <= width, "a number wider than its fixed field shows as asterisks");

  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  const bool minus = at < text.size() && text[at] == '-';
  if (minus) ++at;
  if (surelySigned) fuzz::require(minus, "a negative value keeps its minus sign");
  if (surelyUnsigned) fuzz::require(!minus, "no minus sign without a visible negative value");
  const std::size_t wholeStart = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  const std::string_view whole = text.substr(wholeStart, at - wholeStart);
  fuzz::require(at < text.size() && text[at] == '.', "a fixed field holds a decimal point");
  ++at;
  const std::string_view fraction = text.substr(at);
  fuzz::require(static_cast<int>(fraction.size()) == decimals &&
                    std::all_of(fraction.begin(), fraction.end(), isDigit),
                "exactly d decimals follow the point");
  if (decimals == 0) {
    fuzz::require(!whole.empty(), "a field with no decimals shows a digit");
  }
  if (!whole.empty() && whole[0] == '0') {
    fuzz::require(whole == "0" && decimals == 0, "no leading zero but the one of \"0.\"");
  }

  const std::string number(text.substr(wholeStart - (minus ? 1 : 0)));
  const double readBack = std::strtod(number.c_str(), nullptr);
  double unit = std::pow(10.0, -decimals);
  if (magnitude > 0.0) unit = std::max(unit, std::pow(10.0, leadingPower(value) - 6));
  const double error = std::fabs(readBack - static_cast<double>(value));
  fuzz::require(error <= 0.5 * unit * (1.0 + 1e-9) + magnitude * 1e-15,
                "a fixed field reads back within half a unit of its last digit");
}

// An int(w) field: asterisks exactly when the value's text is wider than w, else the value
// right-aligned.
void requireIntegerField(std::string_view text, std::int32_t value) {
  std::array<char, 16> expected{};
  const int length = std::snprintf(expected.data(), expected.size(), "%d", value);
  if (length > static_cast<int>(text.size())) {
    fuzz::require(allAsterisks(text), "an integer too wide for its field shows as asterisks");
    return;
  }
  const std::size_t blanks = text.size() - static_cast<std::size_t>(length);
  fuzz::require(text.substr(0, blanks).find_first_not_of(' ') == std::string_view::npos,
                "an integer field is right-aligned");
  fuzz::require(text.substr(blanks) == std::string_view(expected.data(), length),
                "an integer field shows the value");
}

// A field in the middle of a larger buffer, so that a write beyond it is seen.
struct GuardedField {
  std::array<char, kGuard + kRecordLength + kGuard> bytes{};
  std::span<char> field;
};

void prepare(GuardedField& guarded, int width) {
  guarded.bytes.fill(kGuardByte);
  guarded.field = std::span<char>(guarded.bytes.data() + kGuard, static_cast<std::size_t>(width));
}

void requireGuardsIntact(const GuardedField& guarded) {
  const std::size_t end = kGuard + guarded.field.size();
  for (std::size_t index = 0; index < guarded.bytes.size(); ++index) {
    if (index >= kGuard && index < end) continue;
    fuzz::require(guarded.bytes[index] == kGuardByte, "a field is written inside its width");
  }
}

void fuzzFields(FuzzedDataProvider& provider) {
  GuardedField guarded;
  const float real = std::bit_cast<float>(provider.ConsumeIntegral<std::uint32_t>());
  const int width = provider.ConsumeIntegralInRange(1, kRecordLength);
  const int decimals = provider.ConsumeIntegralInRange(0, kMaxDecimals);
  prepare(guarded, width);
  console::renderFixed(real, decimals, guarded.field);
  requireGuardsIntact(guarded);
  requireFixedField(std::string_view(guarded.field.data(), guarded.field.size()), real, decimals);

  const auto integer = provider.ConsumeIntegral<std::int32_t>();
  const int integerWidth = provider.ConsumeIntegralInRange(1, kRecordLength);
  prepare(guarded, integerWidth);
  console::renderInteger(integer, guarded.field);
  requireGuardsIntact(guarded);
  requireIntegerField(std::string_view(guarded.field.data(), guarded.field.size()), integer);
}

// --- Layouts ------------------------------------------------------------------------------

// The record as the layout rules build it, on a plain string cut at the record's length.
struct ModelRecord {
  std::string text;
  int pendingSkip = 0;
  std::size_t nextValue = 0;
};

// Where a number field landed in the model, to look at it in the real record afterwards.
struct PlacedField {
  int column = 0;  // index into the record
  int width = 0;
  console::LayoutValue value;
  int decimals = 0;
  bool isInteger = false;
};

struct LayoutModel {
  std::span<const console::LayoutItem> items;
  std::span<const console::LayoutValue> values;
  ModelRecord record;
  std::array<PlacedField, kMaxItems * 4> placed{};
  std::size_t placedCount = 0;
};

// Anything that writes first turns the pending skip into blanks; nothing goes past the end.
void modelPut(ModelRecord& record, std::string_view text) {
  record.text.append(static_cast<std::size_t>(record.pendingSkip), ' ');
  record.pendingSkip = 0;
  record.text.append(text);
  if (record.text.size() > static_cast<std::size_t>(kRecordLength)) {
    record.text.resize(static_cast<std::size_t>(kRecordLength));
  }
}

// The value for a field, used up whether or not it is of the field's kind.
const console::LayoutValue* modelTake(LayoutModel& model, console::LayoutValue::Kind kind) {
  if (model.record.nextValue >= model.values.size()) return nullptr;
  const console::LayoutValue& value = model.values[model.record.nextValue++];
  return value.kind == kind ? &value : nullptr;
}

void modelField(LayoutModel& model, const console::LayoutItem& item) {
  using Kind = console::LayoutValue::Kind;
  const Kind kind = item.kind == console::ItemKind::kTextField  ? Kind::kText
                    : item.kind == console::ItemKind::kIntField ? Kind::kInteger
                                                                : Kind::kReal;
  const console::LayoutValue* value = modelTake(model, kind);
  const std::size_t width = static_cast<std::size_t>(item.width);
  if (value == nullptr) {
    modelPut(model.record, std::string(width, '*'));
    return;
  }
  if (kind == Kind::kText) {
    const std::string_view text = value->text;
    if (text.size() >= width) {
      modelPut(model.record, text.substr(0, width));
    } else {
      modelPut(model.record, std::string(width - text.size(), ' ') + std::string(text));
    }
    return;
  }
  std::string rendered(width, '?');
  if (width > 0 && kind == Kind::kInteger) console::renderInteger(value->integer, rendered);
  if (width > 0 && kind == Kind::kReal) {
    console::renderFixed(value->real, item.decimals, rendered);
  }
  // The field's first column, once the pending skip has become blanks.
  const int column = static_cast<int>(model.record.text.size()) + model.record.pendingSkip;
  modelPut(model.record, rendered);
  if (width > 0 && column + item.width <= kRecordLength &&
      model.placedCount < model.placed.size()) {
    model.placed[model.placedCount++] =
        PlacedField{column, item.width, *value, item.decimals, kind == Kind::kInteger};
  }
}

std::size_t modelGroupEnd(std::span<const console::LayoutItem> items, std::size_t open) {
  int depth = 0;
  for (std::size_t index = open + 1; index < items.size(); ++index) {
    if (items[index].kind == console::ItemKind::kGroup) ++depth;
    if (items[index].kind != console::ItemKind::kGroupEnd) continue;
    if (depth == 0) return index;
    --depth;
  }
  return items.size();
}

void modelItems(LayoutModel& model, std::size_t begin, std::size_t end) {
  for (std::size_t index = begin; index < end; ++index) {
    const console::LayoutItem& item = model.items[index];
    switch (item.kind) {
      case console::ItemKind::kSkip:
        model.record.pendingSkip = std::min(model.record.pendingSkip + item.count, kRecordLength);
        break;
      case console::ItemKind::kLiteral:
        modelPut(model.record, item.text);
        break;
      case console::ItemKind::kTextField:
      case console::ItemKind::kIntField:
      case console::ItemKind::kFixedField:
        modelField(model, item);
        break;
      case console::ItemKind::kGroup: {
        const std::size_t close = modelGroupEnd(model.items, index);
        // A repetition that leaves the record as it found it would do so every time after.
        for (int repeat = 0; repeat < item.count; ++repeat) {
          const ModelRecord before = model.record;
          modelItems(model, index + 1, close);
          if (model.record.text == before.text && model.record.pendingSkip == before.pendingSkip &&
              model.record.nextValue == before.nextValue) {
            break;
          }
        }
        index = close;
        break;
      }
      case console::ItemKind::kGroupEnd:
        break;
    }
  }
}

// Widths and counts mostly inside what a layout of the program uses, sometimes outside, so
// that the clamps are reached too; the model is compared only inside.
int consumeWidth(FuzzedDataProvider& provider) {
  return provider.ConsumeBool() ? provider.ConsumeIntegralInRange(0, kRecordLength)
                                : provider.ConsumeIntegralInRange(-3, 2 * kRecordLength);
}

struct FuzzedLayout {
  std::array<console::LayoutItem, kMaxItems> items{};
  std::size_t itemCount = 0;
  std::array<console::LayoutValue, kMaxValues> values{};
  std::size_t valueCount = 0;
  std::array<std::string, kMaxItems + kMaxValues> texts;  // what the views point into
  std::size_t textCount = 0;
  bool insideModel = true;  // every width, decimals and count as a layout of the program has
};

std::string_view consumeText(FuzzedDataProvider& provider, FuzzedLayout& layout) {
  std::string& text = layout.texts[layout.textCount++];
  text = provider.ConsumeRandomLengthString(kMaxText);
  return text;
}

void consumeLayout(FuzzedDataProvider& provider, FuzzedLayout& layout) {
  layout.itemCount = provider.ConsumeIntegralInRange<std::size_t>(0, kMaxItems);
  int groups = 0;
  for (std::size_t index = 0; index < layout.itemCount; ++index) {
    console::LayoutItem& item = layout.items[index];
    switch (provider.ConsumeIntegralInRange(0, 6)) {
      case 0:
        item = console::skip(consumeWidth(provider));
        layout.insideModel = layout.insideModel && item.count >= 0;
        break;
      case 1:
        item = console::literal(consumeText(provider, layout));
        break;
      case 2:
        item = console::textField(consumeWidth(provider));
        layout.insideModel = layout.insideModel && item.width >= 0;
        break;
      case 3:
        item = console::intField(consumeWidth(provider));
        break;
      case 4: {
        const int width = consumeWidth(provider);
        item = console::fixedField(width, provider.ConsumeIntegralInRange(-2, kMaxDecimals + 8));
        layout.insideModel =
            layout.insideModel && item.decimals >= 0 && item.decimals <= kMaxDecimals;
        break;
      }
      case 5:
        item = console::group(provider.ConsumeBool() ? provider.ConsumeIntegralInRange(-1, 6)
                                                     : provider.ConsumeIntegral<int>());
        if (++groups > kMaxGroups) item = console::groupEnd();
        break;
      default:
        item = console::groupEnd();
        break;
    }
    if (item.kind == console::ItemKind::kIntField || item.kind == console::ItemKind::kFixedField) {
      layout.insideModel = layout.insideModel && item.width >= 0 && item.width <= kRecordLength;
    }
  }
  layout.valueCount = provider.ConsumeIntegralInRange<std::size_t>(0, kMaxValues);
  for (std::size_t index = 0; index < layout.valueCount; ++index) {
    console::LayoutValue& value = layout.values[index];
    switch (provider.ConsumeIntegralInRange(0, 2)) {
      case 0:
        value = console::textValue(consumeText(provider, layout));
        break;
      case 1:
        value = console::integerValue(provider.ConsumeIntegral<std::int32_t>());
        break;
      default:
        value = console::realValue(std::bit_cast<float>(provider.ConsumeIntegral<std::uint32_t>()));
        break;
    }
  }
}

void fuzzLayout(FuzzedDataProvider& provider) {
  static FuzzedLayout layout;
  layout.itemCount = 0;
  layout.valueCount = 0;
  layout.textCount = 0;
  layout.insideModel = true;
  consumeLayout(provider, layout);
  const std::span<const console::LayoutItem> items(layout.items.data(), layout.itemCount);
  const std::span<const console::LayoutValue> values(layout.values.data(), layout.valueCount);

  memoryConsole.screen.str("");
  memoryConsole.errors.str("");
  console::bindInMemory(memoryConsole, "");
  console::ConsoleChannel& channel = memoryConsole.channel;
  console::writeLayoutLine(channel, items, values);

  fuzz::require(channel.recordLength >= 0 && channel.recordLength <= kRecordLength,
                "a record never has more than 132 columns");
  const std::string_view record(channel.record.data(),
                                static_cast<std::size_t>(channel.recordLength));
  const std::string_view shown = record.size() > 1 ? record.substr(1) : std::string_view{};
  fuzz::require(memoryConsole.screen.str() == shown,
                "the screen shows the record from column 2, with no line end");
  fuzz::require(channel.lineOpen, "a shown record leaves its line open");
  if (!layout.insideModel) return;

  static LayoutModel model;
  model.items = items;
  model.values = values;
  model.record = ModelRecord{};
  model.placedCount = 0;
  modelItems(model, 0, items.size());
  fuzz::require(record == model.record.text, "the record holds what the layout's rules build");
  for (std::size_t index = 0; index < model.placedCount; ++index) {
    const PlacedField& field = model.placed[index];
    const std::string_view text = record.substr(static_cast<std::size_t>(field.column),
                                                static_cast<std::size_t>(field.width));
    if (field.isInteger) {
      requireIntegerField(text, field.value.integer);
    } else {
      requireFixedField(text, field.value.real, field.decimals);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  fuzzFields(provider);
  fuzzLayout(provider);
  return 0;
}
