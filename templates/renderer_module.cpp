// The template module's one exported function: the table of its renderers, which the program
// finds with dlsym once it has loaded the module (see template_renderer.h). Nothing thrown
// inside the drawing libraries leaves the module.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "templates/cairo_template.h"
#include "templates/dxf_template.h"
#include "templates/page_plan.h"
#include "templates/template_renderer.h"

namespace templates {
namespace {

void copyReason(const std::string& text, char* reason, std::size_t reasonSize) {
  if (reasonSize == 0) return;
  const std::size_t length = std::min(text.size(), reasonSize - 1);
  std::memcpy(reason, text.data(), length);
  reason[length] = '\0';
}

long countPages(const TemplateDrawing& drawing) {
  try {
    return countPdfPages(drawing);
  } catch (...) {
    return kMaxPages + 1L;  // too large to make, which the caller refuses
  }
}

bool render(const TemplateDrawing& drawing, TemplateFormat format, void* sink, AppendBytes append,
            char* reason, std::size_t reasonSize) {
  std::string bytes;
  std::string failure;
  bool made = false;
  try {
    switch (format) {
      case TemplateFormat::kSvg:
        made = renderSvg(drawing, bytes, failure);
        break;
      case TemplateFormat::kDxf:
        made = renderDxf(drawing, bytes, failure);
        break;
      case TemplateFormat::kPdf:
        made = renderPdf(drawing, bytes, failure);
        break;
    }
  } catch (const std::bad_alloc&) {
    made = false;
    failure = "out of memory";
  } catch (...) {
    made = false;
    failure = "the drawing library failed";
  }
  if (!made) {
    copyReason(failure, reason, reasonSize);
    return false;
  }
  append(sink, bytes.data(), bytes.size());
  return true;
}

constexpr RendererTable kTable{kRendererInterface, sizeof(TemplateDrawing), countPages, render};

}  // namespace
}  // namespace templates

extern "C" __attribute__((visibility("default"))) const templates::RendererTable*
zephraTemplateRenderers() {
  return &templates::kTable;
}
