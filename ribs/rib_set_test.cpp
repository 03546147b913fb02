#include "ribs/rib_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "wing/placed_section.h"
#include "wing/testing/section_testing.h"

namespace ribs {
namespace {

using wing::testing::FourDigit;
using wing::testing::Point;

RibSetRequest taperedSet(int ribs) {
  RibSetRequest request;
  request.panel.root = "2415";
  request.panel.tip = "2409";
  request.panel.rootChord = {250.0, units::Unit::kMillimetre};
  request.panel.tipChord = {150.0, units::Unit::kMillimetre};
  request.panel.span = {600.0, units::Unit::kMillimetre};
  request.ribs = ribs;
  return request;
}

std::vector<Point> points(const Polyline& line) {
  std::vector<Point> out;
  for (const geometry::ExactPoint& p : line) out.push_back({p.x, p.y});
  return out;
}

// The ruled rib built here: (1 - s) c_root P_root(x) + s c_tip P_tip(x) at each station and
// surface, turned by twist degrees about (F c, 0).
std::vector<Point> ruledRib(const FourDigit& root, const FourDigit& tip, double rootChord,
                            double tipChord, double s, double twist, double axis = 0.25) {
  const double chord = (1.0 - s) * rootChord + s * tipChord;
  const wing::testing::Placement at{1.0, 0.0, twist, axis * chord};
  std::vector<Point> loop;
  constexpr int kStations = 6000;
  for (int side = 1; side >= -1; side -= 2) {
    for (int k = 0; k <= kStations; ++k) {
      const int i = side > 0 ? kStations - k : k;
      if (side < 0 && i == 0) continue;
      const double x = 0.5 * (1.0 - std::cos(std::numbers::pi * i / kStations));
      const Point a = wing::testing::surfacePoint(root, x, side);
      const Point b = wing::testing::surfacePoint(tip, x, side);
      loop.push_back(wing::testing::place(at, {(1.0 - s) * rootChord * a.x + s * tipChord * b.x,
                                               (1.0 - s) * rootChord * a.y + s * tipChord * b.y}));
    }
  }
  return loop;
}

// The y of every crossing of the line x = c with a closed loop, and of y = c likewise.
std::vector<double> crossingsAtX(const std::vector<Point>& loop, double c) {
  std::vector<double> ys;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Point& a = loop[i];
    const Point& b = loop[(i + 1) % loop.size()];
    if ((a.x <= c) != (b.x <= c)) ys.push_back(a.y + (c - a.x) * (b.y - a.y) / (b.x - a.x));
  }
  std::sort(ys.begin(), ys.end());
  return ys;
}

std::vector<double> crossingsAtY(const std::vector<Point>& loop, double c) {
  std::vector<Point> turned;
  turned.reserve(loop.size());
  for (const Point& p : loop) turned.push_back({p.y, p.x});
  return crossingsAtX(turned, c);
}

// The worst departure of the loop's vertices and chords from `expected` inside (negative) or
// outside (positive) the true outline.
double worstDeparture(const std::vector<Point>& loop, const std::vector<Point>& truth,
                      double expected) {
  double worst = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Point& a = loop[i];
    const Point& b = loop[(i + 1) % loop.size()];
    for (const double t : {0.0, 0.5}) {
      const Point p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
      const double signed_ = (wing::testing::insideLoop(p, truth) ? -1.0 : 1.0) *
                             wing::testing::loopDistance(p, truth);
      worst = std::max(worst, std::abs(signed_ - expected));
    }
  }
  return worst;
}

double verticalThickness(const std::vector<Point>& loop) {
  double most = 0.0;
  for (double x = 1.0; x < 250.0; x += 0.25) {
    const std::vector<double> ys = crossingsAtX(loop, x);
    if (ys.size() >= 2) most = std::max(most, ys.back() - ys.front());
  }
  return most;
}

