#include "driver/export_templates.h"

#include <ostream>
#include <string>

#include "files/safe_file.h"
#include "templates/cairo_template.h"
#include "templates/page_plan.h"

namespace driver {
namespace {

constexpr int kRefusedStatus = 2;

templates::ChordUnit chordUnitOf(geometry::LengthUnit unit) {
  switch (unit) {
    case geometry::LengthUnit::kCentimetre:
      return templates::ChordUnit::kCentimetre;
    case geometry::LengthUnit::kInch:
      return templates::ChordUnit::kInch;
    case geometry::LengthUnit::kNone:
    case geometry::LengthUnit::kMillimetre:
      break;
  }
  return templates::ChordUnit::kMillimetre;
}

}  // namespace

templates::TemplateChord templateChordOf(const geometry::ChordLength& chord, bool given) {
  if (!given) return {};
  return {chord.length, chordUnitOf(chord.unit)};
}

int exportTemplate(std::int32_t designation, const geometry::ExactShape& shape,
                   const TemplateExport& request, const std::filesystem::path& path,
                   std::ostream& out, std::ostream& errors, int failedStatus) {
  templates::TemplateDrawing drawing;
  templates::describeSection(designation, shape, request.stations, request.chord, request.paper,
                             drawing);
  if (request.format == templates::TemplateFormat::kPdf) {
    const long pages = templates::countPdfPages(drawing);
    if (pages > templates::kMaxPages) {
      errors << "zephra: export: " << drawing.title.name << ": the PDF would need more than "
             << templates::kMaxPages << " pages (a shorter chord, larger paper, SVG or DXF)\n";
      return kRefusedStatus;
    }
  }
  std::string bytes;
  std::string reason;
  if (!templates::renderTemplate(drawing, request.format, bytes, reason) ||
      (!path.empty() && !files::writeFileWhole(path, bytes, reason))) {
    errors << "zephra: export: cannot write " << (path.empty() ? "standard output" : path.string())
           << ": " << reason << '\n';
    return failedStatus;
  }
  if (path.empty()) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      errors << "zephra: export: cannot write standard output\n";
      return failedStatus;
    }
  }
  return 0;
}

}  // namespace driver
