#include "graphics/video_modes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graphics/mode_table.h"
#include "graphics/screen_image.h"
#include "screen/screen.h"

namespace graphics {
namespace {

// Clears the text cells and the first pixelCount pixels and puts the text cursor home.
void clearWholeScreen(VideoAdapter& adapter, std::size_t pixelCount) {
  std::fill_n(adapter.pixels.begin(), pixelCount, std::uint8_t{0});
  adapter.cells.fill('\0');
  adapter.cursorColumn = 0;
  adapter.cursorRow = 0;
}

}  // namespace

void getVideoConfig(const VideoAdapter& adapter, VideoConfig& config) {
  const ModeGeometry* geometry = findMode(adapter.mode);
  config.pixelWidth = static_cast<std::int16_t>(geometry->width);
  config.pixelHeight = static_cast<std::int16_t>(geometry->height);
  config.textColumns = static_cast<std::int16_t>(geometry->columns);
  config.textRows = static_cast<std::int16_t>(geometry->rows);
  config.colourCount = static_cast<std::int16_t>(geometry->colourCount);
  config.mode = adapter.mode;
  config.adapter = adapter.adapterCode;
  config.monitor = adapter.monitorCode;
}

std::int16_t setVideoMode(VideoAdapter& adapter, std::int16_t mode) {
  const std::int16_t target = mode == kStartupMode ? kTextMode : mode;
  if (!adapterShowsMode(adapter.adapterCode, adapter.monitorCode, target)) return 0;
  const ModeGeometry& geometry = *findMode(target);
  const bool wasGraphics = adapter.mode != kTextMode;
  const bool isGraphics = target != kTextMode;
  // The text of the graphics screen, before the change clears it.
  if (wasGraphics) screen::keepTextRows(*adapter.shownOn, screenImage(adapter));

  adapter.mode = target;
  // The record holds the geometry of a screen with pixels; the text mode has none.
  adapter.width = geometry.width;
  adapter.height = geometry.height;
  adapter.colourCount = isGraphics ? geometry.colourCount : 0;
  adapter.columns = isGraphics ? geometry.columns : 0;
  adapter.rows = isGraphics ? geometry.rows : 0;
  adapter.cellHeight = geometry.cellHeight;
  // A graphics mode starts on an empty framebuffer, whatever an earlier mode left; the text
  // mode shows no pixels, so they wait for the next graphics mode to clear them.
  clearWholeScreen(adapter, isGraphics ? adapter.pixels.size() : 0);
  adapter.origin = Point{};
  adapter.position = Point{};
  adapter.colour = static_cast<std::uint8_t>(geometry.colourCount - 1);

  if (isGraphics && !wasGraphics) screen::showGraphicsScreen(*adapter.shownOn);
  if (!isGraphics && wasGraphics) screen::showTextScreen(*adapter.shownOn);
  return static_cast<std::int16_t>(geometry.rows);
}

void clearScreen(VideoAdapter& adapter, int area) {
  if (area != 0) return;
  const bool isGraphics = adapter.mode != kTextMode;
  if (isGraphics) screen::keepTextRows(*adapter.shownOn, screenImage(adapter));
  clearWholeScreen(adapter,
                   isGraphics ? static_cast<std::size_t>(adapter.width * adapter.height) : 0);
  if (adapter.mode == kTextMode) screen::clearTextScreen(*adapter.shownOn);
}

}  // namespace graphics
