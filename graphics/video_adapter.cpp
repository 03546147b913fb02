#include "graphics/video_adapter.h"

#include "graphics/mode_table.h"

namespace graphics {

void bindScreen(VideoAdapter& adapter, screen::Screen& shownOn) {
  adapter.shownOn = &shownOn;
  adapter.mode = kTextMode;
  adapter.width = 0;
  adapter.height = 0;
  adapter.colourCount = 0;
  adapter.columns = 0;
  adapter.rows = 0;
  adapter.cellHeight = 0;
  adapter.pixels.fill(0);
  adapter.cells.fill('\0');
  adapter.cursorColumn = 0;
  adapter.cursorRow = 0;
  adapter.origin = Point{};
  adapter.position = Point{};
  adapter.colour = static_cast<std::uint8_t>(findMode(kTextMode)->colourCount - 1);
}

bool selectAdapter(VideoAdapter& adapter, std::string_view name) {
  for (const AdapterName& entry : kAdapterNames) {
    if (entry.name == name) {
      adapter.adapterCode = entry.adapterCode;
      adapter.monitorCode = entry.monitorCode;
      return true;
    }
  }
  return false;
}

}  // namespace graphics
