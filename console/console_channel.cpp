#include "console/console_channel.h"

#include <algorithm>
#include <cstddef>

#include "console/program_end.h"
#include "graphics/video_modes.h"

namespace console {

void bindConsole(ConsoleChannel& channel, graphics::VideoAdapter& screen,
                 output::ProgramOutput& output) {
  channel.screen = &screen;
  channel.output = &output;
}

void bindInputDescriptor(ConsoleChannel& channel, int fd) {
  InputSource& source = channel.source;
  source.terminal = nullptr;
  source.fd = fd;
  source.memory = {};
  source.bufferLength = 0;
  source.bufferPosition = 0;
  channel.input = InputLine{};
}

void bindInputTerminal(ConsoleChannel& channel, screen::Screen& shownOn) {
  bindInputDescriptor(channel, shownOn.input.fd);
  channel.source.terminal = &shownOn;
}

void bindInputMemory(ConsoleChannel& channel, std::string_view text) {
  InputSource& source = channel.source;
  source.terminal = nullptr;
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
