#include "graphics/video_adapter.h"

#include <array>

#include "graphics/mode_table.h"

namespace graphics {
namespace {

struct AdapterName {
  std::string_view name;
  std::int16_t adapterCode = 0;
  std::int16_t monitorCode = 0;
};

// The adapters a run can be given, by their command-line names. The monochrome cards drive a
// monochrome monitor; the others a colour monitor, unless the name says otherwise.
constexpr std::array kAdapterNames{
    AdapterName{"vga", kVga, kColourMonitor},
    AdapterName{"mcga", kMcga, kColourMonitor},
    AdapterName{"ega", kEga, kColourMonitor},
    AdapterName{"ega-mono", kEga, kMonochromeMonitor},
    AdapterName{"cga", kCga, kColourMonitor},
    AdapterName{"hercules", kHercules, kMonochromeMonitor},
    AdapterName{"olivetti-cga", kOlivettiCga, kColourMonitor},
    AdapterName{"olivetti-ega", kOlivettiEga, kColourMonitor},
    AdapterName{"olivetti-vga", kOlivettiVga, kColourMonitor},
    AdapterName{"mda", kMonochromeAdapter, kMonochromeMonitor},
};

}  // namespace

void bindDisplay(VideoAdapter& adapter, display::Display& display) {
  adapter.display = &display;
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
