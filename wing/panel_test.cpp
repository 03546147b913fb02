#include "wing/panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "wing/placed_section.h"
#include "wing/testing/section_testing.h"

namespace wing {
namespace {

PanelRequest taperedPanel() {
  PanelRequest request;
  request.root = "2415";
  request.tip = "2409";
  request.rootChord = {250.0, units::Unit::kMillimetre};
  request.tipChord = {15.0, units::Unit::kCentimetre};
  request.span = {600.0, units::Unit::kNone};
  request.sweep = {40.0, units::Unit::kMillimetre};
  request.washout = 3.0;
  return request;
}

TEST(Panel, GoesLinearlyFromRootToTip) {
  Panel panel;
  std::string message;
  ASSERT_TRUE(resolvePanel(taperedPanel(), panel, message)) << message;
  EXPECT_EQ(panel.tipChord, 150.0);
  EXPECT_EQ(panel.span, 600.0);
  const PanelStation middle = panelStation(panel, 0.5);
  EXPECT_DOUBLE_EQ(middle.chord, 200.0);
  EXPECT_DOUBLE_EQ(middle.leadingEdge, 20.0);
  EXPECT_DOUBLE_EQ(middle.twist, 1.5);
  const PanelStation tip = panelStation(panel, 1.0);
  EXPECT_DOUBLE_EQ(tip.chord, 150.0);
  EXPECT_DOUBLE_EQ(tip.leadingEdge, 40.0);
  EXPECT_DOUBLE_EQ(tip.twist, 3.0);
}

TEST(Panel, RefusesAPanelNamingTheOption) {
  struct Case {
    void (*change)(PanelRequest&);
    const char* message;
  };
  const Case cases[] = {
      {[](PanelRequest& r) {
         r.rootChord = {0.0, units::Unit::kNone};
       },
       "--root-chord 0 mm: must be above 0"},
      {[](PanelRequest& r) {
         r.tipChord = {-2.0, units::Unit::kInch};
       },
       "--tip-chord -2 in: must be above 0"},
      {[](PanelRequest& r) {
         r.span = {0.0, units::Unit::kCentimetre};
       },
       "--span 0 cm: must be above 0"},
      {[](PanelRequest& r) { r.twistAxis = 1.5; },
       "--twist-axis 1.5: must be a chord fraction from 0 to 1"},
      {[](PanelRequest& r) { r.twistAxis = -0.01; },
       "--twist-axis -0.01: must be a chord fraction from 0 to 1"},
      {[](PanelRequest& r) { r.washout = std::numeric_limits<double>::infinity(); },
       "--washout must be a finite angle in degrees"},
      {[](PanelRequest& r) { r.washout = 45.5; }, "--washout 45.5: must be from -45 to 45 degrees"},
      {[](PanelRequest& r) { r.washout = -1e300; },
       "--washout -1e+300: must be from -45 to 45 degrees"},
      {[](PanelRequest& r) {
         r.sweep = {std::numeric_limits<double>::quiet_NaN(), {}};
       },
       "--sweep must be a finite length"},
      // 100 m is the longest length; beyond it the outlines could no longer be followed to a
      // few micrometres in double precision (1e15 mm kept the sampler busy for minutes).
      {[](PanelRequest& r) {
         r.rootChord = {1e15, units::Unit::kNone};
       },
       "--root-chord 1e+15 mm: longer than the 100 m a length may be"},
      {[](PanelRequest& r) {
         r.span = {3937.1, units::Unit::kInch};
       },
       "--span 3937.1 in: longer than the 100 m a length may be"},
      {[](PanelRequest& r) {
         r.sweep = {-1e300, units::Unit::kMillimetre};
       },
       "--sweep -1e+300 mm: longer than the 100 m a length may be"},
      {[](PanelRequest& r) { r.root.clear(); }, "--root needs a designation or a coordinate file"},
      {[](PanelRequest& r) { r.tip = "2400"; }, "--tip: 2400 has zero thickness"},
      {[](PanelRequest& r) { r.root = "/nonexistent/zephra-root.dat"; },
       "--root: cannot read /nonexistent/zephra-root.dat: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    PanelRequest request = taperedPanel();
    c.change(request);
    Panel panel;
    std::string message;
    EXPECT_FALSE(resolvePanel(request, panel, message));
    EXPECT_EQ(message, c.message);
  }
  // Both ends of the twist axis are fine, and so is a forward sweep, and 100 m.
  for (const double axis : {0.0, 1.0}) {
    PanelRequest request = taperedPanel();
    request.twistAxis = axis;
    request.sweep = {axis == 0.0 ? -30.0 : -10000.0, units::Unit::kCentimetre};
    request.span = {100000.0, units::Unit::kMillimetre};
    Panel panel;
    std::string message;
    EXPECT_TRUE(resolvePanel(request, panel, message)) << message;
  }
}

// The ruled blend of 2415 at 250 mm and 2409 at 150 mm half way: every point is the mean of
// the two sections' points at the same station, placed 20 mm aft and turned 1.5 degrees about
// the quarter chord of 200 mm; its thickness is (37.5 + 13.5) / 2 = 25.5 mm.
TEST(PlacedSection, BlendsTwoSectionsAndTurnsThemAboutTheTwistAxis) {
  Panel panel;
  std::string message;
  ASSERT_TRUE(resolvePanel(taperedPanel(), panel, message)) << message;
  const PanelStation middle = panelStation(panel, 0.5);
  const PlacedSection rib = placeSection(panel, middle, &panel.root, 125.0, &panel.tip, 75.0);
  const testing::FourDigit root = testing::fourDigit("2415");
  const testing::FourDigit tip = testing::fourDigit("2409");
  const testing::Placement at{1.0, 20.0, 1.5, 20.0 + 0.25 * 200.0};
  double thickest = 0.0;
  for (int i = 0; i <= 200; ++i) {
    const double x = i / 200.0;
    SCOPED_TRACE(x);
    const geometry::StationPoints points = placedStation(rib, x);
    for (const int sign : {1, -1}) {
      const testing::Point a = testing::surfacePoint(root, x, sign);
      const testing::Point b = testing::surfacePoint(tip, x, sign);
      const testing::Point truth =
          testing::place(at, {125.0 * a.x + 75.0 * b.x, 125.0 * a.y + 75.0 * b.y});
      const geometry::ExactPoint& got = sign > 0 ? points.upper : points.lower;
      EXPECT_NEAR(got.x, truth.x, 1e-9);
      EXPECT_NEAR(got.y, truth.y, 1e-9);
    }
    thickest = std::max(
        thickest, std::hypot(points.upper.x - points.lower.x, points.upper.y - points.lower.y));
  }
  EXPECT_NEAR(thickest, 25.5, 0.01);
  // Nose down: the leading edge is below the pivot's line, by 50 sin 1.5 deg = 1.309 mm.
  EXPECT_NEAR(placedStation(rib, 0.0).upper.y, -50.0 * std::sin(1.5 * std::numbers::pi / 180.0),
              1e-9);
}

// The outline's parameter runs counter-clockwise: upper trailing edge, nose at q = 1, lower
// trailing edge, on stations (1 - q)^2 (1 - 1e-9); its tangent is the curve's own derivative.
TEST(PlacedSection, TracesTheOutlineCounterClockwise) {
  Panel panel;
  std::string message;
  ASSERT_TRUE(resolvePanel(taperedPanel(), panel, message)) << message;
  const PlacedSection root =
      placeSection(panel, panelStation(panel, 0.0), &panel.root, 250.0, nullptr, 0.0);
  const testing::FourDigit s = testing::fourDigit("2415");
  const testing::Placement at{250.0, 0.0, 0.0, 62.5};
  constexpr double kLast = 1.0 - 1e-9;
  for (const double q : {0.0, 0.25, 0.9, 1.0, 1.1, 1.6, 2.0}) {
    SCOPED_TRACE(q);
    const testing::Point truth = testing::place(
        at, testing::surfacePoint(s, kLast * (1.0 - q) * (1.0 - q), q < 1.0 ? 1 : -1));
    const geometry::ExactPoint got = outlinePoint(root, q);
    EXPECT_NEAR(got.x, truth.x, 1e-9);
    EXPECT_NEAR(got.y, truth.y, 1e-9);
    const double h = 1e-4;
    const double a = std::max(q - h, 0.0);
    const double b = std::min(q + h, 2.0);
    const testing::Point p0 =
        testing::place(at, testing::surfacePoint(s, (1.0 - a) * (1.0 - a), a < 1.0 ? 1 : -1));
    const testing::Point p1 =
        testing::place(at, testing::surfacePoint(s, (1.0 - b) * (1.0 - b), b < 1.0 ? 1 : -1));
    const geometry::ExactPoint tangent = outlineTangent(root, q);
    const double scale = std::hypot(tangent.x, tangent.y);
    EXPECT_NEAR(tangent.x / scale, (p1.x - p0.x) / std::hypot(p1.x - p0.x, p1.y - p0.y), 2e-3);
    EXPECT_NEAR(tangent.y / scale, (p1.y - p0.y) / std::hypot(p1.x - p0.x, p1.y - p0.y), 2e-3);
  }
  EXPECT_DOUBLE_EQ(upperParameter(root, 0.36 * kLast), 0.4);
  EXPECT_DOUBLE_EQ(lowerParameter(root, 0.36 * kLast), 1.6);
  EXPECT_DOUBLE_EQ(stationOf(root, 1.6), 0.36 * kLast);
  EXPECT_EQ(upperParameter(root, 1.0), 0.0);
  EXPECT_EQ(lowerParameter(root, 1.0), 2.0);
}

}  // namespace
}  // namespace wing
