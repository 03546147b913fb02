#include "driver/export_templates.h"

#include <string>

#include "templates/page_plan.h"
#include "templates/template_renderer.h"

namespace driver {
namespace {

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

TemplateDrawn drawTemplate(const templates::TemplateRenderer& renderer, std::int32_t designation,
                           const geometry::ExactShape& shape, const TemplateExport& request,
                           std::string& bytes, std::string& reason) {
  templates::TemplateDrawing drawing;
  templates::describeSection(designation, shape, request.stations, request.chord, request.paper,
                             drawing);
  if (request.format == templates::TemplateFormat::kPdf &&
      templates::countPdfPages(renderer, drawing) > templates::kMaxPages) {
    reason = drawing.title.name + ": the PDF would need more than " +
             std::to_string(templates::kMaxPages) +
             " pages (a shorter chord, larger paper, SVG or DXF)";
    return TemplateDrawn::kTooLarge;
  }
  if (templates::renderTemplate(renderer, drawing, request.format, bytes, reason)) {
    return TemplateDrawn::kDrawn;
  }
  reason = "cannot draw " + drawing.title.name + ": " + reason;
  return TemplateDrawn::kFailed;
}

}  // namespace driver
