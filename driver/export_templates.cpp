#include "driver/export_templates.h"

#include <string>

#include "templates/page_plan.h"
#include "templates/part_set.h"
#include "templates/section_template.h"

namespace driver {

units::Length templateChord(const TemplateExport& request) {
  return request.chord.value_or(templates::kDefaultTemplateChord);
}

TemplateDrawn drawTemplate(const templates::TemplateRenderer& renderer,
                           const geometry::ExactShape& shape, const TemplateExport& request,
                           std::string& bytes, std::string& reason) {
  templates::PartSet set;
  templates::describeSection(shape, request.stations, templateChord(request), request.paper,
                             renderer.metrics, set);
  switch (templates::renderPartSet(renderer, set, request.format, bytes, reason)) {
    case templates::Rendered::kMade:
      return TemplateDrawn::kDrawn;
    case templates::Rendered::kTooManyPages:
      reason = set.name + ": the PDF would need more than " + std::to_string(templates::kMaxPages) +
               " pages (a shorter chord, larger paper, SVG or DXF)";
      return TemplateDrawn::kTooLarge;
    case templates::Rendered::kFailed:
      break;
  }
  reason = "cannot draw " + set.name + ": " + reason;
  return TemplateDrawn::kFailed;
}

}  // namespace driver
