#include "foam/foam_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/testing/scratch_folder.h"
#include "foam/foam_gcode.h"
#include "wing/placed_section.h"
#include "wing/testing/section_testing.h"

namespace foam {
namespace {

using wing::testing::FourDigit;
using wing::testing::Point;

// A strict reading of the file: comments, G21 or G20 and G90 before the first move, then only
// "G1 X.. Y.. U.. V.. F.." lines, then M2 and nothing after it.
struct Reading {
  bool inches = false;
  std::vector<std::string> comments;
  std::vector<std::array<double, 4>> moves;  // X Y U V as written
  std::vector<double> feeds;
};

::testing::AssertionResult readStrictly(const std::string& text, Reading& reading) {
  std::istringstream lines(text);
  std::string line;
  bool unit = false;
  bool absolute = false;
  bool ended = false;
  while (std::getline(lines, line)) {
    if (ended) return ::testing::AssertionFailure() << "after M2: " << line;
    if (line.starts_with('(')) {
      if (!line.ends_with(')') || line.find_first_of("()", 1) != line.size() - 1) {
        return ::testing::AssertionFailure() << "comment: " << line;
      }
      reading.comments.push_back(line.substr(1, line.size() - 2));
    } else if (line == "G21" || line == "G20") {
      unit = true;
      reading.inches = line == "G20";
    } else if (line == "G90") {
      absolute = true;
    } else if (line == "M2") {
      ended = true;
    } else {
      if (!unit || !absolute) return ::testing::AssertionFailure() << "move before G2x/G90";
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word != "G1") return ::testing::AssertionFailure() << "not G1: " << line;
      std::array<double, 4> move{};
      for (std::size_t i = 0; i < 4; ++i) {
        words >> word;
        if (word.empty() || word[0] != "XYUV"[i]) {
          return ::testing::AssertionFailure() << "axis "
                                               << "XYUV"[i] << ": " << line;
        }
        move[i] = std::stod(word.substr(1));
      }
      words >> word;
      if (word.empty() || word[0] != 'F') return ::testing::AssertionFailure() << "F: " << line;
      reading.feeds.push_back(std::stod(word.substr(1)));
      if (words >> word) return ::testing::AssertionFailure() << "more words: " << line;
      reading.moves.push_back(move);
    }
  }
  if (!ended) return ::testing::AssertionFailure() << "no M2";
  return ::testing::AssertionSuccess();
}

FoamRequest sweptPanel(double gap, double kerf) {
  FoamRequest request;
  request.panel.root = "2415";
  request.panel.tip = "2409";
  request.panel.rootChord = {250.0, units::Unit::kMillimetre};
  request.panel.tipChord = {150.0, units::Unit::kMillimetre};
  request.panel.span = {600.0, units::Unit::kMillimetre};
  request.panel.sweep = {40.0, units::Unit::kMillimetre};
  request.panel.washout = 3.0;
  request.kerf = {kerf, units::Unit::kMillimetre};
  request.towerGap = {gap, units::Unit::kMillimetre};
  request.leadIn = {8.0, units::Unit::kMillimetre};
  return request;
}

// The root and tip faces built here: 2415 at 250 mm, and 2409 at 150 mm with its leading
// edge 40 mm aft, turned 3 degrees nose down about its quarter chord.
std::vector<Point> rootTruth(const FourDigit& s = wing::testing::fourDigit("2415")) {
  return wing::testing::denseOutline(s, {250.0, 0.0, 0.0, 62.5});
}
std::vector<Point> tipTruth() {
  return wing::testing::denseOutline(wing::testing::fourDigit("2409"),
                                     {150.0, 40.0, 3.0, 40.0 + 37.5});
}

double signedDistance(const Point& p, const std::vector<Point>& truth) {
  return (wing::testing::insideLoop(p, truth) ? -1.0 : 1.0) * wing::testing::loopDistance(p, truth);
}

// The wire through the two towers, where it crosses the plane z (the towers at z = -gap and
// z = span + gap).
Point wireAt(const std::array<double, 4>& move, double gap, double span, double z) {
  const double t = (z + gap) / (span + 2.0 * gap);
  return {move[0] + t * (move[2] - move[0]), move[1] + t * (move[3] - move[1])};
}

// From the file as written: every move's wire, met with each face's plane, lies on that
// face's kerf outline (half the kerf outside the section built here), and so does the middle
// of every cut between two moves; the lead-in is 8 mm in each face and stays outside.
TEST(FoamCut, EveryMoveMeetsBothFacesOnTheirKerfOutline) {
  const std::vector<Point> root = rootTruth();
  const std::vector<Point> tip = tipTruth();
  for (const double gap : {0.0, 100.0}) {
    for (const double kerf : {0.0, 1.2}) {
      SCOPED_TRACE("gap " + std::to_string(gap) + " kerf " + std::to_string(kerf));
      FoamCut cut;
      std::string message;
      ASSERT_TRUE(buildFoamCut(sweptPanel(gap, kerf), cut, message)) << message;
      std::string text;
      writeFoamGcode(cut, text);
      Reading reading;
      ASSERT_TRUE(readStrictly(text, reading));
      EXPECT_FALSE(reading.inches);
      ASSERT_GT(reading.moves.size(), 10u);
      for (const double feed : reading.feeds) EXPECT_EQ(feed, 200.0);
      const auto& moves = reading.moves;
      // The file rounds to 1e-4 mm, which the wire's reach beyond the faces magnifies by
      // (span + 2 gap) / span at most.
      double worstRoot = 0.0;
      double worstTip = 0.0;
      for (std::size_t i = 1; i + 1 < moves.size(); ++i) {
        for (const double t : {0.0, 0.5}) {
          std::array<double, 4> m{};
          for (std::size_t k = 0; k < 4; ++k)
            m[k] = moves[i][k] + t * (moves[i + 1][k] - moves[i][k]);
          if (i + 2 == moves.size() && t > 0.0) continue;  // the lead-out
          worstRoot = std::max(
              worstRoot, std::abs(signedDistance(wireAt(m, gap, 600.0, 0.0), root) - 0.5 * kerf));
          worstTip = std::max(
              worstTip, std::abs(signedDistance(wireAt(m, gap, 600.0, 600.0), tip) - 0.5 * kerf));
        }
      }
      EXPECT_LT(worstRoot, 0.02);
      EXPECT_LT(worstTip, 0.02);
      // One closed pass from the start point and back to it.
      EXPECT_EQ(moves.front(), moves.back());
      for (const double z : {0.0, 600.0}) {
        const std::vector<Point>& truth = z == 0.0 ? root : tip;
        const Point start = wireAt(moves[0], gap, 600.0, z);
        const Point entry = wireAt(moves[1], gap, 600.0, z);
        EXPECT_NEAR(std::hypot(entry.x - start.x, entry.y - start.y), 8.0, 1e-3);
        EXPECT_NEAR(signedDistance(entry, truth), 0.5 * kerf, 0.02);
        for (double t = 0.0; t < 1.0; t += 0.05) {
          const Point p{start.x + t * (entry.x - start.x), start.y + t * (entry.y - start.y)};
          EXPECT_GT(signedDistance(p, truth), 0.5 * kerf - 0.02);
        }
      }
    }
  }
}

// The wire joins the same station of both faces: with no kerf each face point lies on its
// section, and the tip point is the tip section's point of the station the root point is at,
// on the same surface, found here by searching the root's surfaces.
TEST(FoamCut, PairsRootAndTipPointsByStation) {
  FoamCut cut;
  std::string message;
  ASSERT_TRUE(buildFoamCut(sweptPanel(0.0, 0.0), cut, message)) << message;
  const FourDigit rootShape = wing::testing::fourDigit("2415");
  const FourDigit tipShape = wing::testing::fourDigit("2409");
  const wing::testing::Placement rootAt{250.0, 0.0, 0.0, 62.5};
  const wing::testing::Placement tipAt{150.0, 40.0, 3.0, 77.5};
  int paired = 0;
  int lastSurface = 1;
  double lastStation = 1.0;
  for (const WirePoint& wire : cut.faces) {
    // The station and surface of the root point, by a fine search and then halving.
    double best = 1e9;
    double station = 0.0;
    int surface = 0;
    for (const int side : {1, -1}) {
      for (int k = 0; k <= 2000; ++k) {
        const double x = std::pow(k / 2000.0, 2.0);
        const Point p =
            wing::testing::place(rootAt, wing::testing::surfacePoint(rootShape, x, side));
        const double d = std::hypot(p.x - wire.root.x, p.y - wire.root.y);
        if (d < best) {
          best = d;
          station = x;
          surface = side;
        }
      }
    }
    if (best > 1.0) continue;  // the start point, or the trailing edge's face
    double from = std::max(0.0, std::sqrt(station) - 1e-3);
    double to = std::min(1.0, std::sqrt(station) + 1e-3);
    for (int step = 0; step < 100; ++step) {
      const double a = from + (to - from) / 3.0;
      const double b = to - (to - from) / 3.0;
      const auto d = [&](double u) {
        const Point p =
            wing::testing::place(rootAt, wing::testing::surfacePoint(rootShape, u * u, surface));
        return std::hypot(p.x - wire.root.x, p.y - wire.root.y);
      };
      (d(a) < d(b) ? to : from) = (d(a) < d(b) ? b : a);
    }
    const double u = 0.5 * (from + to);
    const Point rootPoint =
        wing::testing::place(rootAt, wing::testing::surfacePoint(rootShape, u * u, surface));
    if (std::hypot(rootPoint.x - wire.root.x, rootPoint.y - wire.root.y) > 1e-6) continue;
    const Point tipPoint =
        wing::testing::place(tipAt, wing::testing::surfacePoint(tipShape, u * u, surface));
    EXPECT_NEAR(tipPoint.x, wire.tip.x, 1e-5);
    EXPECT_NEAR(tipPoint.y, wire.tip.y, 1e-5);
    // Trailing edge first along the upper surface to the nose, then back along the lower.
    if (surface == lastSurface) {
      EXPECT_TRUE(surface > 0 ? u * u <= lastStation + 1e-9 : u * u >= lastStation - 1e-9);
    } else {
      EXPECT_EQ(surface, -1);
      EXPECT_LT(lastStation, 1e-6);
    }
    lastSurface = surface;
    lastStation = u * u;
    ++paired;
  }
  EXPECT_GT(paired, 100);
  EXPECT_EQ(lastSurface, -1);
}

// With --points that many stations a surface; 81 a surface are not dense enough at 250 mm
// (a cut strays more than 0.02 mm from the section near the nose), which the default is.
TEST(FoamCut, PointsSetsTheStationsASurface) {
  FoamRequest request = sweptPanel(0.0, 0.0);
  request.points = 81;
  FoamCut cut;
  std::string message;
  ASSERT_TRUE(buildFoamCut(request, cut, message)) << message;
  // Start, entry, up the face to the upper corner, which is the first of 2 x 81 - 1 stations,
  // down to the entry again, and the start again.
  EXPECT_EQ(cut.faces.size(), 2u + (2u * 81u - 1u) + 1u + 1u);
  const std::vector<Point> root = rootTruth();
  double worst = 0.0;
  for (std::size_t i = 2; i + 3 < cut.faces.size(); ++i) {
    const Point middle{0.5 * (cut.faces[i].root.x + cut.faces[i + 1].root.x),
                       0.5 * (cut.faces[i].root.y + cut.faces[i + 1].root.y)};
    worst = std::max(worst, wing::testing::loopDistance(middle, root));
  }
  EXPECT_GT(worst, 0.02);
}

// A coordinate file's closed trailing edge at the root, an exact open one at the tip: the
// root's kerf outline turns round its one corner by an arc, the wire waiting there while the
// tip's runs up its trailing edge's face. Chords in inches write G20 and inches.
TEST(FoamCut, FollowsAClosedTrailingEdgeAndWritesInches) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::string file = scratch.path + "/closed.dat";
  FourDigit closed = wing::testing::fourDigit("0012");
  closed.closed = true;
  {
    std::ofstream out(file);
    out << "CLOSED 0012\n";
    out.precision(17);
    for (int i = 200; i >= 0; --i) {
      const Point p = wing::testing::surfacePoint(
          closed, 0.5 * (1.0 - std::cos(std::numbers::pi * i / 200)), 1);
      out << p.x << ' ' << p.y << '\n';
    }
    for (int i = 1; i <= 200; ++i) {
      const Point p = wing::testing::surfacePoint(
          closed, 0.5 * (1.0 - std::cos(std::numbers::pi * i / 200)), -1);
      out << p.x << ' ' << p.y << '\n';
    }
  }
  FoamRequest request = sweptPanel(50.0, 0.8);
  request.panel.root = file;
  request.panel.rootChord = {250.0 / 25.4, units::Unit::kInch};
  request.panel.tipChord = {150.0 / 25.4, units::Unit::kInch};
  request.panel.sweep = {40.0 / 25.4, units::Unit::kInch};
  request.panel.span = {600.0 / 25.4, units::Unit::kInch};
  FoamCut cut;
  std::string message;
  ASSERT_TRUE(buildFoamCut(request, cut, message)) << message;
  std::string text;
  writeFoamGcode(cut, text);
  Reading reading;
  ASSERT_TRUE(readStrictly(text, reading));
  EXPECT_TRUE(reading.inches);
  for (const double feed : reading.feeds) EXPECT_NEAR(feed, 200.0 / 25.4, 1e-3);
  EXPECT_EQ(reading.comments.at(1), "root CLOSED 0012, chord 9.84251968503937 in");
  const std::vector<Point> root = rootTruth(closed);
  const std::vector<Point> tip = tipTruth();
  double worstRoot = 0.0;
  double worstTip = 0.0;
  for (std::size_t i = 1; i + 1 < reading.moves.size(); ++i) {
    std::array<double, 4> m = reading.moves[i];
    for (double& value : m) value *= 25.4;
    worstRoot =
        std::max(worstRoot, std::abs(signedDistance(wireAt(m, 50.0, 600.0, 0.0), root) - 0.4));
    worstTip =
        std::max(worstTip, std::abs(signedDistance(wireAt(m, 50.0, 600.0, 600.0), tip) - 0.4));
  }
  // Inches to 5 decimals are 2.5e-4 mm, magnified by 700 / 600 at the faces.
  EXPECT_LT(worstRoot, 0.02);
  EXPECT_LT(worstTip, 0.02);
}

