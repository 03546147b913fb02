// The section's exact outline for coordinate files: points on the true NACA four-digit surface,
// in double precision and in closed form. The mean line and its slope come from the forward and
// aft parabolas themselves, and the thickness is laid off perpendicular to the mean line, so
// every point lies on the section that the designation defines.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace geometry {

// How the mean-line abscissae of a surface's points are spread along the chord.
enum class PointSpacing {
  kCosine,   // x = (1 - cos b) / 2, b evenly spaced: crowded at both edges
  kUniform,  // x evenly spaced
};

// The coefficient of x^4 in the thickness law.
enum class TrailingEdge {
  kOpen,    // 0.1015, the program's own law: a thin blunt edge (half-thickness 0.0021 x 5t)
  kClosed,  // 0.1036: both surfaces end at (1, 0)
};

constexpr int kMinSurfacePoints = 3;
constexpr int kMaxSurfacePoints = 10000;

// A section's definition, every length a fraction of the chord.
struct ExactShape {
  double maxCamber = 0.0;       // M / 100
  double camberPosition = 0.0;  // P / 10
  double thickness = 0.0;       // the last two digits / 100
  TrailingEdge trailingEdge = TrailingEdge::kOpen;
};

struct MeanLinePoint {
  double y = 0.0;      // fraction of chord
  double slope = 0.0;  // dy/dx
};

struct ExactPoint {
  double x = 0.0;
  double y = 0.0;
};

// One section's points, each surface from the leading edge to the trailing edge. The first
// point of both surfaces is the leading edge (0, yc(0)).
struct ExactSection {
  std::vector<ExactPoint> upper;
  std::vector<ExactPoint> lower;
};

// The shape of a designation from 1 to 9999, decoded by the program's own decoding. Returns
// false, leaving shape as it was, for a designation outside that range or whose thickness is
// not above zero (the last two digits 00).
bool decodeExactShape(std::int32_t designation, TrailingEdge trailingEdge, ExactShape& shape);

// The mean line at x in [0, 1]: forward of the maximum camber (x <= p, only when p > 0)
// M / p^2 (2px - x^2), aft of it M / (1 - p)^2 ((1 - 2p) + 2px - x^2); p = 0 gives M (1 - x^2).
MeanLinePoint meanLine(const ExactShape& shape, double x);

// Half the thickness at x in [0, 1]:
// 5t (0.2969 sqrt(x) - 0.1260 x - 0.3516 x^2 + 0.2843 x^3 - a x^4), a by the trailing edge.
// The closed edge gives exactly 0 at x = 1.
double halfThickness(const ExactShape& shape, double x);

// Fills stations with the mean-line abscissae of one surface's points, 0 and 1 exactly at the
// ends. Requires: kMinSurfacePoints <= pointsPerSurface <= kMaxSurfacePoints.
void placeStations(int pointsPerSurface, PointSpacing spacing, std::vector<double>& stations);

// The upper and lower surface points of one mean-line abscissa.
struct StationPoints {
  ExactPoint upper;
  ExactPoint lower;
};

// The section's two surface points at mean-line abscissa x in [0, 1], for a chord of 1: the
// half thickness laid off on both sides of the mean line, perpendicular to it.
StationPoints stationPoints(const ExactShape& shape, double x);

// The section's points at the stations, every coordinate multiplied by chord: for mean-line
// abscissa x, theta = atan(dyc/dx), upper (x - yt sin theta, yc + yt cos theta) and lower
// (x + yt sin theta, yc - yt cos theta). Reuses the section's storage.
void computeExactSection(const ExactShape& shape, std::span<const double> stations, double chord,
                         ExactSection& section);

}  // namespace geometry
