// The export verb's drawings: full-size PDF, SVG and DXF templates of a section, drawn from
// the same exact points as its coordinate files. Their chord is a real length: a bare number
// is millimetres, and a template without --chord is drawn at 100 mm.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <span>

#include "geometry/chord_length.h"
#include "geometry/exact_section.h"
#include "templates/section_template.h"
#include "templates/template_drawing.h"
#include "templates/template_file.h"

namespace driver {

// The chord of a template from --chord (given: whether it was on the command line).
templates::TemplateChord templateChordOf(const geometry::ChordLength& chord, bool given);

// What a template of designation is drawn with, beside its shape.
struct TemplateExport {
  std::span<const double> stations;
  templates::TemplateChord chord;
  templates::Paper paper = templates::Paper::kA4;
  templates::TemplateFormat format = templates::TemplateFormat::kPdf;
};

// Writes designation's template as path, or to out when path is empty. Returns 0, 2 for a PDF
// that would need more than templates::kMaxPages pages (named on errors, nothing written) or
// failedStatus for a file that cannot be written (named on errors).
int exportTemplate(std::int32_t designation, const geometry::ExactShape& shape,
                   const TemplateExport& request, const std::filesystem::path& path,
                   std::ostream& out, std::ostream& errors, int failedStatus);

}  // namespace driver
