// Template files: the format a file name asks for, and a set of parts laid out and rendered in
// that format, as bytes or written whole (through files::writeFileWhole, so that no link is
// followed and nothing is left half-written).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "templates/part_set.h"
#include "templates/template_renderer.h"

namespace templates {

// "pdf", "svg" or "dxf"; returns false, leaving format as it was, for any other name.
bool findTemplateFormat(std::string_view name, TemplateFormat& format);

// The format of a file name ending in .pdf, .svg or .dxf (in any case); false for any other.
bool formatOfFileName(std::string_view fileName, TemplateFormat& format);

enum class Rendered {
  kMade,
  kTooManyPages,  // a PDF of more than kMaxPages pages
  kFailed,        // the module could not make it
};

// The set laid out for format (sheet_layout.h) and rendered by the loaded module into bytes.
// Else reason says why ("the drawing would need more than 1000 pages", "out of memory").
// Requires: renderer was loaded; the parts' lengths are finite.
Rendered renderPartSet(const TemplateRenderer& renderer, const PartSet& set, TemplateFormat format,
                       std::string& bytes, std::string& reason);

// renderPartSet, then the bytes written whole as path. On failure path is as it was and reason
// holds why.
bool writeTemplate(const TemplateRenderer& renderer, const std::filesystem::path& path,
                   const PartSet& set, TemplateFormat format, std::string& reason);

}  // namespace templates
