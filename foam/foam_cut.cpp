#include "foam/foam_cut.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/curve_sampling.h"
#include "wing/placed_section.h"

namespace foam {
namespace {

using geometry::ExactPoint;

// A trailing edge shorter than this is closed: both surfaces end at one point.
constexpr double kClosedEdge = 1e-9;
// The surfaces' starting pieces for the adaptive sampling, both surfaces together.
constexpr int kSurfacePieces = 64;
constexpr int kArcPieces = 4;
constexpr int kFacePieces = 1;  // straight on both faces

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

double pairDeviation(const WirePoint& p, const WirePoint& a, const WirePoint& b) {
  return std::max(geometry::distanceToSegment(p.root, a.root, b.root),
                  geometry::distanceToSegment(p.tip, a.tip, b.tip));
}

std::string lengthText(const units::Length& length) {
  return units::formatLength(units::withUnit(length, units::Unit::kMillimetre));
}

std::string numberText(double value) { return units::formatLength({value, units::Unit::kNone}); }

bool nonNegative(const units::Length& length, const char* option, double& value,
                 std::string& message) {
  value = units::inMillimetres(length);
  if (std::isfinite(value) && value >= 0.0) return true;
  message = std::string(option) + " " + lengthText(length) + ": must not be negative";
  return false;
}

}  // namespace

bool buildFoamCut(const FoamRequest& request, FoamCut& cut, std::string& message) {
  double kerf = 0.0;
  double gap = 0.0;
  double leadIn = 0.0;
  if (!nonNegative(request.kerf, "--kerf", kerf, message) ||
      !nonNegative(request.towerGap, "--tower-gap", gap, message) ||
      !nonNegative(request.leadIn, "--lead-in", leadIn, message)) {
    return false;
  }
  if (!(std::isfinite(request.feed) && request.feed > 0.0)) {
    message = "--feed " + numberText(request.feed) + ": must be above 0 (millimetres a minute)";
    return false;
  }
  if (request.points && (*request.points < geometry::kMinSurfacePoints ||
                         *request.points > geometry::kMaxSurfacePoints)) {
    message = "--points " + std::to_string(*request.points) + ": must be from " +
              std::to_string(geometry::kMinSurfacePoints) + " to " +
              std::to_string(geometry::kMaxSurfacePoints);
    return false;
  }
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
  const auto wireAt = [&](Piece piece, double t) {
    return WirePoint{piecePoint(root, piece, t), piecePoint(tip, piece, t)};
  };

  cut.faces.clear();
  cut.faces.push_back(
      {{root.entry.x + leadIn * root.leadIn.x, root.entry.y + leadIn * root.leadIn.y},
       {tip.entry.x + leadIn * tip.leadIn.x, tip.entry.y + leadIn * tip.leadIn.y}});
  cut.faces.push_back({root.entry, tip.entry});
  const auto keep = [&](double, const WirePoint& point) {
    const WirePoint& last = cut.faces.back();
    if (last.root.x == point.root.x && last.root.y == point.root.y && last.tip.x == point.tip.x &&
        last.tip.y == point.tip.y) {
      return;
    }
    cut.faces.push_back(point);
  };
  const double r = 0.5 * kerf;
  for (const Piece piece : {Piece::kUpperFace, Piece::kUpperCorner, Piece::kSurfaces,
                            Piece::kLowerCorner, Piece::kLowerFace}) {
    const bool corner = piece == Piece::kUpperCorner || piece == Piece::kLowerCorner;
    if ((corner && r == 0.0) || (!root.open && !tip.open && !corner && piece != Piece::kSurfaces)) {
      continue;
    }
    const auto curve = [&](double t) { return wireAt(piece, t); };
    if (piece == Piece::kSurfaces && request.points) {
      // That many stations a surface, crowded at both edges as the coordinate files are.
      std::vector<double> stations;
      geometry::placeStations(*request.points, geometry::PointSpacing::kCosine, stations);
      for (std::size_t i = stations.size(); i-- > 0;) {
        keep(0.0, curve(0.5 * wing::upperParameter(rootSection, stations[i])));
      }
      for (std::size_t i = 1; i < stations.size(); ++i) {
        keep(0.0, curve(0.5 * wing::lowerParameter(rootSection, stations[i])));
      }
      continue;
    }
    const int pieces = piece == Piece::kSurfaces ? kSurfacePieces
                       : corner                  ? kArcPieces
                                                 : kFacePieces;
    geometry::sampleAdaptively(curve, pairDeviation, 0.0, 1.0, wing::kCutTolerance, pieces, keep);
  }
  cut.faces.push_back(cut.faces.front());

  cut.towers.clear();
  const double reach = gap / panel.span;
  for (const WirePoint& wire : cut.faces) {
    const double dx = wire.root.x - wire.tip.x;
    const double dy = wire.root.y - wire.tip.y;
    cut.towers.push_back({wire.root.x + reach * dx, wire.root.y + reach * dy,
                          wire.tip.x - reach * dx, wire.tip.y - reach * dy});
  }
  cut.unit = request.panel.rootChord.unit == units::Unit::kInch ? units::Unit::kInch
                                                                : units::Unit::kMillimetre;
  cut.feed = request.feed;
  cut.notes.clear();
  cut.notes.push_back(
      "ZEPHRA foam core, four-axis hot wire: X Y the root tower, U V the tip "
      "tower");
  cut.notes.push_back("root " + panel.root.name + ", chord " + lengthText(request.panel.rootChord));
  std::string tipNote = "tip " + panel.tip.name + ", chord " + lengthText(request.panel.tipChord);
  if (panel.sweep != 0.0) tipNote += ", sweep " + lengthText(request.panel.sweep);
  if (panel.washout != 0.0) {
    tipNote += ", washout " + numberText(panel.washout) + " deg about " +
               numberText(100.0 * panel.twistAxis) + " % of the chord";
  }
  cut.notes.push_back(tipNote);
  cut.notes.push_back("span " + lengthText(request.panel.span) + ", kerf " +
                      lengthText(request.kerf) + ", tower gap " + lengthText(request.towerGap) +
                      ", lead-in " + lengthText(request.leadIn) + ", feed " +
                      numberText(request.feed) + " mm/min");
  cut.notes.push_back(
      "origin the root's leading edge before the kerf; X and U aft along the root chord, Y and "
      "V up");
  return true;
}

}  // namespace foam
