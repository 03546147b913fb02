#include "ribs/outline_offset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "wing/testing/section_testing.h"

namespace ribs {
namespace {

using wing::testing::Point;

constexpr double kTolerance = 0.005;  // the outlines' own; the tests allow 0.02

struct Rib {
  wing::Panel panel;
  wing::PlacedSection placed;
  std::vector<Point> truth;
};

// One section at a chord and a twist, both as the program places it and built independently.
Rib rib(const char* digits, double chord, double twist) {
  Rib r;
  wing::PanelRequest request;
  request.root = digits;
  request.tip = digits;
  request.rootChord = {chord, units::Unit::kMillimetre};
  request.tipChord = request.rootChord;
  request.span = {500.0, units::Unit::kMillimetre};
  request.washout = twist;
  std::string message;
  EXPECT_TRUE(wing::resolvePanel(request, r.panel, message)) << message;
  const wing::PanelStation tip = wing::panelStation(r.panel, 1.0);
  r.placed = wing::placeSection(r.panel, tip, &r.panel.tip, chord, nullptr, 0.0);
  r.truth = wing::testing::denseOutline(wing::testing::fourDigit(digits),
                                        {chord, 0.0, twist, 0.25 * chord});
  return r;
}

std::vector<Point> points(const geometry::Loop& loop) {
  std::vector<Point> out;
  for (const geometry::ExactPoint& p : loop) out.push_back({p.x, p.y});
  return out;
}

// The worst departure from distance `expected` of every vertex and of every chord between
// vertices (its quarter points and middle), inside (sign -1) or outside (+1) the true outline.
double worstDeparture(const std::vector<Point>& loop, const std::vector<Point>& truth,
                      double expected, int sign) {
  double worst = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Point& a = loop[i];
    const Point& b = loop[(i + 1) % loop.size()];
    for (const double t : {0.0, 0.25, 0.5, 0.75}) {
      const Point p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      const double inside = wing::testing::insideLoop(p, truth) ? -1.0 : 1.0;
      worst = std::max(worst,
                       std::abs(inside * wing::testing::loopDistance(p, truth) - sign * expected));
    }
  }
  return worst;
}

// The sheeting's inward offset, measured as a distance from the section built in the test:
// every vertex and every chord at the sheeting's distance inside, within 0.02 mm, the loop
// simple and counter-clockwise. 2412 at 100 mm has a 1.59 mm nose radius: 2.5 mm folds the
// offset over at the nose, and every thickness here meets the other surface's offset before
// the trailing edge, where the loop must end in one clean corner.
TEST(OutlineOffset, InsetLiesAtTheSheetingsDistanceInside) {
  struct Case {
    const char* digits;
    double chord;
    double twist;
    double sheeting;
  };
  for (const Case c : {Case{"2412", 100.0, 0.0, 0.5}, Case{"2412", 100.0, 4.0, 2.5},
                       Case{"0009", 60.0, -2.0, 1.5}, Case{"4415", 250.0, 1.5, 1.6}}) {
    SCOPED_TRACE(std::string(c.digits) + " sheeting " + std::to_string(c.sheeting));
    const Rib r = rib(c.digits, c.chord, c.twist);
    geometry::Loop inset;
    ASSERT_TRUE(insetOutline(r.placed, c.sheeting, kTolerance, 32, inset));
    const std::vector<Point> loop = points(inset);
    EXPECT_LT(worstDeparture(loop, r.truth, c.sheeting, -1), 0.02);
    EXPECT_GT(wing::testing::doubleArea(loop), 0.0);
    EXPECT_TRUE(wing::testing::isSimple(loop));
  }
}

// The kerf's outward offset of the section's outline and of an inset: at half the kerf
// outside, the trailing edge's face and its corners included.
TEST(OutlineOffset, OutsetLiesAtTheKerfsDistanceOutside) {
  const Rib r = rib("2412", 150.0, 2.0);
  geometry::Loop outline;
  sectionOutline(r.placed, kTolerance, 32, outline);
  EXPECT_LT(worstDeparture(points(outline), r.truth, 0.0, 1), 0.02);
  for (const double kerf : {0.2, 1.0}) {
    SCOPED_TRACE(kerf);
    geometry::Loop outset;
    ASSERT_TRUE(outsetLoop(outline, 0.5 * kerf, kTolerance, outset));
    const std::vector<Point> loop = points(outset);
    EXPECT_LT(worstDeparture(loop, r.truth, 0.5 * kerf, 1), 0.02);
    EXPECT_TRUE(wing::testing::isSimple(loop));
    EXPECT_GT(wing::testing::doubleArea(loop), 0.0);
  }
  // A square's outset: the sides moved out, quarter circles at the corners.
  const geometry::Loop square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  geometry::Loop outset;
  ASSERT_TRUE(outsetLoop(square, 1.0, 0.001, outset));
  const double area = 0.5 * geometry::doubleArea(outset);
  EXPECT_NEAR(area, 100.0 + 40.0 + std::numbers::pi, 0.01);
  // An L: its inner corner becomes one sharp corner 1 in from each side.
  const geometry::Loop ell{{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
  ASSERT_TRUE(outsetLoop(ell, 1.0, 0.001, outset));
  EXPECT_TRUE(std::any_of(outset.begin(), outset.end(), [](const geometry::ExactPoint& p) {
    return std::abs(p.x - 5.0) < 1e-12 && std::abs(p.y - 5.0) < 1e-12;
  }));
}

}  // namespace
}  // namespace ribs
