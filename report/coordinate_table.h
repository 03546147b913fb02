// The coordinate table of every fiftieth station: in percent of chord, or multiplied by the
// chord length.
#pragma once

#include "console/console_channel.h"
#include "geometry/section_records.h"
#include "report/scale_dialogue.h"

namespace report {

// True for the stations that get a row: k / 50.0 truncated, times 50, equals k.
bool isTableRow(int station);

// One unscaled row: 100 x station, upper and lower, in percent of chord.
// Requires: 1 <= station <= 1000.
void writeTableRow(console::ConsoleChannel& channel, int station,
                   const geometry::SectionTables& tables);

// The scaled table's heading and its 20 rows, stations 50 to 1000, multiplied by the chord
// length; rows of a chord below 100 show two decimals for the station, others one.
void writeScaledTable(console::ConsoleChannel& channel, const geometry::SectionTables& tables,
                      const ScaleChoice& scale);

// The whole table of a computed section, as the scale choice asks for it: the unscaled rows
// of stations 50 to 950 (no heading: the slope line carries it), or the scaled table.
void writeCoordinateTable(console::ConsoleChannel& channel, const geometry::SectionTables& tables,
                          const ScaleChoice& scale);

}  // namespace report
