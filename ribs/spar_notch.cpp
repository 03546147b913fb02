#include "ribs/spar_notch.h"

#include <algorithm>

namespace ribs {
namespace {

// How many places across a notch's width the other surface is looked at.
constexpr int kFloorSamples = 16;
// How far beyond the outline a notch's rectangle reaches (millimetres).
constexpr double kBeyond = 10.0;

}  // namespace

void verticalCrossings(const geometry::Loop& loop, double x, std::vector<double>& ys) {
  ys.clear();
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const geometry::ExactPoint& a = loop[i];
    const geometry::ExactPoint& b = loop[(i + 1) % loop.size()];
    if ((a.x <= x) != (b.x <= x)) ys.push_back(a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x));
  }
}

NotchFault placeNotch(const geometry::Loop& sheeted, double centre, double width, double depth,
                      SparSide side, NotchPlace& place, double& deepest) {
  const auto [least, most] = std::minmax_element(
      sheeted.begin(), sheeted.end(),
      [](const geometry::ExactPoint& a, const geometry::ExactPoint& b) { return a.x < b.x; });
  place = {side, centre - 0.5 * width, centre + 0.5 * width, 0.0};
  if (place.left <= least->x) return NotchFault::kPastLeadingEdge;
  if (place.right >= most->x) return NotchFault::kPastTrailingEdge;
  std::vector<double> ys;
  verticalCrossings(sheeted, centre, ys);
  const bool top = side == SparSide::kTop;
  const double surface =
      top ? *std::max_element(ys.begin(), ys.end()) : *std::min_element(ys.begin(), ys.end());
  // The other surface's nearest approach to this one anywhere under the notch.
  double nearest = top ? -1e300 : 1e300;
  for (int k = 0; k <= kFloorSamples; ++k) {
    verticalCrossings(sheeted, place.left + (place.right - place.left) * k / kFloorSamples, ys);
    nearest = top ? std::max(nearest, *std::min_element(ys.begin(), ys.end()))
                  : std::min(nearest, *std::max_element(ys.begin(), ys.end()));
  }
  deepest = top ? surface - nearest : nearest - surface;
  place.floor = top ? surface - depth : surface + depth;
  return depth < deepest ? NotchFault::kNone : NotchFault::kTooDeep;
}

geometry::Loop notchRectangle(const NotchPlace& place, const geometry::Loop& sheeted) {
  const auto [low, high] = std::minmax_element(
      sheeted.begin(), sheeted.end(),
      [](const geometry::ExactPoint& a, const geometry::ExactPoint& b) { return a.y < b.y; });
  if (place.side == SparSide::kTop) {
    const double open = high->y + kBeyond;
    return {{place.left, place.floor},
            {place.left, open},
            {place.right, open},
            {place.right, place.floor}};
  }
  const double open = low->y - kBeyond;
  return {{place.left, open},
          {place.left, place.floor},
          {place.right, place.floor},
          {place.right, open}};
}

}  // namespace ribs
