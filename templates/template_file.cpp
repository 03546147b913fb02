#include "templates/template_file.h"

#include <array>
#include <cctype>

#include "files/safe_file.h"
#include "templates/page_plan.h"
#include "templates/sheet_layout.h"

namespace templates {
namespace {

struct FormatName {
  std::string_view name;
  TemplateFormat format;
};

constexpr std::array kFormatNames{
    FormatName{"pdf", TemplateFormat::kPdf},
    FormatName{"svg", TemplateFormat::kSvg},
    FormatName{"dxf", TemplateFormat::kDxf},
};

}  // namespace

bool findTemplateFormat(std::string_view name, TemplateFormat& format) {
  for (const FormatName& entry : kFormatNames) {
    if (entry.name == name) {
      format = entry.format;
      return true;
    }
  }
  return false;
}

bool formatOfFileName(std::string_view fileName, TemplateFormat& format) {
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || fileName.size() - dot != 4) return false;
  std::string extension;
  for (const char c : fileName.substr(dot + 1)) {
    extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return findTemplateFormat(extension, format);
}

Rendered renderPartSet(const TemplateRenderer& renderer, const PartSet& set, TemplateFormat format,
                       std::string& bytes, std::string& reason) {
  Drawing drawing;
  switch (format) {
    case TemplateFormat::kPdf: {
      const long pages = layOutPdf(set, renderer.metrics, drawing);
      if (pages > kMaxPages) {
        reason = "the drawing would need more than " + std::to_string(kMaxPages) + " pages";
        return Rendered::kTooManyPages;
      }
      break;
    }
    case TemplateFormat::kSvg:
      layOutSvg(set, renderer.metrics, drawing);
      break;
    case TemplateFormat::kDxf:
      layOutDxf(set, renderer.metrics, drawing);
      break;
  }
  return renderDrawing(renderer, drawing, format, bytes, reason) ? Rendered::kMade
                                                                 : Rendered::kFailed;
}

bool writeTemplate(const TemplateRenderer& renderer, const std::filesystem::path& path,
                   const PartSet& set, TemplateFormat format, std::string& reason) {
  std::string bytes;
  return renderPartSet(renderer, set, format, bytes, reason) == Rendered::kMade &&
         files::writeFileWhole(path, bytes, reason);
}

}  // namespace templates
