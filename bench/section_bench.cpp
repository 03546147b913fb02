// Speed of the computation and of a whole section pass: the section's tables and leading-edge
// circle against the floor of their own square roots and trigonometric calls, one unscaled
// pass into an in-memory console, and the plot steps.
#include <benchmark/benchmark.h>
#include <fcntl.h>

#include <cmath>

#include "console/console_channel.h"
#include "console/testing/in_memory_console.h"
#include "driver/dialogue.h"
#include "driver/session.h"
#include "geometry/designation.h"
#include "geometry/leading_edge_circle.h"
#include "geometry/section_tables.h"
#include "graphics/drawing.h"
#include "graphics/video_modes.h"
#include "plot/section_plot.h"

namespace {

geometry::SectionParameters parametersOf(std::int32_t designation) {
  geometry::SectionParameters parameters;
  geometry::decodeDesignation(designation, parameters);
  parameters.leadingEdgeRadius = geometry::leadingEdgeRadius(designation % 100);
  parameters.leadingEdgeSlope =
      geometry::leadingEdgeSlope(parameters.maxCamber, parameters.camberPosition);
  return parameters;
}

geometry::SectionTables tables;
geometry::SurfacePoints surface;

// The library calls a section needs: per station a square root for the thickness, an
// arctangent, a sine and a cosine for the surface points, and per circle point a square root.
void BM_SectionFloor(benchmark::State& state) {
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 1; i <= geometry::kStationCount; ++i) {
      double x = i / 1000.0;
      benchmark::DoNotOptimize(x);
      const double theta = std::atan(x * 0.1 - 0.05);
      sum += std::sqrt(x) + std::sin(theta) + std::cos(theta);
      sum += std::sqrt(2.0 - x);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SectionFloor);

void BM_ComputeSection(benchmark::State& state) {
  const geometry::SectionParameters parameters = parametersOf(2412);
  geometry::CircleCentre centre;
  for (auto _ : state) {
    geometry::computeSectionTables(parameters, tables, surface);
    geometry::leadingEdgeCentre(parameters.leadingEdgeRadius, parameters.leadingEdgeSlope, centre);
    geometry::leadingEdgeCircle(parameters.leadingEdgeRadius, centre, tables);
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_ComputeSection);

driver::Session session;
// Where the screen's text goes: nowhere, through a descriptor as in the program.
const int discard = open("/dev/null", O_WRONLY | O_CLOEXEC);

// One section pass as the program runs it (graphics mode, report, plot, wait, text mode),
// with the screen's text going nowhere.
void BM_UnscaledPass(benchmark::State& state) {
  driver::bindSessionToDescriptors(session, discard, discard);
  session.designation = 2412;
  for (auto _ : state) {
    console::bindInputMemory(session.console, "2\n\n");
    driver::runSectionPass(session);
  }
}
BENCHMARK(BM_UnscaledPass);

void BM_PlotSteps(benchmark::State& state) {
  static console::InMemoryConsole console;
  console::bindInMemory(console, "");
  graphics::setVideoMode(console.adapter, 17);
  const geometry::SectionParameters parameters = parametersOf(2412);
  const plot::PlotFrame frame{479, 479};
  static plot::PlotArray plotArray;
  geometry::CircleCentre centre;
  for (auto _ : state) {
    state.PauseTiming();
    geometry::computeSectionTables(parameters, tables, surface);
    state.ResumeTiming();
    plot::drawPlotFrame(console.adapter, frame);
    plot::buildPlotArray(tables, parameters.leadingEdgeRadius, plotArray);
    plot::plotSectionRows(console.adapter, frame, tables.station, plotArray);
    geometry::leadingEdgeCentre(parameters.leadingEdgeRadius, parameters.leadingEdgeSlope, centre);
    geometry::leadingEdgeCircle(parameters.leadingEdgeRadius, centre, tables);
    plot::plotLeadingEdgeCircle(console.adapter, frame, tables);
    graphics::setViewOrigin(console.adapter, 0, 0);
  }
}
BENCHMARK(BM_PlotSteps);

}  // namespace
