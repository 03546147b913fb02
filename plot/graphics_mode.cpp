#include "plot/graphics_mode.h"

#include <array>

#include "console/free_form_read.h"
#include "console/program_end.h"
#include "graphics/screen_text.h"
#include "graphics/video_modes.h"

namespace plot {
namespace {

enum class MonitorRule { kAny, kMonochrome, kOther };

struct ModeChoice {
  std::int16_t adapterCode;
  MonitorRule monitor;
  std::int16_t mode;
};

constexpr std::array kModeChoices{
    ModeChoice{graphics::kCga, MonitorRule::kAny, 6},
    ModeChoice{graphics::kEga, MonitorRule::kMonochrome, 15},
    ModeChoice{graphics::kEga, MonitorRule::kOther, 16},
    ModeChoice{graphics::kVga, MonitorRule::kAny, 17},
    ModeChoice{graphics::kMcga, MonitorRule::kAny, 17},
    ModeChoice{graphics::kHercules, MonitorRule::kAny, 8},
    ModeChoice{graphics::kOlivettiCga, MonitorRule::kAny, 64},
    ModeChoice{graphics::kOlivettiEga, MonitorRule::kMonochrome, 15},
    ModeChoice{graphics::kOlivettiEga, MonitorRule::kOther, 16},
    ModeChoice{graphics::kOlivettiVga, MonitorRule::kAny, 17},
};

bool monitorMatches(MonitorRule rule, std::int16_t monitorCode) {
  switch (rule) {
    case MonitorRule::kAny:
      return true;
    case MonitorRule::kMonochrome:
      return monitorCode == graphics::kMonochromeMonitor;
    case MonitorRule::kOther:
      return monitorCode != graphics::kMonochromeMonitor;
  }
  return false;
}

}  // namespace

std::int16_t graphicsModeFor(std::int16_t adapterCode, std::int16_t monitorCode) {
  for (const ModeChoice& choice : kModeChoices) {
    if (choice.adapterCode == adapterCode && monitorMatches(choice.monitor, monitorCode)) {
      return choice.mode;
    }
  }
  return 0;
}

void enterGraphicsMode(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel,
                       PlotFrame& frame) {
  graphics::VideoConfig config;
  graphics::getVideoConfig(adapter, config);
  const std::int16_t mode = graphicsModeFor(config.adapter, config.monitor);
  const std::int16_t status = mode != 0 ? graphics::setVideoMode(adapter, mode) : 0;
  if (status == 0) console::stopWithMessage(channel, "ERROR:  CANNOT SET GRAPHICS MODE");
  graphics::getVideoConfig(adapter, config);
  frame.maxX = static_cast<std::int16_t>(config.pixelHeight - 1);
  frame.maxY = static_cast<std::int16_t>(config.pixelHeight - 1);
}

void leaveGraphicsMode(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel) {
  // The snapshot shows the screen as the user sees it during the wait: after the line end
  // that the plot's last line still owes.
  console::startRead(channel);
  graphics::keepScreen(adapter);
  console::waitForLine(channel);
  graphics::setVideoMode(adapter, graphics::kStartupMode);
  graphics::clearScreen(adapter, 0);
}

}  // namespace plot
