#include "plot/graphics_mode.h"

#include "console/free_form_read.h"
#include "console/program_end.h"
#include "graphics/mode_table.h"
#include "graphics/screen_image.h"
#include "graphics/screen_text.h"
#include "graphics/video_modes.h"

namespace plot {

void enterGraphicsMode(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel,
                       PlotFrame& frame) {
  graphics::VideoConfig config;
  graphics::getVideoConfig(adapter, config);
  const std::int16_t mode = graphics::graphicsModeFor(config.adapter, config.monitor);
  const std::int16_t status = mode != 0 ? graphics::setVideoMode(adapter, mode) : 0;
  if (status == 0) console::stopWithMessage(channel, "ERROR:  CANNOT SET GRAPHICS MODE");
  graphics::getVideoConfig(adapter, config);
  frame.maxX = static_cast<std::int16_t>(config.pixelHeight - 1);
  frame.maxY = static_cast<std::int16_t>(config.pixelHeight - 1);
}

display::ScreenImage finishPlot(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel) {
  console::startRead(channel);
  return graphics::screenImage(adapter);
}

void leaveGraphicsMode(graphics::VideoAdapter& adapter, console::ConsoleChannel& channel) {
  console::waitForLine(channel);
  graphics::setVideoMode(adapter, graphics::kStartupMode);
  graphics::clearScreen(adapter, 0);
}

}  // namespace plot
