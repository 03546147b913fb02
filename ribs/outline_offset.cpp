#include "ribs/outline_offset.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/curve_sampling.h"

namespace ribs {
namespace {

using geometry::ExactPoint;

// A trailing edge shorter than this is closed: both surfaces end at one point.
constexpr double kClosedEdge = 1e-9;
// The steps of the crossings' refinement, and when it has converged (millimetres).
constexpr int kNewtonSteps = 30;
constexpr double kConverged = 1e-10;
constexpr double kParameterStep = 1e-7;
// A refined crossing further than this from where the polylines crossed is not trusted.
constexpr double kFarthestRefinement = 0.1;
// A piece of a raw inset whose inside comes nearer the outline than the inset's distance less
// this (millimetres, far more than the sampling's tolerance) is a scrap of a sharp turn.
constexpr double kNearerThanInset = 0.05;
// A vertex of an inset nearer the outline than the distance less this many tolerances is no
// vertex of the true inset.
constexpr double kVertexMargin = 3.0;

// A point inside a simple loop: the middle of the first corner's triangle that is inside.
ExactPoint insidePoint(const std::vector<geometry::FillVertex>& loop) {
  const std::size_t n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    const ExactPoint& a = loop[(i + n - 1) % n].point;
    const ExactPoint& b = loop[i].point;
    const ExactPoint& c = loop[(i + 1) % n].point;
    const ExactPoint p{(a.x + b.x + c.x) / 3.0, (a.y + b.y + c.y) / 3.0};
    bool inside = false;
    for (std::size_t k = 0; k < n; ++k) {
      const ExactPoint& e = loop[k].point;
      const ExactPoint& f = loop[(k + 1) % n].point;
      if ((e.y > p.y) != (f.y > p.y) && p.x < e.x + (p.y - e.y) * (f.x - e.x) / (f.y - e.y)) {
        inside = !inside;
      }
    }
    if (inside) return p;
  }
  return loop.front().point;
}

// Which curve a vertex of the raw inset lies on.
enum class Curve {
  kOutline,  // the outline moved inward, parameter q
  kFace,     // the trailing edge's face moved inward, parameter 0 to 1
  kJoin,     // a corner between them
};

struct RawVertex {
  Curve curve = Curve::kJoin;
  double parameter = 0.0;
};

struct Inset {
  const wing::PlacedSection& section;
  double distance = 0.0;
  ExactPoint faceFrom;  // the lower trailing edge
  ExactPoint faceTo;    // the upper trailing edge
  ExactPoint faceNormal;
};

ExactPoint leftNormal(const ExactPoint& direction) {
  const double length = std::hypot(direction.x, direction.y);
  return {-direction.y / length, direction.x / length};
}

ExactPoint insetPoint(const Inset& inset, Curve curve, double parameter) {
  if (curve == Curve::kFace) {
    return {inset.faceFrom.x + parameter * (inset.faceTo.x - inset.faceFrom.x) +
                inset.distance * inset.faceNormal.x,
            inset.faceFrom.y + parameter * (inset.faceTo.y - inset.faceFrom.y) +
                inset.distance * inset.faceNormal.y};
  }
  const wing::OutlineFrame frame = wing::outlineFrame(inset.section, parameter);
  return {frame.point.x - inset.distance * frame.direction.y,
          frame.point.y + inset.distance * frame.direction.x};
}

// Where the outline's direction turns through much of a turn within less than the sampling's
// tolerance (the 16-series nose, where the a = 1 mean line's slope has no bound), the fold of
// its inset can be thinner than the tolerance, its two sides crossing where the true ones do
// not, and leave a needle behind. Every vertex of the true inset is at the distance from the
// outline, within the two outlines' tolerance: any vertex nearer is dropped.
void dropNearVertices(const wing::PlacedSection& section, double distance, double tolerance,
                      int startingPieces, geometry::Loop& inset) {
  geometry::Loop around;
  sectionOutline(section, tolerance, startingPieces, around);
  const double least = distance - kVertexMargin * tolerance;
  std::erase_if(inset, [&](const ExactPoint& p) {
    for (std::size_t k = 0; k < around.size(); ++k) {
      const ExactPoint& a = around[k];
      const ExactPoint& b = around[(k + 1) % around.size()];
      if (p.x < std::min(a.x, b.x) - least || p.x > std::max(a.x, b.x) + least ||
          p.y < std::min(a.y, b.y) - least || p.y > std::max(a.y, b.y) + least) {
        continue;
      }
      if (geometry::distanceToSegment(p, a, b) < least) return true;
    }
    return false;
  });
}

// A point of the raw inset, and whether the inset runs the outline's way there.
struct InsetSample {
  ExactPoint point;
  bool forward = true;
};

// How far the inset strays from a piece; without bound where the piece holds a cusp of the
// inset and is longer than the tolerance, so that every cusp is found and the fold between two
// cusps shows as a crossing: on one side of a cusp the inset runs the outline's way, on the
// other against it. (Right at a cusp the inset hardly moves and which way it runs is lost in
// rounding: a piece shorter than the tolerance has found its cusp.)
double insetDeviation(const InsetSample& p, const InsetSample& a, const InsetSample& b,
                      double tolerance) {
  if ((p.forward != a.forward || p.forward != b.forward) &&
      std::hypot(b.point.x - a.point.x, b.point.y - a.point.y) > tolerance) {
    return std::numeric_limits<double>::infinity();
  }
  return geometry::distanceToSegment(p.point, a.point, b.point);
}

// One side of a crossing: the curve its edge lies on and the edge's parameters, or the
// straight edge itself for a corner's join.
struct Side {
  Curve curve = Curve::kJoin;
  double from = 0.0;
  double to = 0.0;
  ExactPoint a;
  ExactPoint b;
};

Side sideOf(const std::vector<RawVertex>& raw, const geometry::Loop& points, int edge) {
  const auto i = static_cast<std::size_t>(edge);
  const std::size_t j = (i + 1) % raw.size();
  if (raw[i].curve != Curve::kJoin && raw[i].curve == raw[j].curve) {
    return {raw[i].curve, raw[i].parameter, raw[j].parameter, points[i], points[j]};
  }
  return {Curve::kJoin, 0.0, 1.0, points[i], points[j]};
}

ExactPoint sidePoint(const Inset& inset, const Side& side, double along) {
  if (side.curve == Curve::kJoin) {
    return {side.a.x + along * (side.b.x - side.a.x), side.a.y + along * (side.b.y - side.a.y)};
  }
  return insetPoint(inset, side.curve, side.from + along * (side.to - side.from));
}

// Newton's method on the two curves through a crossing the polylines found: where the true
// offsets cross. Returns false, leaving point, where it does not settle close by.
bool refineCrossing(const Inset& inset, const Side& in, double inAlong, const Side& out,
                    double outAlong, ExactPoint& point, double& inParameter, double& outParameter) {
  // Along each side's edge, in units of the edge: a straight join is exact in one step.
  double u = inAlong;
  double v = outAlong;
  const double hu = in.curve == Curve::kJoin ? 1.0 : kParameterStep / std::abs(in.to - in.from);
  const double hv = out.curve == Curve::kJoin ? 1.0 : kParameterStep / std::abs(out.to - out.from);
  for (int step = 0; step < kNewtonSteps; ++step) {
    const ExactPoint p = sidePoint(inset, in, u);
    const ExactPoint q = sidePoint(inset, out, v);
    const double fx = p.x - q.x;
    const double fy = p.y - q.y;
    if (std::hypot(fx, fy) < kConverged) {
      if (std::hypot(p.x - point.x, p.y - point.y) > kFarthestRefinement) return false;
      point = p;
      inParameter = in.from + u * (in.to - in.from);
      outParameter = out.from + v * (out.to - out.from);
      return true;
    }
    const ExactPoint pu = sidePoint(inset, in, u + hu);
    const ExactPoint qv = sidePoint(inset, out, v + hv);
    const double a = (pu.x - p.x) / hu;
    const double c = (pu.y - p.y) / hu;
    const double b = -(qv.x - q.x) / hv;
    const double d = -(qv.y - q.y) / hv;
    const double determinant = a * d - b * c;
    if (determinant == 0.0) return false;
    u -= (d * fx - b * fy) / determinant;
    v -= (a * fy - c * fx) / determinant;
  }
  return false;
}

}  // namespace

