// Polylines that follow a curve: a drawing or a cut is made of straight pieces, and each piece
// must stay within a stated distance of the true curve, wherever the curve bends sharply (a
// leading edge at a large chord) and however few points a coordinate file had.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/exact_section.h"

namespace geometry {

// The distance from p to the segment from a to b (to a, when the two are one point).
inline double distanceToSegment(const ExactPoint& p, const ExactPoint& a, const ExactPoint& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double squared = dx * dx + dy * dy;
  double along = 0.0;
  if (squared > 0.0) along = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0);
  return std::hypot(p.x - (a.x + along * dx), p.y - (a.y + along * dy));
}

namespace curve_sampling_detail {

// The deepest a piece is halved: 2^-40 of a starting piece, far below any drawn length.
constexpr int kDeepestSplit = 40;

template <typename Curve, typename Deviation, typename Keep, typename Value>
void refine(const Curve& curve, const Deviation& deviation, double t0, const Value& p0, double t1,
            const Value& p1, double tolerance, int depth, const Keep& keep) {
  // The piece is kept when the curve at its quarters and its middle lies within tolerance of
  // it; a curve that doubles back between those samples is caught by the starting pieces,
  // which the caller makes short enough for its curve.
  const double middle = 0.5 * (t0 + t1);
  const Value pm = curve(middle);
  if (depth < kDeepestSplit) {
    const Value pq = curve(0.5 * (t0 + middle));
    const Value p3 = curve(0.5 * (middle + t1));
    if (deviation(pm, p0, p1) > tolerance || deviation(pq, p0, p1) > tolerance ||
        deviation(p3, p0, p1) > tolerance) {
      refine(curve, deviation, t0, p0, middle, pm, tolerance, depth + 1, keep);
      refine(curve, deviation, middle, pm, t1, p1, tolerance, depth + 1, keep);
      return;
    }
  }
  keep(t1, p1);
}

}  // namespace curve_sampling_detail

// The adaptive sampling itself, for a curve of any kind of value: calls keep(t, curve(t)) for
// t0 and then for the end of every kept piece, in order up to t1. The interval is cut into
// startingPieces equal parts, and each part is halved until deviation(value, from, to), the
// distance of the curve's value at the piece's quarter points and middle from the straight
// piece between its ends, is within tolerance. A pair of curves traced at once (two faces of
// one cut) measures the larger of its two distances. Requires: tolerance > 0,
// startingPieces >= 1.
template <typename Curve, typename Deviation, typename Keep>
void sampleAdaptively(const Curve& curve, const Deviation& deviation, double t0, double t1,
                      double tolerance, int startingPieces, const Keep& keep) {
  auto previous = curve(t0);
  keep(t0, previous);
  for (int i = 1; i <= startingPieces; ++i) {
    const double start = t0 + (t1 - t0) * (i - 1) / startingPieces;
    const double end = i == startingPieces ? t1 : t0 + (t1 - t0) * i / startingPieces;
    const auto next = curve(end);
    curve_sampling_detail::refine(curve, deviation, start, previous, end, next, tolerance, 0, keep);
    previous = next;
  }
}

// Replaces points with a polyline through curve(t) from t0 to t1, both ends included: the
// interval is cut into startingPieces equal parts, and each part is halved until the curve at
// its quarter points and middle lies within tolerance of its chord. Curve is any callable
// taking a double and returning an ExactPoint; it should be smooth on each starting piece.
// Requires: tolerance > 0, startingPieces >= 1.
template <typename Curve>
void sampleCurve(const Curve& curve, double t0, double t1, double tolerance,
                 std::vector<ExactPoint>& points, int startingPieces = 16) {
  points.clear();
  sampleAdaptively(curve, distanceToSegment, t0, t1, tolerance, startingPieces,
                   [&points](double, const ExactPoint& point) { points.push_back(point); });
}

}  // namespace geometry
