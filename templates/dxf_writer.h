// DXF files written directly, in the 2000 format: the drawing's one page as model space, each
// layer a DXF layer of its name in its role's colour (cut lines 1, marks 5), polylines as
// LWPOLYLINEs (closed ones flagged closed), circles, texts, every coordinate in the drawing's
// unit exactly as given, $INSUNITS 4 for millimetres and 1 for inches, the page's box as
// $EXTMIN and $EXTMAX, and the tables and objects a reader expects, every one owned where it
// belongs. Only the module uses it.
#pragma once

#include <string>

#include "templates/vector_drawing.h"

namespace templates {

// Appends the DXF of drawing's one page to bytes. Returns false, with reason, for a drawing
// that is not one page. Requires: the drawing's lengths finite.
bool writeDxf(const ZephraDrawing& drawing, std::string& bytes, std::string& reason);

}  // namespace templates