// Every family makes a core: a 16-series root (its a = 1 mean line's slope has no bound at
// either edge) and a five-digit tip, each face's moves half the kerf outside the section as
// the program draws it (sampled densely here), and the wire never turning back on a face.
TEST(FoamCut, CutsCoresOfEveryFamily) {
  FoamRequest request = sweptPanel(50.0, 1.0);
  request.panel.root = "16-212";
  request.panel.tip = "23012";
  FoamCut cut;
  std::string message;
  ASSERT_TRUE(buildFoamCut(request, cut, message)) << message;
  wing::Panel panel;
  ASSERT_TRUE(wing::resolvePanel(request.panel, panel, message)) << message;
  for (const bool root : {true, false}) {
    SCOPED_TRACE(root ? "root" : "tip");
    const wing::PlacedSection section =
        root ? wing::placeSection(panel, wing::panelStation(panel, 0.0), &panel.root, 250.0,
                                  nullptr, 0.0)
             : wing::placeSection(panel, wing::panelStation(panel, 1.0), &panel.tip, 150.0, nullptr,
                                  0.0);
    std::vector<Point> truth;
    for (int i = 0; i <= 40000; ++i) {
      const geometry::ExactPoint p = wing::outlinePoint(section, i / 20000.0);
      truth.push_back({p.x, p.y});
    }
    std::vector<Point> face;
    for (const WirePoint& wire : cut.faces) {
      face.push_back(root ? Point{wire.root.x, wire.root.y} : Point{wire.tip.x, wire.tip.y});
    }
    double worst = 0.0;
    Point way{0.0, 0.0};  // the last step the face moved
    bool moved = false;
    for (std::size_t i = 1; i + 2 < face.size(); ++i) {
      const Point middle{0.5 * (face[i].x + face[i + 1].x), 0.5 * (face[i].y + face[i + 1].y)};
      worst = std::max({worst, std::abs(signedDistance(face[i], truth) - 0.5),
                        std::abs(signedDistance(middle, truth) - 0.5)});
      // The face may wait while the other moves, but never turns back.
      const Point step{face[i + 1].x - face[i].x, face[i + 1].y - face[i].y};
      if (step.x == 0.0 && step.y == 0.0) continue;
      if (moved) {
        EXPECT_GT(step.x * way.x + step.y * way.y,
                  -0.5 * std::hypot(step.x, step.y) * std::hypot(way.x, way.y))
            << "move " << i << " at " << face[i].x << " " << face[i].y;
      }
      way = step;
      moved = true;
    }
    EXPECT_LT(worst, 0.02);
  }
}