// 2415 x 250 mm to 2409 x 150 mm, three ribs: the middle one ruled is (37.5 + 13.5) / 2 =
// 25.5 mm thick and follows the blend built here; parametric, it is the exact 2412 at
// 200 mm, 24.0 mm thick. The thickness is measured across the cut outline, vertically.
TEST(RibSet, BlendsRootAndTipRuledOrParametric) {
  RibSet set;
  std::string message;
  RibSetRequest request = taperedSet(3);
  ASSERT_TRUE(buildRibSet(request, set, message)) << message;
  ASSERT_EQ(set.parts.size(), 3u);
  EXPECT_EQ(set.parts[1].label, "RIB 2");
  EXPECT_EQ(set.name, "NACA 2415 to NACA 2409 ribs");
  EXPECT_EQ(set.titleLines,
            (std::vector<std::string>{"Ribs: NACA 2415 250 mm to NACA 2409 150 mm, ruled blend",
                                      "span 600 mm, 3 ribs"}));
  const std::vector<Point> ruled = points(set.parts[1].cuts.at(0));
  EXPECT_NEAR(verticalThickness(ruled), 25.5, 0.05);
  const FourDigit root = wing::testing::fourDigit("2415");
  const FourDigit tip = wing::testing::fourDigit("2409");
  EXPECT_LT(worstDeparture(ruled, ruledRib(root, tip, 250.0, 150.0, 0.5, 0.0), 0.0), 0.02);
  // The root and tip ribs are the sections themselves.
  EXPECT_LT(worstDeparture(points(set.parts[0].cuts.at(0)),
                           ruledRib(root, tip, 250.0, 150.0, 0.0, 0.0), 0.0),
            0.02);
  EXPECT_LT(worstDeparture(points(set.parts[2].cuts.at(0)),
                           ruledRib(root, tip, 250.0, 150.0, 1.0, 0.0), 0.0),
            0.02);

  request.blend = Blend::kParametric;
  ASSERT_TRUE(buildRibSet(request, set, message)) << message;
  const std::vector<Point> parametric = points(set.parts[1].cuts.at(0));
  EXPECT_NEAR(verticalThickness(parametric), 24.0, 0.05);
  const FourDigit middle = wing::testing::fourDigit("2412");
  EXPECT_LT(worstDeparture(parametric, ruledRib(middle, middle, 200.0, 200.0, 0.5, 0.0), 0.0),
            0.02);
  EXPECT_EQ(set.titleLines.at(0), "Ribs: NACA 2415 250 mm to NACA 2409 150 mm, parametric blend");

  // A symmetric section takes the other's position: 0012 to 4412 half way is 2412.
  request.panel.root = "0012";
  request.panel.tip = "4412";
  request.panel.tipChord = request.panel.rootChord;
  ASSERT_TRUE(buildRibSet(request, set, message)) << message;
  EXPECT_LT(worstDeparture(points(set.parts[1].cuts.at(0)),
                           ruledRib(middle, middle, 250.0, 250.0, 0.5, 0.0), 0.0),
            0.02);
}

