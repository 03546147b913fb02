// A section drawn smoothly through a coordinate file's points: one natural cubic spline of x
// and of y over the distance along the points, from one trailing edge round the nose to the
// other, passes through every point, so both surfaces and the nose between them are drawn
// without a kink and the nose may reach ahead of the file's foremost point as the true one
// does. A station is a chord fraction: the surface point at x = nose + f (end - nose).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "coordinates/coordinate_read.h"
#include "geometry/exact_section.h"

namespace wing {

// One surface between the nose and its trailing edge: the spline's parameter at the nose and
// at each of the surface's points in turn, and x there, rising.
struct SurfaceRun {
  std::vector<double> parameters;
  std::vector<double> xs;
};

struct TableSection {
  std::vector<double> lengths;  // each point's distance along the points from the first
  std::vector<double> xs;       // the points, in chord fractions, upper trailing edge first
  std::vector<double> ys;
  std::vector<double> xCurvatures;  // the splines' second derivatives at the points
  std::vector<double> yCurvatures;
  double noseX = 0.0;  // the spline's least x: the leading edge
  SurfaceRun upper;
  SurfaceRun lower;
};

// Splits the file's loop at the point of least x (the first of them), and takes the surface
// that runs above the other as the upper one whichever way the file goes round. A file whose
// x runs from 0 to 1 (within 0.01; 1 the middle of its trailing edge) is in unit chord and
// kept as it stands, even where a cambered nose reaches a little ahead of x = 0; any other is
// normalised, that point moved to (0, 0) and the chord to the middle of the trailing edge
// scaled to 1. Returns false with
// message naming fileName and the line for a loop that is no section: a surface whose x does
// not rise from the leading edge to the trailing edge, or a surface of fewer than three
// points. Repeated points are read once.
bool buildTableSection(const coordinates::CoordinateTable& table, std::string_view fileName,
                       TableSection& section, std::string& message);

// Both surfaces at chord fraction f in [0, 1]: each surface's f is the same fraction of its
// own run along the chord, from the nose (f = 0, one point for both) to its last point
// (f = 1), so the trailing edges pair even where a file's two surfaces end at slightly
// different x.
geometry::StationPoints tableStation(const TableSection& section, double f);

}  // namespace wing
