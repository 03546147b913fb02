#include "report/coordinate_table.h"

#include <array>

#include "console/record_output.h"
#include "report/report_layouts.h"

namespace report {
namespace {

void writeRow(console::ConsoleChannel& channel, console::LineLayout layout, float x, float upper,
              float lower) {
  const std::array values{console::realValue(x), console::realValue(upper),
                          console::realValue(lower)};
  console::writeLayoutLine(channel, layout, values);
}

}  // namespace

bool isTableRow(int station) { return static_cast<int>(station / 50.0) * 50 == station; }

void writeTableRow(console::ConsoleChannel& channel, int station,
                   const geometry::SectionTables& tables) {
  const auto x = static_cast<float>(tables.station[station] * 100.0);
  writeRow(channel, kRowLayoutFine, x, tables.upper[station], tables.lower[station]);
}

void writeScaledTable(console::ConsoleChannel& channel, const geometry::SectionTables& tables,
                      const ScaleChoice& scale) {
  const std::array heading{console::textValue("X  Yupper   Ylower")};
  console::writeLayoutLine(channel, kScaledHeadingLayout, heading);
  const double chord = scale.chordLength;
  for (int k = 1; k <= geometry::kStationCount; ++k) {
    if (!isTableRow(k)) continue;
    const auto x = static_cast<float>(tables.station[k] * chord);
    const auto upper = static_cast<float>(tables.upper[k] / 100.0 * chord);
    const auto lower = static_cast<float>(tables.lower[k] / 100.0 * chord);
    const console::LineLayout layout = scale.chordLength < 100.0f
                                           ? console::LineLayout(kRowLayoutFine)
                                           : console::LineLayout(kRowLayoutCoarse);
    writeRow(channel, layout, x, upper, lower);
  }
}

void writeCoordinateTable(console::ConsoleChannel& channel, const geometry::SectionTables& tables,
                          const ScaleChoice& scale) {
  if (isScaled(scale)) {
    writeScaledTable(channel, tables, scale);
    return;
  }
  // Neither station 1 nor the trailing edge gets a row.
  for (int k = 2; k < geometry::kStationCount; ++k) {
    if (isTableRow(k)) writeTableRow(channel, k, tables);
  }
}

}  // namespace report
