// SVG files written directly: one sheet at true size (width and height in millimetres, one
// user unit a millimetre), each layer a group named by its id and stroked in its role's colour
// (cut lines red and unfilled, marks blue, the sheet's furniture black), texts as text in
// DejaVu Sans. Only the module uses it.
#pragma once

#include <string>

#include "templates/vector_drawing.h"

namespace templates {

// Appends the SVG of drawing's one page to bytes. Returns false, with reason, for a drawing
// that is not one page. Requires: the drawing's lengths finite.
bool writeSvg(const ZephraDrawing& drawing, std::string& bytes, std::string& reason);

}  // namespace templates
