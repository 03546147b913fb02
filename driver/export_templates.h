// The export verb's drawings: full-size PDF, SVG and DXF templates of a section, drawn from
// the same exact points as its coordinate files. Their chord is a real length: a bare number
// is millimetres, and a template without --chord is drawn at 100 mm.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "geometry/exact_section.h"
#include "templates/section_template.h"
#include "templates/template_drawing.h"
#include "templates/template_file.h"
#include "units/length.h"

namespace driver {

// The chord of a template from --chord: a bare number is millimetres; none gives 100 mm.
templates::TemplateChord templateChordOf(const std::optional<units::Length>& chord);

// What a template of designation is drawn with, beside its shape.
struct TemplateExport {
  std::span<const double> stations;
  templates::TemplateChord chord;
  templates::Paper paper = templates::Paper::kA4;
  templates::TemplateFormat format = templates::TemplateFormat::kPdf;
};

// How drawing a template ended; else reason holds the message ("NACA 9999: the PDF would
// need more than 1000 pages ...", "cannot draw NACA 2412: out of memory").
enum class TemplateDrawn {
  kDrawn,
  kTooLarge,  // a PDF of more than templates::kMaxPages pages
  kFailed,    // the drawing library failed
};

// designation's template file as bytes.
// Requires: renderer was loaded.
TemplateDrawn drawTemplate(const templates::TemplateRenderer& renderer, std::int32_t designation,
                           const geometry::ExactShape& shape, const TemplateExport& request,
                           std::string& bytes, std::string& reason);

}  // namespace driver
