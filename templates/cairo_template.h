// PDF and SVG templates, drawn with cairo at true size. The PDF is tiled over pages of the
// drawing's paper (see page_plan.h), each page labelled and marked for alignment; the SVG is one
// sheet of the template's own size plus 10 mm margins, in millimetre document units. Text is
// set in DejaVu Sans, which cairo embeds as a subset.
#pragma once

#include <string>

#include "templates/template_drawing.h"

namespace templates {

// The pages the PDF of drawing is tiled over (more than kMaxPages for one too large to make).
// Requires: as renderPdf.
long countPdfPages(const TemplateDrawing& drawing);

// The PDF file's bytes. Returns false, with reason, when cairo fails or the template would need
// more than kMaxPages pages.
// Requires: the drawing's lengths are finite, its chord above 0.
bool renderPdf(const TemplateDrawing& drawing, std::string& bytes, std::string& reason);

// The SVG file's bytes. Returns false, with reason, when cairo fails.
// Requires: as renderPdf.
bool renderSvg(const TemplateDrawing& drawing, std::string& bytes, std::string& reason);

}  // namespace templates
