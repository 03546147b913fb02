#include "plot/section_plot.h"

#include <limits>

#include "console/line_layout.h"
#include "console/record_output.h"
#include "graphics/drawing.h"
#include "version/version.h"

namespace plot {
namespace {

constexpr std::int16_t kIndefinite = std::numeric_limits<std::int16_t>::min();

constexpr std::array kTitleLayout{
    console::skip(2),
    console::literal("THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION"),
    console::skip(5),
    console::group(4),
    console::intField(1),
    console::groupEnd()};

// The single-precision factor that maps world 1000 onto an extent.
float screenFactor(std::int16_t extent) { return static_cast<float>(extent / 1000.0); }

std::int16_t toScreen(std::int16_t world, float factor) {
  // |world x factor| stays below 2^15 for every extent of a mode, so the truncation fits. It
  // truncates toward zero on purpose, negative values included: world -60 maps to -28.
  // NOLINTNEXTLINE(bugprone-incorrect-roundings)
  return static_cast<std::int16_t>(world * static_cast<double>(factor) + 0.5);
}

// Both factors of a frame, worked out once for the thousands of points of a pass.
struct ScreenMapping {
  float factorX;
  float factorY;
};

ScreenMapping mappingOf(const PlotFrame& frame) {
  return {screenFactor(frame.maxX), screenFactor(frame.maxY)};
}

void plotPoint(graphics::VideoAdapter& adapter, const ScreenMapping& mapping, float x, float y) {
  graphics::setPixel(adapter, toScreen(toWorld(x), mapping.factorX),
                     static_cast<std::int16_t>(-toScreen(toWorld(y), mapping.factorY)));
}

}  // namespace

std::int16_t toWorld(float percent) {
  const double world = 10.0 * static_cast<double>(percent);
  // Values that truncate into the 16-bit range lie strictly between -32769 and 32768. The
  // comparison is false for NaN, which therefore also takes the indefinite value.
  if (!(world > -32769.0 && world < 32768.0)) return kIndefinite;
  return static_cast<std::int16_t>(world);
}

std::int16_t toScreenX(std::int16_t world, const PlotFrame& frame) {
  return toScreen(world, screenFactor(frame.maxX));
}

std::int16_t toScreenY(std::int16_t world, const PlotFrame& frame) {
  return toScreen(world, screenFactor(frame.maxY));
}

void writePlotTitle(console::ConsoleChannel& channel, const geometry::SectionParameters& section) {
  const std::array digits{
      console::integerValue(section.camberDigit), console::integerValue(section.positionDigit),
      console::integerValue(section.thicknessTens), console::integerValue(section.thicknessUnits)};
  console::writeLayoutLine(channel, kTitleLayout, digits);
  console::writeTextLine(channel, " PROGRAM ZEPHRA Version " ZEPHRA_VERSION);
  console::writeTextLine(channel, "WARNING COMPUTER SCREEN MAY DISTORT SHAPE.");
}

void drawPlotFrame(graphics::VideoAdapter& adapter, const PlotFrame& frame) {
  graphics::drawRectangle(adapter, graphics::kBorderOnly, 0, 0, frame.maxX, frame.maxY);
  graphics::setViewOrigin(adapter, 0, toScreenY(500, frame));
  graphics::moveTo(adapter, 0, 0);
  graphics::lineTo(adapter, toScreenX(1000, frame), 0);
}

void buildPlotArray(geometry::SectionTables& tables, float leadingEdgeRadius,
                    PlotArray& plotArray) {
  plotArray[1] = PlotEntry{};
  tables.station[1] = 0.0f;
  for (int i = 2; i <= geometry::kStationCount; ++i) {
    PlotEntry& entry = plotArray[i];
    entry = PlotEntry{tables.upper[i], tables.lower[i], tables.camber[i]};
    const double percent = tables.station[i] * 100.0;
    tables.station[i] = static_cast<float>(percent);
    if (percent <= leadingEdgeRadius && plotArray[i - 1].upper >= entry.upper) {
      tables.station[i] = 0.0f;
      entry.upper = 0.0f;
      entry.lower = 0.0f;
    }
  }
}

void plotSectionRows(graphics::VideoAdapter& adapter, const PlotFrame& frame,
                     const geometry::StationTable& station, const PlotArray& plotArray) {
  const ScreenMapping mapping = mappingOf(frame);
  for (int i = 1; i <= geometry::kStationCount; ++i) {
    plotPoint(adapter, mapping, station[i], plotArray[i].upper);
  }
  for (int i = 1; i <= geometry::kStationCount; ++i) {
    plotPoint(adapter, mapping, station[i], plotArray[i].lower);
  }
  for (int i = 1; i <= geometry::kStationCount; ++i) {
    plotPoint(adapter, mapping, station[i], plotArray[i].camber);
  }
}

void plotLeadingEdgeCircle(graphics::VideoAdapter& adapter, const PlotFrame& frame,
                           const geometry::SectionTables& tables) {
  const ScreenMapping mapping = mappingOf(frame);
  for (int k = 1; k <= geometry::kStationCount; ++k) {
    plotPoint(adapter, mapping, tables.circleX[k], tables.circleUpper[k]);
  }
  for (int k = 1; k <= geometry::kStationCount; ++k) {
    plotPoint(adapter, mapping, tables.circleX[k], tables.circleLower[k]);
  }
}

}  // namespace plot
