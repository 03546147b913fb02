#include "console/line_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "console/console_channel.h"
#include "console/fixed_point.h"
#include "console/record_output.h"

namespace console {

namespace {

// Where the walk over a layout stands: the channel being filled and the next value to use.
struct LayoutWalk {
  ConsoleChannel& channel;
  std::span<const LayoutValue> values;
  std::size_t nextValue = 0;
};

// The next value when it is of the kind the field needs, else nullptr; the value is used up
// either way.
const LayoutValue* takeValue(LayoutWalk& walk, LayoutValue::Kind kind) {
  if (walk.nextValue >= walk.values.size()) return nullptr;
  const LayoutValue& value = walk.values[walk.nextValue];
  ++walk.nextValue;
  return value.kind == kind ? &value : nullptr;
}

void putAsterisks(ConsoleChannel& channel, int width) {
  std::array<char, kRecordLength> stars{};
  stars.fill('*');
  putText(channel, std::string_view(stars.data(), std::clamp(width, 0, kRecordLength)));
}

void putTextField(LayoutWalk& walk, int width) {
  const LayoutValue* value = takeValue(walk, LayoutValue::Kind::kText);
  if (value == nullptr) {
    putAsterisks(walk.channel, width);
    return;
  }
  const std::size_t columns = static_cast<std::size_t>(std::max(width, 0));
  putText(walk.channel, {});
  if (value->text.size() >= columns) {
    putText(walk.channel, value->text.substr(0, columns));
  } else {
    putBlanks(walk.channel, static_cast<int>(columns - value->text.size()));
    putText(walk.channel, value->text);
  }
}

// Integer and fixed-point fields are rendered into at most a whole record; a wider field
// starts with the blanks that right-alignment puts before it.
void putNumberField(LayoutWalk& walk, const LayoutItem& item) {
  const bool isInteger = item.kind == ItemKind::kIntField;
  const LayoutValue* value =
      takeValue(walk, isInteger ? LayoutValue::Kind::kInteger : LayoutValue::Kind::kReal);
  if (value == nullptr) {
    putAsterisks(walk.channel, item.width);
    return;
  }
  putText(walk.channel, {});
  if (item.width <= 0) return;
  const int rendered = std::min(item.width, kRecordLength);
  putBlanks(walk.channel, item.width - rendered);
  std::array<char, kRecordLength> field{};
  const std::span<char> target(field.data(), static_cast<std::size_t>(rendered));
  if (isInteger) {
    renderInteger(value->integer, target);
  } else {
    renderFixed(value->real, std::clamp(item.decimals, 0, 100), target);
  }
  putText(walk.channel, std::string_view(field.data(), target.size()));
}

// The index of the kGroupEnd that closes the group opened at index open, or the layout's size.
std::size_t groupClose(LineLayout layout, std::size_t open) {
  int depth = 0;
  for (std::size_t index = open + 1; index < layout.size(); ++index) {
    if (layout[index].kind == ItemKind::kGroup) ++depth;
    if (layout[index].kind == ItemKind::kGroupEnd) {
      if (depth == 0) return index;
      --depth;
    }
  }
  return layout.size();
}

void walkItems(LayoutWalk& walk, LineLayout layout, std::size_t begin, std::size_t end) {
  for (std::size_t index = begin; index < end; ++index) {
    const LayoutItem& item = layout[index];
    switch (item.kind) {
      case ItemKind::kSkip:
        addSkip(walk.channel, item.count);
        break;
      case ItemKind::kLiteral:
        putText(walk.channel, item.text);
        break;
      case ItemKind::kTextField:
        putTextField(walk, item.width);
        break;
      case ItemKind::kIntField:
      case ItemKind::kFixedField:
        putNumberField(walk, item);
        break;
      case ItemKind::kGroup: {
        const std::size_t close = groupClose(layout, index);
        for (int repeat = 0; repeat < item.count; ++repeat) {
          const int length = walk.channel.recordLength;
          const int skip = walk.channel.pendingSkip;
          const std::size_t value = walk.nextValue;
          walkItems(walk, layout, index + 1, close);
          // A pass that changed nothing changes nothing when repeated: the record is full,
          // the skip has reached the end and no value was used.
          if (walk.channel.recordLength == length && walk.channel.pendingSkip == skip &&
              walk.nextValue == value) {
            break;
          }
        }
        index = close;
        break;
      }
      case ItemKind::kGroupEnd:
        break;  // one without its group: nothing to close
    }
  }
}

}  // namespace

void buildLayoutRecord(ConsoleChannel& channel, LineLayout layout,
                       std::span<const LayoutValue> values) {
  startRecord(channel);
  LayoutWalk walk{channel, values};
  walkItems(walk, layout, 0, layout.size());
  channel.pendingSkip = 0;
}

}  // namespace console
