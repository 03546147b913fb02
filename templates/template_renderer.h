// The template renderers (cairo's PDF and SVG, dxflib's DXF) live in a module of their own,
// zephra-templates.so, which the program loads only when it draws a template: the libraries
// they pull in would otherwise more than double the memory of every dialogue run. This header
// is the module's interface, its one exported table of plain functions, and the loader.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "templates/template_drawing.h"

namespace templates {

enum class TemplateFormat { kPdf, kSvg, kDxf };

// Changed whenever RendererTable or TemplateDrawing changes shape.
inline constexpr int kRendererInterface = 1;

// The module hands a template's bytes back through this, so that the caller's string grows in
// the caller's own code; the drawing is only read.
using AppendBytes = void (*)(void* sink, const char* bytes, std::size_t size);

struct RendererTable {
  int interfaceVersion = 0;
  std::size_t drawingSize = 0;  // sizeof(TemplateDrawing) in the module
  // The pages drawing's PDF is tiled over (more than kMaxPages for one too large to make).
  long (*countPdfPages)(const TemplateDrawing& drawing) = nullptr;
  // Appends the file in format; false with a one-line reason (NUL-terminated, cut to
  // reasonSize) when it cannot be made.
  bool (*render)(const TemplateDrawing& drawing, TemplateFormat format, void* sink,
                 AppendBytes append, char* reason, std::size_t reasonSize) = nullptr;
};

// The name of the module's one exported function, which returns its table.
inline constexpr const char* kRendererEntry = "zephraTemplateRenderers";
using RendererEntry = const RendererTable* (*)();

// The module once loaded; both null before.
struct TemplateRenderer {
  void* module = nullptr;
  const RendererTable* table = nullptr;
};

// Where the program looks for the module: beside its own executable (the build folder), then
// libexec/zephra/, where the installation puts it, found from the executable's own place.
std::vector<std::filesystem::path> rendererLocations();

// Loads the module from the first of locations that holds one, and checks its interface.
// True at once when renderer is already loaded. On failure reason names what was tried.
bool loadRenderer(TemplateRenderer& renderer, std::span<const std::filesystem::path> locations,
                  std::string& reason);

// Through a loaded renderer. Requires: renderer was loaded; the drawing's lengths are finite,
// its chord above 0.
long countPdfPages(const TemplateRenderer& renderer, const TemplateDrawing& drawing);
bool renderTemplate(const TemplateRenderer& renderer, const TemplateDrawing& drawing,
                    TemplateFormat format, std::string& bytes, std::string& reason);

}  // namespace templates
