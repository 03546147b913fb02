#include "wing/section_source.h"

#include <cmath>
#include <filesystem>

#include "coordinates/coordinate_read.h"
#include "wing/section_designation.h"

namespace wing {
namespace {

// Where the search for a hook begins and how finely it steps: 1 - x from 1e-2 down to
// 1 - kLastStation, twenty steps a decade.
constexpr double kHookSearchStart = 1e-2;
constexpr double kHookSearchStep = 0.8912509381337456;  // 10^(-1/20)

// Whether both surfaces run aft at station x (chord 1).
bool runsAft(const SectionSource& source, double x) {
  const double h = 1e-3 * (1.0 - x);
  const geometry::StationPoints a = sourceStation(source, x - h);
  const geometry::StationPoints b = sourceStation(source, x);
  return b.upper.x > a.upper.x && b.lower.x > a.lower.x;
}

double lastStationOf(const SectionSource& source) {
  if (source.kind != SectionKind::kExact ||
      source.shape.meanLineKind != geometry::MeanLineKind::kUniform) {
    return kLastStation;
  }
  double last = 1.0 - kHookSearchStart;
  for (double rest = kHookSearchStart; rest >= 1.0 - kLastStation; rest *= kHookSearchStep) {
    if (!runsAft(source, 1.0 - rest)) return last;
    last = 1.0 - rest;
  }
  return kLastStation;
}

}  // namespace

bool resolveSection(std::string_view text, SectionSource& source, std::string& message) {
  switch (readDesignation(text, source.shape, source.name, message)) {
    case DesignationRead::kDecoded:
      source.kind = SectionKind::kExact;
      source.lastStation = lastStationOf(source);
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
  source.lastStation = kLastStation;
  return true;
}

geometry::StationPoints sourceStation(const SectionSource& source, double f) {
  return source.kind == SectionKind::kExact ? geometry::stationPoints(source.shape, f)
                                            : tableStation(source.table, f);
}

}  // namespace wing
