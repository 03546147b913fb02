// DXF drawings for cutters and CAD, written with dxflib: the section's outline as one closed
// polyline through the drawing's points, the chord line, the mean line and the leading-edge
// circle, each on a layer of its own, in the drawing's unit. No title block.
#pragma once

#include <string>

#include "templates/template_drawing.h"

namespace templates {

inline constexpr const char* kOutlineLayer = "OUTLINE";
inline constexpr const char* kChordLayer = "CHORD";
inline constexpr const char* kMeanLineLayer = "MEAN_LINE";
inline constexpr const char* kCircleLayer = "LE_CIRCLE";

// The DXF file's bytes (AutoCAD 2000 format, $INSUNITS 4 for millimetres, 1 for inches).
// Returns false, with reason, when dxflib's output cannot be made.
bool renderDxf(const TemplateDrawing& drawing, std::string& bytes, std::string& reason);

}  // namespace templates
