#include "coordinates/coordinate_file.h"

#include "files/safe_file.h"

namespace coordinates {

bool writeCoordinateFile(const std::filesystem::path& path, const geometry::ExactSection& section,
                         std::string_view name, Layout layout, std::string& text,
                         std::string& reason) {
  buildCoordinateText(section, name, layout, text);
  return files::writeFileWhole(path, text, reason);
}

}  // namespace coordinates
