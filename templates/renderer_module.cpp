// The drawing module's one exported function: the table of its renderers, which the program
// finds with dlsym once it has loaded the module (see vector_drawing.h and
// template_renderer.h). Nothing thrown inside the drawing libraries leaves the module.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "templates/dxf_writer.h"
#include "templates/pdf_renderer.h"
#include "templates/svg_writer.h"
#include "templates/vector_drawing.h"

namespace templates {
namespace {

void copyReason(const std::string& text, char* reason, std::size_t reasonSize) {
  if (reasonSize == 0) return;
  const std::size_t length = std::min(text.size(), reasonSize - 1);
  std::memcpy(reason, text.data(), length);
  reason[length] = '\0';
}

void fontAdvances(std::int32_t weight, double* advances, std::size_t count) {
  count = std::min<std::size_t>(count, kZephraCharacterCount);
  try {
    measureFont(weight, advances, count);
  } catch (...) {
    std::fill(advances, advances + count, 0.6);  // about a letter's width
  }
}

std::int32_t render(const ZephraDrawing* drawing, std::int32_t format, void* sink,
                    ZephraAppend append, char* reason, std::size_t reasonSize) {
  std::string bytes;
  std::string failure;
  bool made = false;
  try {
    switch (format) {
      case kZephraPdf:
        made = renderPdf(*drawing, bytes, failure);
        break;
      case kZephraSvg:
        made = writeSvg(*drawing, bytes, failure);
        break;
      case kZephraDxf:
        made = writeDxf(*drawing, bytes, failure);
        break;
      default:
        failure = "no such format";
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
    return 0;
  }
  append(sink, bytes.data(), bytes.size());
  return 1;
}

constexpr ZephraRenderer kTable{kZephraDrawingInterface, 0, sizeof(ZephraDrawing), fontAdvances,
                                render};

}  // namespace
}  // namespace templates

extern "C" __attribute__((visibility("default"))) const ZephraRenderer* zephraDrawingRenderer() {
  return &templates::kTable;
}
