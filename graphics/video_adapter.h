// The emulated PC video adapter: which adapter and monitor are installed, the video modes it
// can show, and the state of the screen in the active mode (framebuffer of colour indices,
// the character standing in each text cell, text cursor, view origin, current position and
// drawing colour). Operations on it live in video_modes.h, drawing.h and screen_text.h.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/screen.h"

namespace graphics {

// Adapter codes as the video configuration reports them.
constexpr std::int16_t kMonochromeAdapter = 0x01;  // MDA: text only, no graphics mode
constexpr std::int16_t kCga = 0x02;
constexpr std::int16_t kEga = 0x04;
constexpr std::int16_t kVga = 0x08;
constexpr std::int16_t kMcga = 0x10;
constexpr std::int16_t kHercules = 0x20;
constexpr std::int16_t kOlivettiCga = 0x42;
constexpr std::int16_t kOlivettiEga = 0x44;
constexpr std::int16_t kOlivettiVga = 0x48;

// Monitor codes: only 1 (monochrome) is told apart by the program.
constexpr std::int16_t kMonochromeMonitor = 1;
constexpr std::int16_t kColourMonitor = 8;

// Mode numbers. kStartupMode asks setVideoMode for the mode active when the program started,
// which is the 80x25 text mode kTextMode.
constexpr std::int16_t kStartupMode = -1;
constexpr std::int16_t kTextMode = 3;

constexpr int kMaxWidth = 720;
constexpr int kMaxHeight = 480;
constexpr int kMaxColumns = 90;  // 720 / 8
constexpr int kMaxRows = 30;     // 480 / 16

// What getVideoConfig reports of the adapter and the mode now active.
struct VideoConfig {
  std::int16_t pixelWidth = 0;  // 0 in the text mode
  std::int16_t pixelHeight = 0;
  std::int16_t textColumns = 0;
  std::int16_t textRows = 0;
  std::int16_t colourCount = 0;
  std::int16_t mode = 0;
  std::int16_t adapter = 0;
  std::int16_t monitor = 0;
};

struct Point {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

struct VideoAdapter {
  std::int16_t adapterCode = kVga;
  std::int16_t monitorCode = kColourMonitor;
  std::int16_t mode = kTextMode;  // the mode now active
  // Geometry of the active mode (all 0 in the text mode).
  int width = 0;
  int height = 0;
  int colourCount = 0;
  int columns = 0;
  int rows = 0;
  int cellHeight = 0;                                         // character cells are 8 pixels wide
  std::array<std::uint8_t, kMaxWidth * kMaxHeight> pixels{};  // width x height used
  std::array<char, kMaxColumns * kMaxRows> cells{};           // columns x rows used
  int cursorColumn = 0;
  int cursorRow = 0;
  Point origin;    // view origin, physical
  Point position;  // current position, view coordinates
  std::uint8_t colour = 0;
  screen::Screen* shownOn = nullptr;  // where the screen reaches the person in front of it
};

struct AdapterName {
  std::string_view name;
  std::int16_t adapterCode = 0;
  std::int16_t monitorCode = 0;
};

// The adapters a run can be given, by their command-line names, in the order the help lists
// them. The monochrome cards drive a monochrome monitor; the others a colour monitor, unless
// the name says otherwise.
inline constexpr std::array kAdapterNames{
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

// Binds the adapter to the screen on the terminal that shows it. The adapter starts in the text
// mode.
void bindScreen(VideoAdapter& adapter, screen::Screen& shownOn);

// Selects the emulated adapter by its command-line name, one of kAdapterNames. Returns false
// for any other name and leaves the adapter unchanged.
bool selectAdapter(VideoAdapter& adapter, std::string_view name);

}  // namespace graphics
