// What the verbs that read sections share on their command lines: the --trailing-edge option's
// names and how its value is read, and the help's lines on the forms a designation takes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "driver/name_table.h"
#include "geometry/exact_section.h"

namespace driver {

struct TrailingEdgeName {
  std::string_view name;
  geometry::TrailingEdge trailingEdge;
};
constexpr std::array kTrailingEdges{TrailingEdgeName{"open", geometry::TrailingEdge::kOpen},
                                    TrailingEdgeName{"closed", geometry::TrailingEdge::kClosed}};

// What --trailing-edge needs: "a name: open, closed". Inline, so that it is made before any
// option table that follows its header.
inline const std::string kTrailingEdgeValue = "a name: " + namesOf(kTrailingEdges);

// Reads value, a name of kTrailingEdges, into trailingEdge. Returns false, with why naming the
// value and the names ("--trailing-edge sharp: not a trailing edge (open, closed)"), for another.
bool readTrailingEdge(std::string_view value, geometry::TrailingEdge& trailingEdge,
                      std::string& why);

// The help's entry for DESIGNATION (every form, 24 columns before the words) and for
// --trailing-edge, each a few lines ended by '\n'.
extern const std::string_view kDesignationHelp;
extern const std::string_view kTrailingEdgeHelp;

}  // namespace driver