// Washout 3 degrees over five ribs: rib 3 is turned 1.5 degrees nose down (counter-clockwise)
// about its quarter chord, rib 1 not at all; the reference line is the untwisted chord line
// y = 0 across the rib, the tick at the twist axis. Chords in inches draw in inches.
TEST(RibSet, TurnsEachRibByItsTwistAboutTheTwistAxis) {
  RibSetRequest request = taperedSet(5);
  request.panel.washout = 3.0;
  request.panel.twistAxis = 0.4;
  request.panel.sweep = {30.0, units::Unit::kMillimetre};  // moves no rib in its own frame
  RibSet set;
  std::string message;
  ASSERT_TRUE(buildRibSet(request, set, message)) << message;
  const FourDigit root = wing::testing::fourDigit("2415");
  const FourDigit tip = wing::testing::fourDigit("2409");
  for (const int i : {0, 2, 4}) {
    SCOPED_TRACE(i);
    const double s = i / 4.0;
    const std::vector<Point> cut = points(set.parts[static_cast<std::size_t>(i)].cuts.at(0));
    EXPECT_LT(worstDeparture(cut, ruledRib(root, tip, 250.0, 150.0, s, 3.0 * s, 0.4), 0.0), 0.02);
    const double chord = 250.0 - 100.0 * s;
    // The leading edge, 0.4 c ahead of the axis, goes down by 0.4 c sin(twist): a vertex of
    // the outline, which is sampled from the nose both ways.
    const double a = 3.0 * s * std::numbers::pi / 180.0;
    const Point nose{0.4 * chord * (1.0 - std::cos(a)), -0.4 * chord * std::sin(a)};
    EXPECT_TRUE(std::any_of(cut.begin(), cut.end(), [&](const Point& p) {
      return std::hypot(p.x - nose.x, p.y - nose.y) < 1e-9;
    }));
    const std::vector<Polyline>& marks = set.parts[static_cast<std::size_t>(i)].marks;
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].front().y, 0.0);
    EXPECT_EQ(marks[0].back().y, 0.0);
    const auto [least, most] = std::minmax_element(
        cut.begin(), cut.end(), [](const Point& p, const Point& q) { return p.x < q.x; });
    EXPECT_EQ(marks[0].front().x, least->x);
    EXPECT_EQ(marks[0].back().x, most->x);
    EXPECT_NEAR(marks[1].front().x, 0.4 * chord, 1e-9);
    EXPECT_NEAR(0.5 * (marks[1].front().y + marks[1].back().y), 0.0, 1e-12);
  }
  EXPECT_EQ(set.unit, units::Unit::kMillimetre);
  request.panel.rootChord = {10.0, units::Unit::kInch};
  request.panel.tipChord = {6.0, units::Unit::kInch};
  ASSERT_TRUE(buildRibSet(request, set, message)) << message;
  EXPECT_EQ(set.unit, units::Unit::kInch);
  EXPECT_NEAR(verticalThickness(points(set.parts[0].cuts.at(0))), 0.15 * 254.0, 0.05);
}

// The sheeting moves the outline inward and the kerf outward, each by its own distance from
// the rib built here; together the cut lies sheeting - kerf / 2 inside wherever the sheeted
// outline is smooth (away from its trimmed trailing-edge corner, rounded by the kerf).
TEST(RibSet, OffsetsTheOutlineForSheetingAndKerf) {
  const FourDigit root = wing::testing::fourDigit("2415");
  const FourDigit tip = wing::testing::fourDigit("2409");
  RibSetRequest request = taperedSet(3);
  request.panel.washout = 2.0;
  const std::vector<Point> truth = ruledRib(root, tip, 250.0, 150.0, 0.5, 1.0);
  RibSet set;
  std::string message;
  request.sheeting = {1.5, units::Unit::kMillimetre};
  ASSERT_TRUE(buildRibSet(request, set, message)) << message;
  std::vector<Point> cut = points(set.parts[1].cuts.at(0));
  EXPECT_LT(worstDeparture(cut, truth, -1.5), 0.02);
  EXPECT_TRUE(wing::testing::isSimple(cut));
  EXPECT_EQ(set.titleLines.at(1), "span 600 mm, 3 ribs, washout 2 deg about 25 % of the chord");
  EXPECT_EQ(set.titleLines.at(2), "sheeting 1.5 mm");

  request.sheeting = {};
  request.kerf = {0.3, units::Unit::kMillimetre};
  ASSERT_TRUE(buildRibSet(request, set, message)) << message;
  cut = points(set.parts[1].cuts.at(0));
  EXPECT_LT(worstDeparture(cut, truth, 0.15), 0.02);
  EXPECT_TRUE(wing::testing::isSimple(cut));
  EXPECT_GT(wing::testing::doubleArea(cut), 0.0);

  request.sheeting = {1.5, units::Unit::kMillimetre};
  ASSERT_TRUE(buildRibSet(request, set, message)) << message;
  cut = points(set.parts[1].cuts.at(0));
  EXPECT_TRUE(wing::testing::isSimple(cut));
  std::vector<Point> smooth;
  for (const Point& p : cut) {
    if (p.x < 150.0) smooth.push_back(p);
  }
  double worst = 0.0;
  for (const Point& p : smooth) {
    worst = std::max(worst, std::abs(wing::testing::loopDistance(p, truth) - 1.35));
  }
  EXPECT_LT(worst, 0.02);
}

