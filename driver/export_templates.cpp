#include "driver/export_templates.h"

#include <string>

#include "templates/page_plan.h"
#include "templates/template_renderer.h"

namespace driver {
namespace {

templates::ChordUnit chordUnitOf(units::Unit unit) {
  switch (unit) {
    case units::Unit::kCentimetre:
      return templates::ChordUnit::kCentimetre;
    case units::Unit::kInch:
      return templates::ChordUnit::kInch;
    case units::Unit::kNone:
    case units::Unit::kMillimetre:
      break;
  }
  return templates::ChordUnit::kMillimetre;
}

}  // namespace

templates::TemplateChord templateChordOf(const std::optional<units::Length>& chord) {
  if (!chord) return {};
  return {chord->value, chordUnitOf(chord->unit)};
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
