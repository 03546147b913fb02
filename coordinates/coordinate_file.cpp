#include "coordinates/coordinate_file.h"

#include <string>

#include "files/safe_file.h"

namespace coordinates {

bool writeCoordinateFile(const std::filesystem::path& path, const geometry::ExactSection& section,
                         std::string_view name, Layout layout, std::string& text,
                         std::string& reason) {
  if (buildDistinctCoordinateText(section, name, layout, chordDecimals(section), text) == 0) {
    reason = "its neighbouring points cannot be told apart in " + std::to_string(kMostDecimals) +
             " decimals";
    return false;
  }
  return files::writeFileWhole(path, text, reason);
}

}  // namespace coordinates
