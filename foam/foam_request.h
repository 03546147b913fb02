// What a foam core is cut from, as the command line gives it: the panel, the hot wire's kerf,
// how far the towers stand from the block's faces, the feed, and the lead-in.
#pragma once

#include <optional>

#include "units/length.h"
#include "wing/panel.h"

namespace foam {

constexpr double kDefaultFeed = 200.0;  // millimetres a minute
// The feeds a move may be given (millimetres a minute): no slower than a file's three
// decimals of inches a minute still tell from a standstill, no faster than any wire cuts.
constexpr double kSlowestFeed = 1.0;
constexpr double kFastestFeed = 100000.0;
constexpr double kDefaultLeadIn = 10.0;  // millimetres

struct FoamRequest {
  wing::PanelRequest panel;
  units::Length kerf;          // the width the wire burns away; 0: none
  std::optional<int> points;   // --points N: N stations a surface; else as dense as needed
  units::Length towerGap;      // from each face to its tower; 0: the towers at the faces
  double feed = kDefaultFeed;  // --feed, millimetres a minute
  units::Length leadIn{kDefaultLeadIn, units::Unit::kMillimetre};
};

}  // namespace foam
