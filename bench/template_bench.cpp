// Speed and size of the drawings: a one-page PDF of 2412 at a 100 mm chord drawn from its
// exact section (the target: well under 10 ms and under 100 KB), the same written whole into
// a file, the SVG and the DXF, a 600 mm chord tiled over three A4 pages, and a set of 20 ribs
// nested over pages as a PDF and as one DXF drawing (the target: well under 50 ms). Each case
// lays the set out and renders it; the file case also builds the section.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/memory_folder.h"
#include "geometry/exact_section.h"
#include "templates/section_template.h"
#include "templates/template_file.h"
#include "templates/testing/built_renderer.h"

namespace {

templates::PartSet templateOf(double chordMillimetres) {
  geometry::ExactShape shape;
  geometry::decodeExactShape(2412, geometry::TrailingEdge::kOpen, shape);
  std::vector<double> stations;
  geometry::placeStations(81, geometry::PointSpacing::kCosine, stations);
  templates::PartSet set;
  templates::describeSection(shape, stations, {chordMillimetres, units::Unit::kMillimetre},
                             templates::Paper::kA4, templates::builtRenderer().metrics, set);
  return set;
}

// Twenty ribs tapering from 250 mm to 150 mm, each a template's part (outline, chord line and
// ticks, mean line, circle, station labels) labelled "RIB i".
templates::PartSet ribSet() {
  templates::PartSet set = templateOf(250.0);
  set.name = "RIBS 2412";
  set.parts.clear();
  for (int rib = 1; rib <= 20; ++rib) {
    templates::Part part = templateOf(250.0 - 100.0 * (rib - 1) / 19.0).parts.front();
    part.label = "RIB " + std::to_string(rib);
    set.parts.push_back(part);
  }
  return set;
}

void renderEach(benchmark::State& state, const templates::PartSet& set,
                templates::TemplateFormat format) {
  std::string bytes;
  std::string reason;
  for (auto _ : state) {
    if (templates::renderPartSet(templates::builtRenderer(), set, format, bytes, reason) !=
        templates::Rendered::kMade) {
      state.SkipWithError(reason.c_str());
      break;
    }
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_TemplatePdf(benchmark::State& state) {
  renderEach(state, templateOf(100.0), templates::TemplateFormat::kPdf);
}
BENCHMARK(BM_TemplatePdf)->Unit(benchmark::kMillisecond);

void BM_TemplateSvg(benchmark::State& state) {
  renderEach(state, templateOf(100.0), templates::TemplateFormat::kSvg);
}
BENCHMARK(BM_TemplateSvg)->Unit(benchmark::kMillisecond);

void BM_TemplateDxf(benchmark::State& state) {
  renderEach(state, templateOf(100.0), templates::TemplateFormat::kDxf);
}
BENCHMARK(BM_TemplateDxf)->Unit(benchmark::kMillisecond);

void BM_TemplatePdfTiled(benchmark::State& state) {
  renderEach(state, templateOf(600.0), templates::TemplateFormat::kPdf);
}
BENCHMARK(BM_TemplatePdfTiled)->Unit(benchmark::kMillisecond);

void BM_RibSetPdf(benchmark::State& state) {
  renderEach(state, ribSet(), templates::TemplateFormat::kPdf);
}
BENCHMARK(BM_RibSetPdf)->Unit(benchmark::kMillisecond);

void BM_RibSetDxf(benchmark::State& state) {
  renderEach(state, ribSet(), templates::TemplateFormat::kDxf);
}
BENCHMARK(BM_RibSetDxf)->Unit(benchmark::kMillisecond);

// The whole of what one -o rib.pdf costs past start-up: the section, the layout, the drawing,
// and the file written whole (a unique temporary, renamed into place) in a memory-backed folder.
void BM_TemplatePdfFile(benchmark::State& state) {
  const bench::MemoryFolder folder("template");
  if (folder.path.empty()) {
    state.SkipWithError("cannot make a folder on /dev/shm");
    return;
  }
  const std::filesystem::path path = folder.path + "/rib.pdf";
  std::string reason;
  for (auto _ : state) {
    const templates::PartSet set = templateOf(100.0);
    if (!templates::writeTemplate(templates::builtRenderer(), path, set,
                                  templates::TemplateFormat::kPdf, reason)) {
      state.SkipWithError(reason.c_str());
      break;
    }
  }
  std::error_code error;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path, error));
}
BENCHMARK(BM_TemplatePdfFile)->Unit(benchmark::kMillisecond);

}  // namespace
