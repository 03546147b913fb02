#include "templates/template_renderer.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <system_error>

namespace templates {
namespace {

constexpr const char* kModuleName = "zephra-templates.so";
constexpr std::size_t kReasonRoom = 512;

void appendToString(void* sink, const char* bytes, std::size_t size) {
  static_cast<std::string*>(sink)->append(bytes, size);
}

std::int32_t formatCode(TemplateFormat format) {
  switch (format) {
    case TemplateFormat::kSvg:
      return kZephraSvg;
    case TemplateFormat::kDxf:
      return kZephraDxf;
    case TemplateFormat::kPdf:
      break;
  }
  return kZephraPdf;
}

}  // namespace

// The font library keeps the fonts it has looked up, and its configuration, until the process
// ends, and the C library the search path it split from LOCPATH when it looked up the locale's
// paper. The sanitizer build's leak checker reads these hooks from the program itself, so they
// live here, beside the loader that every program drawing a template links in; it still
// reports any drawing object of ours left behind.
#if defined(__SANITIZE_ADDRESS__)
#define ZEPHRA_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZEPHRA_LEAK_CHECKED 1
#endif
#endif
#if defined(ZEPHRA_LEAK_CHECKED)
// NOLINTNEXTLINE(bugprone-reserved-identifier): the checker's own hooks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:argz_add_sep\n";
}
// Quietly: the program's standard error is part of what its tests check.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

std::vector<std::filesystem::path> rendererLocations() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::filesystem::path folder = program.parent_path();
  return {folder / kModuleName,
          (folder / ZEPHRA_RENDERER_FROM_BIN / kModuleName).lexically_normal()};
}

bool loadRenderer(TemplateRenderer& renderer, std::span<const std::filesystem::path> locations,
                  std::string& reason) {
  if (renderer.table != nullptr) return true;
  std::string tried;
  for (const std::filesystem::path& location : locations) {
    if (access(location.c_str(), F_OK) != 0) {
      tried += (tried.empty() ? "" : ", ") + location.string();
      continue;
    }
    void* module = dlopen(location.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      const char* message = dlerror();
      reason = "cannot load " + location.string() + ": " + (message != nullptr ? message : "");
      return false;
    }
    auto entry = reinterpret_cast<ZephraRendererEntry>(dlsym(module, kZephraRendererEntry));
    const ZephraRenderer* table = entry != nullptr ? entry() : nullptr;
    if (table == nullptr || table->interfaceVersion != kZephraDrawingInterface ||
        table->drawingSize != sizeof(ZephraDrawing) || table->render == nullptr ||
        table->fontAdvances == nullptr) {
      dlclose(module);
      reason = location.string() + " is not this program's template module";
      return false;
    }
    renderer.module = module;
    renderer.table = table;
    table->fontAdvances(kZephraRegular, renderer.metrics.regular.data(),
                        renderer.metrics.regular.size());
    table->fontAdvances(kZephraBold, renderer.metrics.bold.data(), renderer.metrics.bold.size());
    return true;
  }
  reason = "the template module " + std::string(kModuleName) + " is missing (looked for " +
           (tried.empty() ? std::string("nothing") : tried) + ")";
  return false;
}

bool renderDrawing(const TemplateRenderer& renderer, const Drawing& drawing, TemplateFormat format,
                   std::string& bytes, std::string& reason) {
  VectorDrawing vector;
  toVectorDrawing(drawing, vector);
  std::array<char, kReasonRoom> message{};
  bytes.clear();
  if (renderer.table->render(&vector.drawing, formatCode(format), &bytes, appendToString,
                             message.data(), message.size()) != 0) {
    return true;
  }
  reason = message.data();
  return false;
}

}  // namespace templates