TEST(FoamCut, NamesTheSectionsChordsAndKerfAndRefusesBadInput) {
  FoamCut cut;
  std::string message;
  ASSERT_TRUE(buildFoamCut(sweptPanel(100.0, 1.0), cut, message)) << message;
  std::string text;
  writeFoamGcode(cut, text);
  EXPECT_EQ(text.substr(0, text.find("G21")),
            "(ZEPHRA foam core, four-axis hot wire: X Y the root tower, U V the tip tower)\n"
            "(root NACA 2415, chord 250 mm)\n"
            "(tip NACA 2409, chord 150 mm, sweep 40 mm, washout 3 deg about 25 % of the chord)\n"
            "(span 600 mm, kerf 1 mm, tower gap 100 mm, lead-in 8 mm, feed 200 mm/min)\n"
            "(origin the root's leading edge before the kerf; X and U aft along the root chord, "
            "Y and V up)\n");

  struct Case {
    void (*change)(FoamRequest&);
    const char* message;
  };
  const Case cases[] = {
      {[](FoamRequest& r) {
         r.kerf = {-0.5, units::Unit::kMillimetre};
       },
       "--kerf -0.5 mm: must not be negative"},
      {[](FoamRequest& r) {
         r.towerGap = {-1.0, units::Unit::kCentimetre};
       },
       "--tower-gap -1 cm: must not be negative"},
      {[](FoamRequest& r) {
         r.leadIn = {-2.0, units::Unit::kNone};
       },
       "--lead-in -2 mm: must not be negative"},
      {[](FoamRequest& r) {
         r.towerGap = {1e300, units::Unit::kMillimetre};
       },
       "--tower-gap 1e+300 mm: longer than the 100 m a length may be"},
      {[](FoamRequest& r) {
         r.kerf = {10000.1, units::Unit::kCentimetre};
       },
       "--kerf 10000.1 cm: longer than the 100 m a length may be"},
      {[](FoamRequest& r) { r.feed = 0.0; }, "--feed 0: must be above 0 (millimetres a minute)"},
      // Slower than 1 mm a minute would be written F0 in inches; 1e300 was written as no
      // number at all.
      {[](FoamRequest& r) { r.feed = 0.99; },
       "--feed 0.99: must be from 1 to 100000 (millimetres a minute)"},
      {[](FoamRequest& r) { r.feed = 100000.5; },
       "--feed 100000.5: must be from 1 to 100000 (millimetres a minute)"},
      // The towers stand gap / span times the wire's run between the faces off them: 60 mm
      // between the trailing edges over 1 um of span puts them kilometres away.
      {[](FoamRequest& r) {
         r.panel.span = {0.001, units::Unit::kMillimetre};
         r.towerGap = {100.0, units::Unit::kMillimetre};
       },
       "--tower-gap 100 mm: the towers would stand over 100 m off the faces' points (a gap too "
       "wide for the --span 0.001 mm)"},
      {[](FoamRequest& r) {
         r.panel.span = {0.0, units::Unit::kMillimetre};
       },
       "--span 0 mm: must be above 0"},
      {[](FoamRequest& r) {
         r.panel.rootChord = {0.0, units::Unit::kInch};
       },
       "--root-chord 0 in: must be above 0"},
      {[](FoamRequest& r) { r.points = 2; }, "--points 2: must be from 3 to 10000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    FoamRequest request = sweptPanel(0.0, 0.0);
    c.change(request);
    EXPECT_FALSE(buildFoamCut(request, cut, message));
    EXPECT_EQ(message, c.message);
  }
  // Both ends of the feeds are fine: 1 mm a minute is F0.039 in inches.
  for (const double feed : {1.0, 100000.0}) {
    FoamRequest request = sweptPanel(100.0, 1.0);
    request.feed = feed;
    request.panel.rootChord = {10.0, units::Unit::kInch};
    EXPECT_TRUE(buildFoamCut(request, cut, message)) << message;
    writeFoamGcode(cut, text);
    EXPECT_NE(text.find(feed == 1.0 ? " F0.039\n" : " F3937.008\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace foam