void sectionOutline(const wing::PlacedSection& section, double tolerance, int startingPieces,
                    geometry::Loop& outline) {
  geometry::sampleCurve([&](double q) { return wing::outlinePoint(section, q); }, 0.0, 2.0,
                        tolerance, outline, startingPieces);
  // A closed trailing edge: the last point is the first.
  if (std::hypot(outline.back().x - outline.front().x, outline.back().y - outline.front().y) <=
      kClosedEdge) {
    outline.pop_back();
  }
}

bool insetOutline(const wing::PlacedSection& section, double distance, double tolerance,
                  int startingPieces, geometry::Loop& outline) {
  Inset inset{
      section, distance, wing::outlinePoint(section, 2.0), wing::outlinePoint(section, 0.0), {}};
  const ExactPoint face{inset.faceTo.x - inset.faceFrom.x, inset.faceTo.y - inset.faceFrom.y};
  const bool open = std::hypot(face.x, face.y) > kClosedEdge;
  if (open) inset.faceNormal = leftNormal(face);

  // The raw inset: the moved outline, then round the trailing edge through its corners.
  geometry::Loop points;
  std::vector<RawVertex> raw;
  geometry::sampleAdaptively(
      [&](double q) {
        // Moved inward by d, a point of the outline moves (1 - d k) as fast as the outline.
        const wing::OutlineFrame frame = wing::outlineFrame(section, q);
        return InsetSample{{frame.point.x - distance * frame.direction.y,
                            frame.point.y + distance * frame.direction.x},
                           1.0 - distance * frame.curvature >= 0.0};
      },
      [tolerance](const InsetSample& p, const InsetSample& a, const InsetSample& b) {
        return insetDeviation(p, a, b, tolerance);
      },
      0.0, 2.0, tolerance, startingPieces,
      [&](double q, const InsetSample& sample) {
        points.push_back(sample.point);
        raw.push_back({Curve::kOutline, q});
      });
  points.push_back(inset.faceFrom);
  raw.push_back({Curve::kJoin, 0.0});
  if (open) {
    for (const double t : {0.0, 1.0}) {
      points.push_back(insetPoint(inset, Curve::kFace, t));
      raw.push_back({Curve::kFace, t});
    }
    points.push_back(inset.faceTo);
    raw.push_back({Curve::kJoin, 0.0});
  }

  std::vector<std::vector<geometry::FillVertex>> filled;
  if (!geometry::fillPositive(std::span<const geometry::Loop>(&points, 1), filled)) return false;
  std::vector<const std::vector<geometry::FillVertex>*> pieces;
  for (const std::vector<geometry::FillVertex>& loop : filled) {
    geometry::Loop corners;
    for (const geometry::FillVertex& vertex : loop) corners.push_back(vertex.point);
    const double area = 0.5 * geometry::doubleArea(corners);
    if (std::abs(area) < geometry::kScrapArea) continue;
    if (area < 0.0) return false;
    pieces.push_back(&loop);
  }
  if (pieces.size() > 1) {
    // Where the outline turns sharply (a hook at a trailing edge) its raw offset sweeps round
    // and may enclose a scrap that is nearer the outline than the distance: every point inside
    // the true inset is at least the distance from it, so such a scrap is no part of it.
    geometry::Loop around;
    sectionOutline(section, tolerance, startingPieces, around);
    std::erase_if(pieces, [&](const std::vector<geometry::FillVertex>* loop) {
      const ExactPoint inside = insidePoint(*loop);
      for (std::size_t i = 0; i < around.size(); ++i) {
        if (geometry::distanceToSegment(inside, around[i], around[(i + 1) % around.size()]) <
            distance - kNearerThanInset) {
          return true;
        }
      }
      return false;
    });
  }
  if (pieces.size() != 1) return false;
  const std::vector<geometry::FillVertex>* piece = pieces.front();

  // Each crossing moved onto the true curves, then any vertex the move leaves on the far side
  // of it dropped: along a curve the parameter rises towards a crossing and on from it.
  const std::vector<geometry::FillVertex>& vertices = *piece;
  const std::size_t n = vertices.size();
  struct Refined {
    bool crossing = false;
    ExactPoint point;
    Curve in = Curve::kJoin;
    Curve out = Curve::kJoin;
    double inParameter = 0.0;
    double outParameter = 0.0;
  };
  std::vector<Refined> refined(n);
  bool anyCrossing = false;
  for (std::size_t i = 0; i < n; ++i) {
    const geometry::FillVertex& vertex = vertices[i];
    refined[i].point = vertex.point;
    if (vertex.otherLoop < 0) continue;
    const Side in = sideOf(raw, points, vertex.otherEdge);
    const Side out = sideOf(raw, points, vertex.edge);
    Refined& r = refined[i];
    if (refineCrossing(inset, in, vertex.otherAlong, out, vertex.along, r.point, r.inParameter,
                       r.outParameter)) {
      r.crossing = true;
      r.in = in.curve;
      r.out = out.curve;
      anyCrossing = true;
    }
  }
  // Each vertex's nearest refined crossing ahead and behind, round the loop.
  std::vector<std::size_t> ahead(n, 0);
  std::vector<std::size_t> behind(n, 0);
  if (anyCrossing) {
    std::size_t last = n;
    for (std::size_t k = 0; k < 2 * n; ++k) {
      const std::size_t i = (2 * n - 1 - k) % n;
      ahead[i] = last;
      if (refined[i].crossing) last = i;
    }
    last = n;
    for (std::size_t k = 0; k < 2 * n; ++k) {
      const std::size_t i = k % n;
      behind[i] = last;
      if (refined[i].crossing) last = i;
    }
  }
  outline.clear();
  for (std::size_t i = 0; i < n; ++i) {
    const geometry::FillVertex& vertex = vertices[i];
    if (vertex.otherLoop < 0 && anyCrossing) {
      const RawVertex& from = raw[static_cast<std::size_t>(vertex.edge)];
      const std::size_t next = ahead[i];
      const std::size_t previous = behind[i];
      if (from.curve != Curve::kJoin &&
          ((refined[next].in == from.curve && from.parameter >= refined[next].inParameter) ||
           (refined[previous].out == from.curve &&
            from.parameter <= refined[previous].outParameter))) {
        continue;
      }
    }
    outline.push_back(refined[i].point);
  }
  dropNearVertices(section, distance, tolerance, startingPieces, outline);
  // What dropping leaves may touch itself where it was thinner than the tolerance: the fill
  // makes it one simple loop again.
  std::vector<std::vector<geometry::FillVertex>> cleaned;
  if (outline.size() < 3 ||
      !geometry::fillPositive(std::span<const geometry::Loop>(&outline, 1), cleaned)) {
    return false;
  }
  const std::vector<geometry::FillVertex>* largest = nullptr;
  double largestArea = 0.0;
  for (const std::vector<geometry::FillVertex>& loop : cleaned) {
    geometry::Loop corners;
    for (const geometry::FillVertex& vertex : loop) corners.push_back(vertex.point);
    const double area = 0.5 * geometry::doubleArea(corners);
    if (std::abs(area) < geometry::kScrapArea) continue;
    if (largest != nullptr) return false;
    largest = &loop;
    largestArea = area;
  }
  if (largest == nullptr || largestArea <= 0.0) return false;
  outline.clear();
  for (const geometry::FillVertex& vertex : *largest) outline.push_back(vertex.point);
  return true;
}

