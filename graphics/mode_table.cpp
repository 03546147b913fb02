#include "graphics/mode_table.h"

#include <array>

#include "graphics/video_adapter.h"

namespace graphics {
namespace {

constexpr std::array kTwoColourPalette{display::Rgb{0, 0, 0}, display::Rgb{255, 255, 255}};

// Black, normal, blinking (shown as normal), intensified.
constexpr std::array kMonochromePalette{display::Rgb{0, 0, 0}, display::Rgb{170, 170, 170},
                                        display::Rgb{170, 170, 170}, display::Rgb{255, 255, 255}};

// The sixteen colours of the colour text attributes: eight normal, eight intensified.
constexpr std::array kSixteenColourPalette{
    display::Rgb{0, 0, 0},       display::Rgb{0, 0, 170},     display::Rgb{0, 170, 0},
    display::Rgb{0, 170, 170},   display::Rgb{170, 0, 0},     display::Rgb{170, 0, 170},
    display::Rgb{170, 85, 0},    display::Rgb{170, 170, 170}, display::Rgb{85, 85, 85},
    display::Rgb{85, 85, 255},   display::Rgb{85, 255, 85},   display::Rgb{85, 255, 255},
    display::Rgb{255, 85, 85},   display::Rgb{255, 85, 255},  display::Rgb{255, 255, 85},
    display::Rgb{255, 255, 255},
};

// mode, width, height, colours, columns, rows, cell height, palette
constexpr std::array kModes{
    ModeGeometry{kTextMode, 0, 0, 16, 80, 25, 0, kSixteenColourPalette},
    ModeGeometry{6, 640, 200, 2, 80, 25, 8, kTwoColourPalette},
    ModeGeometry{8, 720, 348, 2, 90, 24, 14, kTwoColourPalette},
    ModeGeometry{15, 640, 350, 4, 80, 25, 14, kMonochromePalette},
    ModeGeometry{16, 640, 350, 16, 80, 25, 14, kSixteenColourPalette},
    ModeGeometry{17, 640, 480, 2, 80, 30, 16, kTwoColourPalette},
    ModeGeometry{64, 640, 400, 2, 80, 25, 16, kTwoColourPalette},
};

enum class MonitorRule { kAny, kMonochrome, kOther };

constexpr int kMaxModesPerAdapter = 5;

// One adapter with the monitors the rule admits: the graphics mode the program plots in, and
// every graphics mode the adapter can show (unused entries are 0).
struct AdapterModes {
  std::int16_t adapterCode = 0;
  MonitorRule monitor = MonitorRule::kAny;
  std::int16_t plotMode = 0;
  std::array<std::int16_t, kMaxModesPerAdapter> modes{};
};

// The monochrome display adapter has no row: it shows the text mode only.
constexpr std::array kAdapterModes{
    AdapterModes{kCga, MonitorRule::kAny, 6, {6}},
    AdapterModes{kEga, MonitorRule::kMonochrome, 15, {15}},
    AdapterModes{kEga, MonitorRule::kOther, 16, {6, 16}},
    AdapterModes{kVga, MonitorRule::kMonochrome, 17, {6, 15, 16, 17}},
    AdapterModes{kVga, MonitorRule::kOther, 17, {6, 16, 17}},
    AdapterModes{kMcga, MonitorRule::kAny, 17, {6, 17}},
    AdapterModes{kHercules, MonitorRule::kAny, 8, {8}},
    AdapterModes{kOlivettiCga, MonitorRule::kAny, 64, {6, 64}},
    AdapterModes{kOlivettiEga, MonitorRule::kMonochrome, 15, {15, 64}},
    AdapterModes{kOlivettiEga, MonitorRule::kOther, 16, {6, 16, 64}},
    AdapterModes{kOlivettiVga, MonitorRule::kMonochrome, 17, {6, 15, 16, 17, 64}},
    AdapterModes{kOlivettiVga, MonitorRule::kOther, 17, {6, 16, 17, 64}},
};

bool monitorMatches(MonitorRule rule, std::int16_t monitorCode) {
  switch (rule) {
    case MonitorRule::kAny:
      return true;
    case MonitorRule::kMonochrome:
      return monitorCode == kMonochromeMonitor;
    case MonitorRule::kOther:
      return monitorCode != kMonochromeMonitor;
  }
  return false;
}

}  // namespace

const ModeGeometry* findMode(std::int16_t mode) {
  for (const ModeGeometry& geometry : kModes) {
    if (geometry.mode == mode) return &geometry;
  }
  return nullptr;
}

std::int16_t graphicsModeFor(std::int16_t adapterCode, std::int16_t monitorCode) {
  for (const AdapterModes& row : kAdapterModes) {
    if (row.adapterCode == adapterCode && monitorMatches(row.monitor, monitorCode)) {
      return row.plotMode;
    }
  }
  return 0;
}

bool adapterShowsMode(std::int16_t adapterCode, std::int16_t monitorCode, std::int16_t mode) {
  if (mode == kTextMode) return true;
  if (mode == 0) return false;  // the filler of unused entries
  for (const AdapterModes& row : kAdapterModes) {
    if (row.adapterCode != adapterCode || !monitorMatches(row.monitor, monitorCode)) continue;
    for (const std::int16_t shown : row.modes) {
      if (shown == mode) return true;
    }
  }
  return false;
}

}  // namespace graphics
