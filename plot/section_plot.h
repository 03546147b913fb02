// The section plot: title lines, frame and chord line, and the section's surfaces, mean line
// and leading-edge circle as single points, mapped from per mille of chord onto the frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "console/console_channel.h"
#include "geometry/section_records.h"
#include "graphics/video_adapter.h"
#include "plot/graphics_mode.h"

namespace plot {

// One station's ordinates prepared for plotting, percent of chord.
struct PlotEntry {
  float upper = 0.0f;
  float lower = 0.0f;
  float camber = 0.0f;
};

// 1000 entries, indexed by station 1 to 1000.
struct PlotArray {
  std::array<PlotEntry, geometry::kStationCount> entry{};

  // Requires: 1 <= station <= 1000.
  PlotEntry& operator[](int station) { return entry[static_cast<std::size_t>(station - 1)]; }
  const PlotEntry& operator[](int station) const {
    return entry[static_cast<std::size_t>(station - 1)];
  }
};

// World value (per mille of chord) of a percent value: 10 v truncated toward zero. A value
// outside the 16-bit range, infinity or NaN gives -32768, which lands off the screen.
std::int16_t toWorld(float percent);

// w x (extent / 1000 rounded to single) + 0.5, truncated toward zero.
std::int16_t toScreenX(std::int16_t world, const PlotFrame& frame);
std::int16_t toScreenY(std::int16_t world, const PlotFrame& frame);

// The three title lines; the last stays open until the wait that follows the plot. A digit
// outside 0 to 9 shows as "*".
void writePlotTitle(console::ConsoleChannel& channel, const geometry::SectionParameters& section);

// The frame's outline from (0, 0) to the extents, the view origin moved to the chord line's
// left end at mid-height, and the chord line.
void drawPlotFrame(graphics::VideoAdapter& adapter, const PlotFrame& frame);

// Copies the ordinates of stations 2 to 1000 and rescales station to percent of chord in
// place; station 1, and every station within the leading-edge radius where the upper surface
// does not rise, is blanked to the leading edge (its mean-line value kept).
void buildPlotArray(geometry::SectionTables& tables, float leadingEdgeRadius, PlotArray& plotArray);

// The upper surface, the lower surface and the mean line, 1000 points each.
void plotSectionRows(graphics::VideoAdapter& adapter, const PlotFrame& frame,
                     const geometry::StationTable& station, const PlotArray& plotArray);

// The upper and then the lower half of the leading-edge circle, 1000 points each.
void plotLeadingEdgeCircle(graphics::VideoAdapter& adapter, const PlotFrame& frame,
                           const geometry::SectionTables& tables);

}  // namespace plot
