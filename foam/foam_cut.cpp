#include "foam/foam_cut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>

#include "geometry/curve_sampling.h"
#include "geometry/polygon_fill.h"
#include "wing/placed_section.h"
#include "wing/request_checks.h"

namespace foam {
namespace {

using geometry::ExactPoint;

// A trailing edge shorter than this is closed: both surfaces end at one point.
constexpr double kClosedEdge = 1e-9;
// The surfaces' starting pieces for the adaptive sampling, both surfaces together.
constexpr int kSurfacePieces = 64;
constexpr int kArcPieces = 4;
constexpr int kFacePieces = 1;  // straight on both faces
// The most a face's wire waits for the pass to come ahead of it again (millimetres): far more
// than a fold the sampling can miss, far less than any turn of the pass.
constexpr double kLongestWait = 1.0;
// The search for a concave corner's crossing: the first step along the surface's parameter
// from the corner, the halvings once it is bracketed, and how near a crossing of the fill
// is taken as the corner's own.
constexpr double kCornerSearch = 1e-9;
constexpr int kCornerSteps = 100;
constexpr double kCornerReach = 0.01;

// One face: its placed section and what the kerf makes of its trailing edge.
struct Face {
  wing::PlacedSection section;
  double offset = 0.0;  // half the kerf
  ExactPoint upper;     // the trailing edge's corners
  ExactPoint lower;
  bool open = false;
  ExactPoint faceNormal;    // outward, across the trailing edge's face
  double upperAngle = 0.0;  // the outward normals' directions at the ends of the surfaces
  double lowerAngle = 0.0;
  ExactPoint entry;   // where the wire meets the outline
  ExactPoint leadIn;  // the way out from there, a unit vector
};

ExactPoint outwardNormal(const wing::PlacedSection& section, double q) {
  const ExactPoint t = wing::outlineTangent(section, q);
  const double length = std::hypot(t.x, t.y);
  return {t.y / length, -t.x / length};
}

double angleOf(const ExactPoint& direction) { return std::atan2(direction.y, direction.x); }

// The counter-clockwise turn from angle a to angle b, in [0, 2 pi).
double turnFrom(double a, double b) {
  double turn = std::fmod(b - a, 2.0 * std::numbers::pi);
  if (turn < 0.0) turn += 2.0 * std::numbers::pi;
  return turn;
}

Face makeFace(const wing::PlacedSection& section, double offset) {
  Face face;
  face.section = section;
  face.offset = offset;
  face.upper = wing::outlinePoint(section, 0.0);
  face.lower = wing::outlinePoint(section, 2.0);
  const ExactPoint edge{face.upper.x - face.lower.x, face.upper.y - face.lower.y};
  const double length = std::hypot(edge.x, edge.y);
  face.open = length > kClosedEdge;
  face.upperAngle = angleOf(outwardNormal(section, 0.0));
  face.lowerAngle = angleOf(outwardNormal(section, 2.0));
  if (face.open) {
    face.faceNormal = {edge.y / length, -edge.x / length};
    face.leadIn = face.faceNormal;
    face.entry = {0.5 * (face.upper.x + face.lower.x) + offset * face.faceNormal.x,
                  0.5 * (face.upper.y + face.lower.y) + offset * face.faceNormal.y};
  } else {
    // One corner: the way out halves the turn from the lower surface's normal to the upper's.
    const double middle = face.lowerAngle + 0.5 * turnFrom(face.lowerAngle, face.upperAngle);
    face.leadIn = {std::cos(middle), std::sin(middle)};
    face.entry = {face.upper.x + offset * face.leadIn.x, face.upper.y + offset * face.leadIn.y};
  }
  return face;
}

ExactPoint along(const ExactPoint& a, const ExactPoint& b, double t) {
  return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
}

// The kerf outline round a corner of the section, from the offset of the edge before it (its
// outward normal's direction from) to that of the edge after it (to): an arc about a convex
// corner; where the edges turn the other way (a concave corner, as at the 16-series trailing
// edge's lower corner) the two offsets cross, and the straight move between them stays within
// r (1 - cos(turn / 2)) of the crossing.
ExactPoint cornerPoint(const ExactPoint& centre, double radius, double from, double to, double t) {
  const double turn = turnFrom(from, to);
  if (turn > std::numbers::pi) {
    return along({centre.x + radius * std::cos(from), centre.y + radius * std::sin(from)},
                 {centre.x + radius * std::cos(to), centre.y + radius * std::sin(to)}, t);
  }
  const double a = from + t * turn;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// The pieces of the pass round a face, each on a parameter from 0 to 1, the same piece of
// both faces on the same parameter.
enum class Piece { kUpperFace, kUpperCorner, kSurfaces, kLowerCorner, kLowerFace };

ExactPoint piecePoint(const Face& face, Piece piece, double t) {
  const double r = face.offset;
  const ExactPoint shift{r * face.faceNormal.x, r * face.faceNormal.y};
  switch (piece) {
    case Piece::kUpperFace:
      // A closed edge has no face: the wire waits at its entry while the other face's runs.
      if (!face.open) return face.entry;
      return along(face.entry, {face.upper.x + shift.x, face.upper.y + shift.y}, t);
    case Piece::kUpperCorner:
      return cornerPoint(face.upper, r, angleOf(face.open ? face.faceNormal : face.leadIn),
                         face.upperAngle, t);
    case Piece::kSurfaces: {
      const double q = 2.0 * t;
      const ExactPoint p = wing::outlinePoint(face.section, q);
      const ExactPoint n = outwardNormal(face.section, q);
      return {p.x + r * n.x, p.y + r * n.y};
    }
    case Piece::kLowerCorner:
      return cornerPoint(face.lower, r, face.lowerAngle,
                         angleOf(face.open ? face.faceNormal : face.leadIn), t);
    case Piece::kLowerFace:
      if (!face.open) return face.entry;
      return along({face.lower.x + shift.x, face.lower.y + shift.y}, face.entry, t);
  }
  return {};
}

// The pieces of the pass in order.
constexpr std::array kPieces{Piece::kUpperFace, Piece::kUpperCorner, Piece::kSurfaces,
                             Piece::kLowerCorner, Piece::kLowerFace};
constexpr int kPieceCount = static_cast<int>(kPieces.size());
constexpr double kSurfacesFrom = 2.0;  // the surfaces' piece runs from here to one more

// One place of the pass on both faces, and whether each face's offset runs the outline's way
// there (moved outward by r, a point of the outline moves 1 + r k as fast as the outline).
struct WireSample {
  WirePoint wire;
  bool rootForward = true;
  bool tipForward = true;
};

bool forwardAt(const Face& face, Piece piece, double t) {
  if (piece != Piece::kSurfaces) return true;
  return 1.0 + face.offset * wing::outlineFrame(face.section, 2.0 * t).curvature >= 0.0;
}

WireSample wireSample(const Face& root, const Face& tip, Piece piece, double t) {
  return {{piecePoint(root, piece, t), piecePoint(tip, piece, t)},
          forwardAt(root, piece, t),
          forwardAt(tip, piece, t)};
}

bool sameWire(const WirePoint& a, const WirePoint& b) {
  return a.root.x == b.root.x && a.root.y == b.root.y && a.tip.x == b.tip.x && a.tip.y == b.tip.y;
}

// How far either face strays from a piece; without bound where the piece, longer than the
// tolerance, holds a cusp of either face's offset, so that every fold shows as a crossing.
double wireDeviation(const WireSample& p, const WireSample& a, const WireSample& b) {
  const bool rootCusp = p.rootForward != a.rootForward || p.rootForward != b.rootForward;
  const bool tipCusp = p.tipForward != a.tipForward || p.tipForward != b.tipForward;
  if ((rootCusp && std::hypot(b.wire.root.x - a.wire.root.x, b.wire.root.y - a.wire.root.y) >
                       wing::kCutTolerance) ||
      (tipCusp && std::hypot(b.wire.tip.x - a.wire.tip.x, b.wire.tip.y - a.wire.tip.y) >
                      wing::kCutTolerance)) {
    return std::numeric_limits<double>::infinity();
  }
  return std::max(geometry::distanceToSegment(p.wire.root, a.wire.root, b.wire.root),
                  geometry::distanceToSegment(p.wire.tip, a.wire.tip, b.wire.tip));
}

// Along the surfaces one face's wire never steps back. Where a fold of the offset is thinner
// than the sampling's tolerance (the 16-series nose) its crossing can go unseen, and the pass
// turns back there and comes forward again beside itself, within the tolerance of the
// outline: the wire waits where the pass turned back until the pass is ahead of it again.
struct Steady {
  bool moved = false;
  ExactPoint at;
  ExactPoint way;  // the last step, a unit vector
};

ExactPoint steady(Steady& face, const ExactPoint& point, bool surfaces) {
  const ExactPoint step{point.x - face.at.x, point.y - face.at.y};
  const double length = std::hypot(step.x, step.y);
  if (surfaces && face.moved && step.x * face.way.x + step.y * face.way.y < 0.0 &&
      length < kLongestWait) {
    return face.at;
  }
  if (length > 0.0) {
    face.moved = true;
    face.way = {step.x / length, step.y / length};
  }
  face.at = point;
  return point;
}

// Where one face's wire waits: from parameter from to to, at point (the fold's crossing).
struct Hold {
  double from = 0.0;
  double to = 0.0;
  ExactPoint point;
};

const Hold* holdAt(const std::vector<Hold>& holds, double sigma) {
  for (const Hold& hold : holds) {
    if (sigma >= hold.from && sigma <= hold.to) return &hold;
  }
  return nullptr;
}

// Where a face's trailing-edge corner is concave (the 16-series' lower corner, where its
// a = 1 mean line turns the lower surface up into the face), the surface's offset and the
// face's offset cross short of the corner: the wire waits at the crossing from the surface's
// parameter there to the face's. Returns false for a convex corner.
bool concaveCorner(const Face& face, bool upper, Hold& hold) {
  if (!face.open || face.offset == 0.0) return false;
  const double faceAngle = angleOf(face.faceNormal);
  if (upper ? turnFrom(faceAngle, face.upperAngle) <= std::numbers::pi
            : turnFrom(face.lowerAngle, faceAngle) <= std::numbers::pi) {
    return false;
  }
  const ExactPoint& corner = upper ? face.upper : face.lower;
  const ExactPoint start{corner.x + face.offset * face.faceNormal.x,
                         corner.y + face.offset * face.faceNormal.y};
  const ExactPoint& faceEnd = upper ? start : face.entry;
  const ExactPoint& faceStart = upper ? face.entry : start;
  const ExactPoint way{faceEnd.x - faceStart.x, faceEnd.y - faceStart.y};
  // Which side of the face's offset line the surface's offset is on, at its parameter q.
  const auto side = [&](double q) {
    const ExactPoint p = piecePoint(face, Piece::kSurfaces, 0.5 * q);
    return way.x * (p.y - faceStart.y) - way.y * (p.x - faceStart.x);
  };
  const double end0 = upper ? 0.0 : 2.0;
  const double inward = upper ? 1.0 : -1.0;
  const double atEnd = side(end0);
  double reach = kCornerSearch;
  while (reach < 1.0 && (side(end0 + inward * reach) > 0.0) == (atEnd > 0.0)) reach *= 2.0;
  if (reach >= 1.0) return false;
  double near = 0.0;
  double far = reach;
  for (int step = 0; step < kCornerSteps; ++step) {
    const double middle = 0.5 * (near + far);
    ((side(end0 + inward * middle) > 0.0) == (atEnd > 0.0) ? near : far) = middle;
  }
  const double q = end0 + inward * 0.5 * (near + far);
  hold.point = piecePoint(face, Piece::kSurfaces, 0.5 * q);
  const double length = way.x * way.x + way.y * way.y;
  const double t =
      ((hold.point.x - faceStart.x) * way.x + (hold.point.y - faceStart.y) * way.y) / length;
  const double surface = 2.0 + 0.5 * q;
  hold.from = upper ? t : surface;
  hold.to = upper ? surface : 4.0 + t;
  return hold.from < hold.to;
}

// The folds of one face's pass: the fill of its closed loop keeps the kerf outline, which
// leaves the pass at each fold's crossing and comes back to it further on.
void findHolds(const Face& face, const std::vector<WireSample>& pass,
               const std::vector<double>& sigmas, bool root, std::vector<Hold>& holds) {
  holds.clear();
  // A concave corner's crossing, exactly; the fill's own crossings elsewhere.
  std::vector<Hold> cornerHolds;
  for (const bool upper : {true, false}) {
    Hold hold;
    if (concaveCorner(face, upper, hold)) cornerHolds.push_back(hold);
  }
  geometry::Loop loop;
  for (const WireSample& sample : pass) loop.push_back(root ? sample.wire.root : sample.wire.tip);
  std::vector<std::vector<geometry::FillVertex>> filled;
  if (!geometry::fillPositive(std::span<const geometry::Loop>(&loop, 1), filled)) {
    holds = cornerHolds;
    return;
  }
  const std::vector<geometry::FillVertex>* outline = nullptr;
  double largest = 0.0;
  for (const std::vector<geometry::FillVertex>& candidate : filled) {
    geometry::Loop corners;
    for (const geometry::FillVertex& vertex : candidate) corners.push_back(vertex.point);
    const double area = geometry::doubleArea(corners);
    if (area > largest) {
      largest = area;
      outline = &candidate;
    }
  }
  if (outline == nullptr) {
    holds = cornerHolds;
    return;
  }
  const auto sigmaOf = [&](int edge, double along) {
    const auto i = static_cast<std::size_t>(edge);
    const double to = i + 1 < sigmas.size() ? sigmas[i + 1] : sigmas.back();
    return sigmas[i] + along * (to - sigmas[i]);
  };
  for (const geometry::FillVertex& vertex : *outline) {
    if (vertex.otherLoop < 0) continue;
    const double from = sigmaOf(vertex.otherEdge, vertex.otherAlong);
    const double to = sigmaOf(vertex.edge, vertex.along);
    const bool atCorner =
        std::any_of(cornerHolds.begin(), cornerHolds.end(), [&](const Hold& corner) {
          return from <= corner.to + kCornerReach && to >= corner.from - kCornerReach;
        });
    if (to > from && !atCorner) holds.push_back({from, to, vertex.point});
  }
  holds.insert(holds.end(), cornerHolds.begin(), cornerHolds.end());
}

std::string numberText(double value) { return units::formatLength({value, units::Unit::kNone}); }

}  // namespace

bool buildFoamCut(const FoamRequest& request, FoamCut& cut, std::string& message) {
  double kerf = 0.0;
  double gap = 0.0;
  double leadIn = 0.0;
  if (!wing::readNonNegative(request.kerf, "--kerf", kerf, message) ||
      !wing::readNonNegative(request.towerGap, "--tower-gap", gap, message) ||
      !wing::readNonNegative(request.leadIn, "--lead-in", leadIn, message)) {
    return false;
  }
  if (!(std::isfinite(request.feed) && request.feed > 0.0)) {
    message = "--feed " + numberText(request.feed) + ": must be above 0 (millimetres a minute)";
    return false;
  }
  if (!(request.feed >= kSlowestFeed && request.feed <= kFastestFeed)) {
    message = "--feed " + numberText(request.feed) + ": must be from " +
              std::to_string(static_cast<long>(kSlowestFeed)) + " to " +
              std::to_string(static_cast<long>(kFastestFeed)) + " (millimetres a minute)";
    return false;
  }
  if (!wing::checkPoints(request.points, message)) return false;
  wing::Panel panel;
  if (!wing::resolvePanel(request.panel, panel, message)) return false;

  // Both faces end at the same station, so that their trailing edges pair.
  wing::PlacedSection rootSection = wing::placeSection(panel, wing::panelStation(panel, 0.0),
                                                       &panel.root, panel.rootChord, nullptr, 0.0);
  wing::PlacedSection tipSection = wing::placeSection(panel, wing::panelStation(panel, 1.0),
                                                      &panel.tip, panel.tipChord, nullptr, 0.0);
  rootSection.lastStation = std::min(rootSection.lastStation, tipSection.lastStation);
  tipSection.lastStation = rootSection.lastStation;
  const Face root = makeFace(rootSection, 0.5 * kerf);
  const Face tip = makeFace(tipSection, 0.5 * kerf);

  // The pass round both faces, sampled on one parameter: piece k from k to k + 1.
  std::vector<double> sigmas;
  std::vector<WireSample> pass;
  const auto keep = [&](double sigma, const WireSample& sample) {
    if (!pass.empty() && sameWire(pass.back().wire, sample.wire)) return;
    sigmas.push_back(sigma);
    pass.push_back(sample);
  };
  const double r = 0.5 * kerf;
  const auto sampleAt = [&](double sigma) {
    const auto k = std::min(static_cast<int>(sigma), kPieceCount - 1);
    return wireSample(root, tip, kPieces[static_cast<std::size_t>(k)], sigma - k);
  };
  for (int k = 0; k < kPieceCount; ++k) {
    const Piece piece = kPieces[static_cast<std::size_t>(k)];
    const bool corner = piece == Piece::kUpperCorner || piece == Piece::kLowerCorner;
    if ((corner && r == 0.0) || (!root.open && !tip.open && !corner && piece != Piece::kSurfaces)) {
      continue;
    }
    if (piece == Piece::kSurfaces && request.points) {
      // That many stations a surface, crowded at both edges as the coordinate files are.
      std::vector<double> stations;
      geometry::placeStations(*request.points, geometry::PointSpacing::kCosine, stations);
      for (std::size_t i = stations.size(); i-- > 0;) {
        const double sigma = k + 0.5 * wing::upperParameter(rootSection, stations[i]);
        keep(sigma, sampleAt(sigma));
      }
      for (std::size_t i = 1; i < stations.size(); ++i) {
        const double sigma = k + 0.5 * wing::lowerParameter(rootSection, stations[i]);
        keep(sigma, sampleAt(sigma));
      }
      continue;
    }
    const int pieces = piece == Piece::kSurfaces ? kSurfacePieces
                       : corner                  ? kArcPieces
                                                 : kFacePieces;
    geometry::sampleAdaptively(sampleAt, wireDeviation, k, k + 1.0, wing::kCutTolerance, pieces,
                               keep);
  }

  // Where a face's offset folds over (round a concave corner, or a dimple sharper than half
  // the kerf) that face's wire waits at the fold's crossing while the other face goes on.
  std::vector<Hold> rootHolds;
  std::vector<Hold> tipHolds;
  findHolds(root, pass, sigmas, true, rootHolds);
  findHolds(tip, pass, sigmas, false, tipHolds);
  std::vector<double> all = sigmas;
  for (const std::vector<Hold>* holds : {&rootHolds, &tipHolds}) {
    for (const Hold& hold : *holds) {
      all.push_back(hold.from);
      all.push_back(hold.to);
    }
  }
  std::sort(all.begin(), all.end());
  all.erase(std::unique(all.begin(), all.end()), all.end());

  cut.faces.clear();
  cut.faces.push_back(
      {{root.entry.x + leadIn * root.leadIn.x, root.entry.y + leadIn * root.leadIn.y},
       {tip.entry.x + leadIn * tip.leadIn.x, tip.entry.y + leadIn * tip.leadIn.y}});
  std::size_t next = 0;
  Steady rootSteady;
  Steady tipSteady;
  for (const double sigma : all) {
    while (next < sigmas.size() && sigmas[next] < sigma) ++next;
    WirePoint wire =
        next < sigmas.size() && sigmas[next] == sigma ? pass[next].wire : sampleAt(sigma).wire;
    if (const Hold* hold = holdAt(rootHolds, sigma)) wire.root = hold->point;
    if (const Hold* hold = holdAt(tipHolds, sigma)) wire.tip = hold->point;
    const bool surfaces = sigma > kSurfacesFrom && sigma < kSurfacesFrom + 1.0;
    wire.root = steady(rootSteady, wire.root, surfaces);
    wire.tip = steady(tipSteady, wire.tip, surfaces);
    if (!sameWire(cut.faces.back(), wire)) cut.faces.push_back(wire);
  }
  cut.faces.push_back(cut.faces.front());

  cut.towers.clear();
  const double reach = gap / panel.span;
  double farthest = 0.0;  // the most a tower stands off its face's point, in its plane
  for (const WirePoint& wire : cut.faces) {
    const double dx = wire.root.x - wire.tip.x;
    const double dy = wire.root.y - wire.tip.y;
    cut.towers.push_back({wire.root.x + reach * dx, wire.root.y + reach * dy,
                          wire.tip.x - reach * dx, wire.tip.y - reach * dy});
    farthest = std::max(farthest, reach * std::hypot(dx, dy));
  }
  if (!(farthest <= wing::kLargestLength)) {
    message = "--tower-gap " + wing::lengthText(request.towerGap) +
              ": the towers would stand over 100 m off the faces' points (a gap too wide for "
              "the --span " +
              wing::lengthText(request.panel.span) + ")";
    return false;
  }
  cut.unit = units::drawingUnitOf(request.panel.rootChord);
  cut.feed = request.feed;
  cut.name = panel.root.name + " to " + panel.tip.name + " foam core";
  cut.notes.clear();
  cut.notes.push_back(
      "ZEPHRA foam core, four-axis hot wire: X Y the root tower, U V the tip "
      "tower");
  cut.notes.push_back("root " + panel.root.name + ", chord " +
                      wing::lengthText(request.panel.rootChord));
  cut.notes.push_back("tip " + panel.tip.name + ", chord " +
                      wing::lengthText(request.panel.tipChord) +
                      wing::sweepAndWashout(request.panel, panel));
  cut.notes.push_back(
      "span " + wing::lengthText(request.panel.span) + ", kerf " + wing::lengthText(request.kerf) +
      ", tower gap " + wing::lengthText(request.towerGap) + ", lead-in " +
      wing::lengthText(request.leadIn) + ", feed " + numberText(request.feed) + " mm/min");
  cut.notes.push_back(
      "origin the root's leading edge before the kerf; X and U aft along the root chord, Y and "
      "V up");
  return true;
}

}  // namespace foam
