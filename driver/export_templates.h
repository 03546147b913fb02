// The export verb's drawings: full-size PDF, SVG and DXF templates of a section, drawn from
// its exact curve through the same points as its coordinate files. Their chord is a real
// length: a bare number is millimetres, and a template without --chord is drawn at 100 mm.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "geometry/exact_section.h"
#include "templates/paper.h"
#include "templates/template_file.h"
#include "templates/template_renderer.h"
#include "units/length.h"

namespace driver {

// What a section's template is drawn with, beside its shape.
struct TemplateExport {
  std::span<const double> stations;    // the points every outline passes through
  std::optional<units::Length> chord;  // none: templates::kDefaultTemplateChord
  templates::Paper paper = templates::Paper::kA4;
  templates::TemplateFormat format = templates::TemplateFormat::kPdf;
};

// The chord a request draws at: the one given, else the default.
units::Length templateChord(const TemplateExport& request);

// How drawing a template ended; else reason holds the message ("NACA 9999: the PDF would
// need more than 1000 pages ...", "cannot draw NACA 2412: out of memory").
enum class TemplateDrawn {
  kDrawn,
  kTooLarge,  // a PDF of more than templates::kMaxPages pages
  kFailed,    // the drawing module failed
};

// The template file of shape as bytes.
// Requires: renderer was loaded; templates::templateChordFits(templateChord(request)).
TemplateDrawn drawTemplate(const templates::TemplateRenderer& renderer,
                           const geometry::ExactShape& shape, const TemplateExport& request,
                           std::string& bytes, std::string& reason);

}  // namespace driver