// A spar's notch 6 mm wide and 4 mm deep at 30 % in a sheeted rib: its walls are 6 mm apart
// less the kerf, perpendicular to the board, its floor 4 mm (less half the kerf) below the
// sheeted outline there, found here as the point 1.5 mm inside the true outline. A bottom
// notch likewise, and in a twisted rib the walls stay vertical, centred under the turned
// chord's 30 % point.
TEST(RibSet, CutsSparNotchesOfTheirWidthAndDepth) {
  const FourDigit root = wing::testing::fourDigit("2415");
  const FourDigit tip = wing::testing::fourDigit("2409");
  for (const double kerf : {0.0, 0.2}) {
    for (const double twist : {0.0, 4.0}) {
      for (const SparSide side : {SparSide::kTop, SparSide::kBottom}) {
        SCOPED_TRACE(std::to_string(kerf) + " " + std::to_string(twist) +
                     (side == SparSide::kTop ? " top" : " bottom"));
        RibSetRequest request = taperedSet(3);
        request.panel.washout = 2.0 * twist;
        request.sheeting = {1.5, units::Unit::kMillimetre};
        request.kerf = {kerf, units::Unit::kMillimetre};
        Spar spar;
        std::string message;
        ASSERT_TRUE(
            parseSpar(side == SparSide::kTop ? "0.3,6,4" : "0.3,6,4,bottom", spar, message));
        request.spars.push_back(spar);
        RibSet set;
        ASSERT_TRUE(buildRibSet(request, set, message)) << message;
        const std::vector<Point> cut = points(set.parts[1].cuts.at(0));
        EXPECT_TRUE(wing::testing::isSimple(cut));
        EXPECT_EQ(set.titleLines.back(),
                  "sheeting 1.5 mm, spar " + spar.text + (kerf > 0.0 ? ", kerf 0.2 mm" : ""));
        const std::vector<Point> truth = ruledRib(root, tip, 250.0, 150.0, 0.5, twist);
        const double a = twist * std::numbers::pi / 180.0;
        const double centre = 0.25 * 200.0 + (0.3 - 0.25) * 200.0 * std::cos(a);
        // The sheeted surface on the centre line: 1.5 mm inside the true outline.
        const std::vector<double> ys = crossingsAtX(truth, centre);
        double outer = side == SparSide::kTop ? ys.back() : ys.front();
        double inner = side == SparSide::kTop ? outer - 5.0 : outer + 5.0;
        for (int step = 0; step < 60; ++step) {
          const double y = 0.5 * (outer + inner);
          (wing::testing::loopDistance({centre, y}, truth) < 1.5 ? outer : inner) = y;
        }
        const double sheeted = 0.5 * (outer + inner);
        const double sign = side == SparSide::kTop ? 1.0 : -1.0;
        const double floor = sheeted - sign * (4.0 - 0.5 * kerf);
        const std::vector<double> cutYs = crossingsAtX(cut, centre);
        EXPECT_NEAR(side == SparSide::kTop ? cutYs.back() : cutYs.front(), floor, 0.02);
        // The walls, half way up the notch.
        const std::vector<double> xs = crossingsAtY(cut, floor + sign * 2.0);
        const auto wall = std::lower_bound(xs.begin(), xs.end(), centre);
        ASSERT_NE(wall, xs.end());
        ASSERT_NE(wall, xs.begin());
        EXPECT_NEAR(*wall - *(wall - 1), 6.0 - kerf, 1e-9);
        EXPECT_NEAR(0.5 * (*wall + *(wall - 1)), centre, 1e-9);
      }
    }
  }
}

