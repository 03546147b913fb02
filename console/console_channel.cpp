#include "console/console_channel.h"

#include <algorithm>
#include <cstddef>

#include "console/program_end.h"
#include "graphics/video_modes.h"

namespace console {

void bindConsole(ConsoleChannel& channel, graphics::VideoAdapter& screen) {
  channel.screen = &screen;
}

void bindInputDescriptor(ConsoleChannel& channel, int fd, std::string_view typedAhead) {
  InputSource& source = channel.source;
  source.fd = fd;
  source.memory = {};
  const std::size_t kept = std::min(typedAhead.size(), source.buffer.size());
  std::copy_n(typedAhead.data(), kept, source.buffer.data());
  source.bufferLength = static_cast<int>(kept);
  source.bufferPosition = 0;
  channel.input = InputLine{};
}

void bindInputMemory(ConsoleChannel& channel, std::string_view text) {
  InputSource& source = channel.source;
  source.fd = -1;
  source.memory = text;
  source.bufferLength = 0;
  source.bufferPosition = 0;
  channel.input = InputLine{};
}

void clearScreen(ConsoleChannel& channel) {
  graphics::clearScreen(*channel.screen, 0);
  endIfOutputLost(channel);
}

}  // namespace console