bool outsetLoop(const geometry::Loop& loop, double distance, double tolerance,
                geometry::Loop& outset) {
  const std::size_t n = loop.size();
  // The largest turn an arc's chord may make and stay within tolerance of the arc.
  const double step =
      tolerance < distance ? 2.0 * std::acos(1.0 - tolerance / distance) : std::numbers::pi / 2.0;
  geometry::Loop raw;
  for (std::size_t i = 0; i < n; ++i) {
    const ExactPoint& before = loop[(i + n - 1) % n];
    const ExactPoint& p = loop[i];
    const ExactPoint& after = loop[(i + 1) % n];
    const double inLength = std::hypot(p.x - before.x, p.y - before.y);
    const double outLength = std::hypot(after.x - p.x, after.y - p.y);
    const ExactPoint in{(p.x - before.x) / inLength, (p.y - before.y) / inLength};
    const ExactPoint out{(after.x - p.x) / outLength, (after.y - p.y) / outLength};
    // Outward is to the right of a counter-clockwise loop.
    const ExactPoint inNormal{in.y, -in.x};
    const ExactPoint outNormal{out.y, -out.x};
    const double turn = in.x * out.y - in.y * out.x;
    const double ahead = in.x * out.x + in.y * out.y;
    const double angle = std::atan2(turn, ahead);
    if (angle > 0.0 && distance * (1.0 / std::cos(0.5 * angle) - 1.0) <= tolerance) {
      // Convex by so little that the offsets' meeting point is within tolerance of the arc.
      const double scale = distance / (1.0 + inNormal.x * outNormal.x + inNormal.y * outNormal.y);
      raw.push_back(
          {p.x + scale * (inNormal.x + outNormal.x), p.y + scale * (inNormal.y + outNormal.y)});
      continue;
    }
    if (angle > 0.0) {
      // Convex: an arc about the corner from one edge's offset to the next.
      const int pieces = std::max(1, static_cast<int>(std::ceil(angle / step)));
      const double start = std::atan2(inNormal.y, inNormal.x);
      for (int k = 0; k <= pieces; ++k) {
        const double a = start + angle * k / pieces;
        raw.push_back({p.x + distance * std::cos(a), p.y + distance * std::sin(a)});
      }
      continue;
    }
    // Concave: the two offsets meet at the mitre, when it lies on both of them.
    const double reach = distance * std::tan(-0.5 * angle);
    if (ahead > -0.9 && reach < 0.5 * std::min(inLength, outLength)) {
      const double scale = distance / (1.0 + inNormal.x * outNormal.x + inNormal.y * outNormal.y);
      raw.push_back(
          {p.x + scale * (inNormal.x + outNormal.x), p.y + scale * (inNormal.y + outNormal.y)});
      continue;
    }
    // Else through the corner itself: the fill cuts the fold away.
    raw.push_back({p.x + distance * inNormal.x, p.y + distance * inNormal.y});
    raw.push_back(p);
    raw.push_back({p.x + distance * outNormal.x, p.y + distance * outNormal.y});
  }
  std::vector<std::vector<geometry::FillVertex>> filled;
  if (!geometry::fillPositive(std::span<const geometry::Loop>(&raw, 1), filled)) return false;
  outset.clear();
  for (const std::vector<geometry::FillVertex>& piece : filled) {
    geometry::Loop corners;
    for (const geometry::FillVertex& vertex : piece) corners.push_back(vertex.point);
    const double area = 0.5 * geometry::doubleArea(corners);
    if (std::abs(area) < geometry::kScrapArea) continue;
    if (area < 0.0 || !outset.empty()) return false;
    outset = std::move(corners);
  }
  return !outset.empty();
}

}  // namespace ribs
