#include "wing/section_source.h"

#include <filesystem>

#include "coordinates/coordinate_read.h"
#include "wing/section_designation.h"

namespace wing {

bool resolveSection(std::string_view text, SectionSource& source, std::string& message) {
  switch (readDesignation(text, source.shape, source.name, message)) {
    case DesignationRead::kDecoded:
      source.kind = SectionKind::kExact;
      return true;
    case DesignationRead::kRefused:
      return false;
    case DesignationRead::kNotADesignation:
      break;
  }
  coordinates::CoordinateTable table;
  const std::filesystem::path path(text);
  if (!coordinates::readCoordinateFile(path, table, message)) return false;
  if (!buildTableSection(table, path.string(), source.table, message)) return false;
  source.kind = SectionKind::kTable;
  source.name = table.name.empty() ? path.filename().string() : table.name;
  return true;
}

geometry::StationPoints sourceStation(const SectionSource& source, double f) {
  return source.kind == SectionKind::kExact ? geometry::stationPoints(source.shape, f)
                                            : tableStation(source.table, f);
}

}  // namespace wing
