#include "driver/cut_drawings.h"

#include <span>
#include <vector>

#include "driver/file_sink.h"
#include "output/exit_status.h"
#include "templates/drawing.h"
#include "templates/page_plan.h"
#include "templates/template_file.h"
#include "units/length.h"

namespace driver {
namespace {

// Millimetres to the drawing's unit.
double scaleOf(units::Unit unit) { return 1.0 / units::millimetresPer(unit); }

templates::Polyline drawn(std::span<const geometry::ExactPoint> points, double scale, bool cut) {
  templates::Polyline line;
  line.points.reserve(points.size());
  for (const geometry::ExactPoint& point : points) {
    line.points.push_back({point.x * scale, point.y * scale});
  }
  line.closed = cut;
  line.width = cut ? templates::kCutStroke : templates::kThinStroke;
  return line;
}

enum class CutDrawn {
  kDrawn,
  kRefused,  // the command line's fault: a PDF of more than templates::kMaxPages pages
  kFailed,   // the module is missing or could not draw it
};

// Loads the template module and draws parts in format into bytes; else message says why.
CutDrawn drawCut(const templates::PartSet& parts, templates::TemplateFormat format,
                 std::string& bytes, std::string& message) {
  templates::TemplateRenderer renderer;
  std::string reason;
  if (!templates::loadRenderer(renderer, templates::rendererLocations(), reason)) {
    message = "cannot draw " + parts.name + ": " + reason;
    return CutDrawn::kFailed;
  }
  switch (templates::renderPartSet(renderer, parts, format, bytes, reason)) {
    case templates::Rendered::kMade:
      return CutDrawn::kDrawn;
    case templates::Rendered::kTooManyPages:
      message = "the PDF would need more than " + std::to_string(templates::kMaxPages) +
                " pages (larger paper, or one SVG sheet)";
      return CutDrawn::kRefused;
    case templates::Rendered::kFailed:
      break;
  }
  message = "cannot draw " + parts.name + ": " + reason;
  return CutDrawn::kFailed;
}

}  // namespace

void ribDrawing(const ribs::RibSet& set, templates::Paper paper, templates::PartSet& parts) {
  const double scale = scaleOf(set.unit);
  parts.name = set.name;
  parts.unit = set.unit;
  parts.titleLines = set.titleLines;
  parts.paper = paper;
  parts.parts.clear();
  for (const ribs::RibPart& rib : set.parts) {
    templates::Part part;
    part.label = rib.label;
    for (const ribs::Polyline& cut : rib.cuts) part.cuts.push_back(drawn(cut, scale, true));
    for (const ribs::Polyline& mark : rib.marks) part.marks.push_back(drawn(mark, scale, false));
    parts.parts.push_back(std::move(part));
  }
}

void foamPreview(const foam::FoamCut& cut, templates::Paper paper, templates::PartSet& parts) {
  const double scale = scaleOf(cut.unit);
  parts.name = cut.name;
  parts.unit = cut.unit;
  parts.titleLines.assign(1, cut.name);  // the first line is bold
  parts.titleLines.insert(parts.titleLines.end(), cut.notes.begin(), cut.notes.end());
  parts.paper = paper;
  parts.parts.clear();
  // The pass runs from the start point onto the outline and round it, back to where it came in
  // and out to the start again: the loop between, and the way in.
  const std::size_t count = cut.faces.size();
  for (const bool root : {true, false}) {
    std::vector<geometry::ExactPoint> face;
    face.reserve(count);
    for (const foam::WirePoint& wire : cut.faces) face.push_back(root ? wire.root : wire.tip);
    templates::Part part;
    part.label = root ? "ROOT FACE" : "TIP FACE";
    if (count >= 4) {
      part.cuts.push_back(drawn(std::span(face).subspan(1, count - 3), scale, true));
      part.marks.push_back(drawn(std::span(face).first(2), scale, false));
    }
    parts.parts.push_back(std::move(part));
  }
}

int writeDrawing(const templates::PartSet& parts, templates::TemplateFormat format,
                 std::string_view path, std::string_view prefix, output::ProgramOutput& output) {
  std::string bytes;
  std::string message;
  switch (drawCut(parts, format, bytes, message)) {
    case CutDrawn::kDrawn:
      writeCutFile(path, bytes, prefix, output);
      break;
    case CutDrawn::kRefused:
      output::writeErrors(output, std::string(prefix) + message + "\n");
      return output::kStatusUsage;
    case CutDrawn::kFailed:
      output::reportUnsavedFile(output, std::string(prefix) + message);
      break;
  }
  return output::kStatusNormal;
}

void writeCutFile(std::string_view path, std::string_view bytes, std::string_view prefix,
                  output::ProgramOutput& output) {
  FileSink sink;
  std::string message;
  if (!openSink(path, std::nullopt, sink, message) || !putFile(sink, "", bytes, output, message)) {
    output::reportUnsavedFile(output, std::string(prefix) + message);
  }
}

}  // namespace driver
