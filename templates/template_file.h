// Template files: the format a file name asks for, and writing a drawing whole in that format
// (through files::writeFileWhole, so that no link is followed and nothing is left half-written).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "templates/template_drawing.h"
#include "templates/template_renderer.h"

namespace templates {

// "pdf", "svg" or "dxf"; returns false, leaving format as it was, for any other name.
bool findTemplateFormat(std::string_view name, TemplateFormat& format);

// The format of a file name ending in .pdf, .svg or .dxf (in any case); false for any other.
bool formatOfFileName(std::string_view fileName, TemplateFormat& format);

// renderTemplate through the loaded renderer, then the bytes written whole as path. On failure
// path is as it was and reason holds why.
// Requires: renderer was loaded; the drawing's lengths are finite, its chord above 0.
bool writeTemplate(const TemplateRenderer& renderer, const std::filesystem::path& path,
                   const TemplateDrawing& drawing, TemplateFormat format, std::string& reason);

}  // namespace templates
