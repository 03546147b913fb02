// PDF files drawn with cairo: each page of a drawing at true size, its clipped layers inside
// the page's window, texts in DejaVu Sans embedded as a subset. Also the font's advances, which
// the program lays its texts out with. Only the module uses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "templates/vector_drawing.h"

namespace templates {

// Appends the PDF of every page of drawing to bytes. Returns false, with reason, when cairo
// fails. Requires: the drawing's lengths finite, every page's box of positive size.
bool renderPdf(const ZephraDrawing& drawing, std::string& bytes, std::string& reason);

// The advances, in ems, of count code points from kZephraFirstCharacter in the given weight.
void measureFont(std::int32_t weight, double* advances, std::size_t count);

}  // namespace templates
