// The drawing module, zephra-templates.so, which renders the program's drawings (PDF with
// cairo, SVG and DXF written directly): the program loads it only when it draws, since cairo and
// the libraries behind it would otherwise more than double the memory of every dialogue run.
// This is the loader, and the one call that hands a drawing over, through its C form
// (vector_drawing.h).
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "templates/drawing.h"
#include "templates/text_metrics.h"
#include "templates/vector_drawing.h"

namespace templates {

enum class TemplateFormat { kPdf, kSvg, kDxf };

// The module once loaded, and its font's advances; table null before.
struct TemplateRenderer {
  void* module = nullptr;
  const ZephraRenderer* table = nullptr;
  TextMetrics metrics;
};

// Where the program looks for the module: beside its own executable (the build folder), then
// libexec/zephra/, where the installation puts it, found from the executable's own place.
std::vector<std::filesystem::path> rendererLocations();

// Loads the module from the first of locations that holds one, checks its interface and reads
// its font's advances. True at once when renderer is already loaded. On failure reason names
// what was tried.
bool loadRenderer(TemplateRenderer& renderer, std::span<const std::filesystem::path> locations,
                  std::string& reason);

// The drawing as a file in format (a PDF of every page; SVG and DXF take a drawing of one
// page), in bytes. False, with reason, when the module cannot make it.
// Requires: renderer was loaded; the drawing's lengths are finite.
bool renderDrawing(const TemplateRenderer& renderer, const Drawing& drawing, TemplateFormat format,
                   std::string& bytes, std::string& reason);

}  // namespace templates
