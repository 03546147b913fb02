#include "console/record_output.h"

#include <algorithm>
#include <array>

#include "console/fixed_point.h"
#include "console/program_end.h"
#include "graphics/screen_text.h"

namespace console {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kIntegerLineWidth = 11;

}  // namespace

void startRecord(ConsoleChannel& channel) {
  channel.recordLength = 0;
  channel.pendingSkip = 0;
}

void addSkip(ConsoleChannel& channel, int columns) {
  // Columns past the end of the record can never be filled, so the count stops there.
  channel.pendingSkip =
      std::clamp(channel.pendingSkip + std::clamp(columns, 0, kRecordLength), 0, kRecordLength);
}

void putBlanks(ConsoleChannel& channel, int count) {
  const int room = kRecordLength - channel.recordLength;
  const int written = std::clamp(count, 0, room);
  std::fill_n(channel.record.begin() + channel.recordLength, written, ' ');
  channel.recordLength += written;
}

void putText(ConsoleChannel& channel, std::string_view text) {
  const int skipped = channel.pendingSkip;
  channel.pendingSkip = 0;
  putBlanks(channel, skipped);
  const int room = kRecordLength - channel.recordLength;
  const int written = static_cast<int>(std::min<std::size_t>(text.size(), room));
  std::copy_n(text.data(), written, channel.record.begin() + channel.recordLength);
  channel.recordLength += written;
}

void closeOpenLine(ConsoleChannel& channel) {
  if (!channel.lineOpen) return;
  graphics::writeConsoleText(*channel.screen, kLineEnd);
  channel.lineOpen = false;
  endIfOutputLost(channel);
}

void showRecord(ConsoleChannel& channel) {
  closeOpenLine(channel);
  channel.pendingSkip = 0;
  if (channel.recordLength > 1) {
    graphics::writeConsoleText(
        *channel.screen, std::string_view(channel.record.data() + 1, channel.recordLength - 1));
  }
  channel.lineOpen = true;
  endIfOutputLost(channel);
}

void writeTextLine(ConsoleChannel& channel, std::string_view text) {
  startRecord(channel);
  putText(channel, " ");
  putText(channel, text);
  showRecord(channel);
}

void writeEmptyLine(ConsoleChannel& channel) {
  startRecord(channel);
  putText(channel, " ");
  showRecord(channel);
}

void writeIntegerLine(ConsoleChannel& channel, std::int32_t value) {
  std::array<char, kIntegerLineWidth> field{};
  renderInteger(value, field);
  startRecord(channel);
  putText(channel, " ");
  putText(channel, std::string_view(field.data(), field.size()));
  showRecord(channel);
}

void writeLayoutLine(ConsoleChannel& channel, LineLayout layout,
                     std::span<const LayoutValue> values) {
  buildLayoutRecord(channel, layout, values);
  showRecord(channel);
}

}  // namespace console
