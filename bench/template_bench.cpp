// Speed and size of the templates: a one-page PDF of 2412 at a 100 mm chord from its 161 exact
// points (the target: well under 10 ms and under 100 KB), the same written whole into a file,
// the SVG and the DXF, and a 600 mm chord tiled over three A4 pages.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/memory_folder.h"
#include "geometry/exact_section.h"
#include "templates/built_renderer.h"
#include "templates/section_template.h"
#include "templates/template_file.h"

namespace {

templates::TemplateDrawing drawingOf(double chordMillimetres) {
  geometry::ExactShape shape;
  geometry::decodeExactShape(2412, geometry::TrailingEdge::kOpen, shape);
  std::vector<double> stations;
  geometry::placeStations(81, geometry::PointSpacing::kCosine, stations);
  templates::TemplateDrawing drawing;
  templates::describeSection(2412, shape, stations,
                             {chordMillimetres, templates::ChordUnit::kMillimetre},
                             templates::Paper::kA4, drawing);
  return drawing;
}

void renderEach(benchmark::State& state, templates::TemplateFormat format, double chord) {
  const templates::TemplateDrawing drawing = drawingOf(chord);
  std::string bytes;
  std::string reason;
  for (auto _ : state) {
    if (!templates::renderTemplate(templates::builtRenderer(), drawing, format, bytes, reason))
      state.SkipWithError("render");
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_TemplatePdf(benchmark::State& state) {
  renderEach(state, templates::TemplateFormat::kPdf, 100.0);
}
BENCHMARK(BM_TemplatePdf)->Unit(benchmark::kMillisecond);

void BM_TemplateSvg(benchmark::State& state) {
  renderEach(state, templates::TemplateFormat::kSvg, 100.0);
}
BENCHMARK(BM_TemplateSvg)->Unit(benchmark::kMillisecond);

void BM_TemplateDxf(benchmark::State& state) {
  renderEach(state, templates::TemplateFormat::kDxf, 100.0);
}
BENCHMARK(BM_TemplateDxf)->Unit(benchmark::kMillisecond);

void BM_TemplatePdfTiled(benchmark::State& state) {
  renderEach(state, templates::TemplateFormat::kPdf, 600.0);
}
BENCHMARK(BM_TemplatePdfTiled)->Unit(benchmark::kMillisecond);

// The whole of what one -o rib.pdf costs past start-up: the section, the drawing, and the file
// written whole (a unique temporary, renamed into place) in a memory-backed folder.
void BM_TemplatePdfFile(benchmark::State& state) {
  const bench::MemoryFolder folder("template");
  if (folder.path.empty()) {
    state.SkipWithError("cannot make a folder on /dev/shm");
    return;
  }
  const std::filesystem::path path = folder.path + "/rib.pdf";
  std::string reason;
  for (auto _ : state) {
    const templates::TemplateDrawing drawing = drawingOf(100.0);
    if (!templates::writeTemplate(templates::builtRenderer(), path, drawing,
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