TEST(RibSet, RefusesWhatCannotBeCutNamingTheArgument) {
  struct Case {
    void (*change)(RibSetRequest&);
    const char* message;
  };
  const auto spar = [](RibSetRequest& r, const char* text) {
    Spar s;
    std::string ignored;
    EXPECT_TRUE(parseSpar(text, s, ignored)) << ignored;
    r.spars.push_back(s);
  };
  static const auto addSpar = spar;
  const Case cases[] = {
      {[](RibSetRequest& r) { r.ribs = 1; }, "--ribs 1: a panel needs from 2 to 1000 ribs"},
      {[](RibSetRequest& r) { r.ribs = 1001; }, "--ribs 1001: a panel needs from 2 to 1000 ribs"},
      {[](RibSetRequest& r) {
         r.panel.tipChord = {0.0, units::Unit::kMillimetre};
       },
       "--tip-chord 0 mm: must be above 0"},
      {[](RibSetRequest& r) {
         r.sheeting = {-1.0, units::Unit::kMillimetre};
       },
       "--sheeting -1 mm: must not be negative"},
      {[](RibSetRequest& r) {
         r.kerf = {-0.1, units::Unit::kNone};
       },
       "--kerf -0.1 mm: must not be negative"},
      {[](RibSetRequest& r) {
         r.panel.rootChord = {1e100, units::Unit::kMillimetre};
       },
       "--root-chord 1e+100 mm: longer than the 100 m a length may be"},
      {[](RibSetRequest& r) { r.points = 2; }, "--points 2: must be from 3 to 10000"},
      {[](RibSetRequest& r) {
         r.blend = Blend::kParametric;
         r.panel.tip = "23012";
       },
       "--blend parametric: interpolates two four-digit sections, and --tip NACA 23012 is not "
       "one"},
      // The tip, 2409 at 150 mm, is 13.5 mm thick (2 y_t is largest, 1.0003 t, at 0.2966 c).
      {[](RibSetRequest& r) {
         r.sheeting = {6.76, units::Unit::kMillimetre};
       },
       "--sheeting 6.76 mm: thicker than half the thinnest rib (rib 3 is 13.5 mm thick)"},
      {[](RibSetRequest& r) { addSpar(r, "1.2,6,4"); },
       "--spar 1.2,6,4: the spar lies outside the chord (F from 0 to 1)"},
      {[](RibSetRequest& r) { addSpar(r, "0,6,4"); },
       "--spar 0,6,4: the spar lies outside the chord (F from 0 to 1)"},
      // 0.98 of 200 mm and 5 mm more is past rib 2's trailing edge, not yet rib 1's.
      {[](RibSetRequest& r) { addSpar(r, "0.98,10,1"); },
       "--spar 0.98,10,1: the notch runs past the trailing edge of rib 2"},
      {[](RibSetRequest& r) { addSpar(r, "0.01,6,1"); },
       "--spar 0.01,6,1: the notch runs past the leading edge of rib 1"},
      {[](RibSetRequest& r) {
         r.kerf = {6.0, units::Unit::kMillimetre};
         addSpar(r, "0.3,6,4");
       },
       "--spar 0.3,6,4: the notch is no wider than the kerf"},
      {[](RibSetRequest& r) {
         addSpar(r, "0.3,6,7");
         addSpar(r, "0.31,6,7,bottom");
       },
       "--spar 0.3,6,7 and --spar 0.31,6,7,bottom meet inside rib 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    RibSetRequest request = taperedSet(3);
    c.change(request);
    RibSet set;
    std::string message;
    EXPECT_FALSE(buildRibSet(request, set, message));
    EXPECT_EQ(message, c.message);
  }
  // Half the thinnest rib and a little less is fine.
  RibSetRequest request = taperedSet(3);
  request.sheeting = {6.7, units::Unit::kMillimetre};
  RibSet set;
  std::string message;
  EXPECT_TRUE(buildRibSet(request, set, message)) << message;
}

// Every family the program knows makes ribs, a ruled blend between two of them included: each
// cut outline one simple counter-clockwise loop, sheeted, notched and offset for the kerf. The
// a = 1 mean line's hook at the 16-series trailing edge is left out, and the root rib's sheeted
// outline lies 1 mm inside the section as the program draws it (sampled densely here).
TEST(RibSet, CutsRibsOfEveryFamily) {
  RibSetRequest request = taperedSet(4);
  request.panel.tip = "23012";
  request.panel.washout = 2.0;
  request.sheeting = {1.0, units::Unit::kMillimetre};
  request.kerf = {0.2, units::Unit::kMillimetre};
  Spar spar;
  std::string message;
  ASSERT_TRUE(parseSpar("0.35,5,3", spar, message));
  for (const char* root : {"16-212", "0012-34", "23112", "23015-64"}) {
    SCOPED_TRACE(root);
    request.panel.root = root;
    request.spars = {spar};
    RibSet set;
    ASSERT_TRUE(buildRibSet(request, set, message)) << message;
    for (const RibPart& part : set.parts) {
      ASSERT_EQ(part.cuts.size(), 1u);
      const std::vector<Point> cut = points(part.cuts[0]);
      EXPECT_TRUE(wing::testing::isSimple(cut)) << part.label;
      EXPECT_GT(wing::testing::doubleArea(cut), 0.0) << part.label;
    }
    RibSetRequest plain = request;
    plain.spars.clear();
    plain.kerf = {};
    ASSERT_TRUE(buildRibSet(plain, set, message)) << message;
    wing::Panel panel;
    ASSERT_TRUE(wing::resolvePanel(plain.panel, panel, message)) << message;
    const wing::PlacedSection section =
        wing::placeSection(panel, wing::panelStation(panel, 0.0), &panel.root, 250.0, nullptr, 0.0);
    std::vector<Point> truth;
    for (int i = 0; i <= 40000; ++i) {
      const geometry::ExactPoint p = wing::outlinePoint(section, i / 20000.0);
      truth.push_back({p.x, p.y});
    }
    EXPECT_LT(worstDeparture(points(set.parts[0].cuts.at(0)), truth, -1.0), 0.02);
  }
}

// How deep a notch may be: from the top surface on its centre line down to the highest point
// of the lower surface anywhere under it, measured here on the tip rib built independently
// (2409 at 150 mm, a top notch 6 mm wide at 30 %). A little less is cut, a little more refused.
TEST(RibSet, RefusesANotchDeeperThanTheRibUnderIt) {
  const FourDigit tip = wing::testing::fourDigit("2409");
  const std::vector<Point> truth = ruledRib(tip, tip, 150.0, 150.0, 1.0, 0.0);
  const double top = crossingsAtX(truth, 45.0).back();
  double highest = -1e9;
  for (double x = 42.0; x <= 48.0; x += 0.01)
    highest = std::max(highest, crossingsAtX(truth, x).front());
  const double deepest = top - highest;
  for (const double change : {-0.02, 0.02}) {
    SCOPED_TRACE(change);
    RibSetRequest request = taperedSet(3);
    Spar spar;
    std::string message;
    const std::string text = "0.3,6," + std::to_string(deepest + change);
    ASSERT_TRUE(parseSpar(text, spar, message)) << message;
    request.spars.push_back(spar);
    RibSet set;
    EXPECT_EQ(buildRibSet(request, set, message), change < 0.0) << message;
    if (change > 0.0) {
      EXPECT_EQ(message.substr(0, message.find(" (")),
                "--spar " + text + ": the notch is deeper than rib 3 there");
      const double said = std::stod(message.substr(message.find("at most ") + 8));
      EXPECT_NEAR(said, deepest, 0.011);
    }
  }
  // Of five ribs, 20 mm is too deep for rib 4 (19.43 mm there) and rib 5: the message names
  // rib 5, whose depth every rib takes, not the first rib it does not fit.
  RibSetRequest request = taperedSet(5);
  Spar spar;
  std::string message;
  ASSERT_TRUE(parseSpar("0.3,6,20", spar, message)) << message;
  request.spars.push_back(spar);
  RibSet set;
  EXPECT_FALSE(buildRibSet(request, set, message));
  EXPECT_EQ(message.substr(0, message.find(" (")),
            "--spar 0.3,6,20: the notch is deeper than rib 5 there");
  EXPECT_NEAR(std::stod(message.substr(message.find("at most ") + 8)), deepest, 0.011);
}

}  // namespace
}  // namespace ribs
