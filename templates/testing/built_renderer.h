// For the templates' tests and benchmarks: the drawing module built beside the program
// (ZEPHRA_TEMPLATE_MODULE, its path, given by the build), loaded once for the whole binary.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "templates/template_renderer.h"

namespace templates {

inline const TemplateRenderer& builtRenderer() {
  static TemplateRenderer renderer;
  if (renderer.table == nullptr) {
    const std::filesystem::path module = ZEPHRA_TEMPLATE_MODULE;
    std::string reason;
    if (!loadRenderer(renderer, std::span(&module, 1), reason)) {
      std::fprintf(stderr, "%s\n", reason.c_str());
      std::abort();
    }
  }
  return renderer;
}

}  // namespace templates
