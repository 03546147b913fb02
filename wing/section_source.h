// Where a wing's section comes from: an exact shape from its designation, or a coordinate
// file drawn smoothly through its points. Both answer the same question, the two surface
// points at a chord fraction, so ribs and foam cores pair root and tip points by station
// whatever the two sources are.
#pragma once

#include <string>
#include <string_view>

#include "geometry/exact_section.h"
#include "wing/table_section.h"

namespace wing {

enum class SectionKind {
  kExact,  // shape: the station is the mean-line abscissa
  kTable,  // table: the station is the fraction along the chord
};

// The last station of an outline: short of the trailing edge by far less than any drawn
// length, so that a mean line whose slope has no bound there (the a = 1 line's) is never
// evaluated at its end.
constexpr double kLastStation = 1.0 - 1e-9;

struct SectionSource {
  SectionKind kind = SectionKind::kExact;
  std::string name;  // "NACA 2415", or a file's name line (its file name where that is empty)
  geometry::ExactShape shape;
  TableSection table;
  // The last station where both surfaces still run aft: kLastStation, or, where the a = 1
  // mean line's slope grows without bound, the station from which it would turn the laid-off
  // thickness round and the lower surface forward again in a hook (a few 1e-5 of the chord).
  double lastStation = kLastStation;
};

// The section a command line's text names: a designation (see section_designation.h), else a
// coordinate file read and drawn through its points; lastStation found. Returns false with
// message, the designation's refusal or the file's reading message naming the file and line.
bool resolveSection(std::string_view text, SectionSource& source, std::string& message);

// The upper and lower surface points at station f in [0, 1], chord 1, leading edge at (0, 0).
geometry::StationPoints sourceStation(const SectionSource& source, double f);

}  // namespace wing
