// For the templates' tests: the four-digit section written out once more, from its published
// definition (NACA Report 824: the mean line's two parabolas, the thickness law with x^4
// coefficient 0.1015, or 0.1036 for a closed edge, laid off perpendicular to the mean line),
// sharing no code with geometry/, and the distance of drawn points and lines from it or from
// any polyline.
#pragma once

#include <cstdint>
#include <vector>

namespace templates {

struct ReferenceShape {
  double camber = 0.0;    // M / 100
  double position = 0.0;  // P / 10
  double thickness = 0.0;
  bool closedEdge = false;
};

// 2412 -> camber 0.02 at 0.4, thickness 0.12.
ReferenceShape referenceShape(std::int32_t designation, bool closedEdge = false);

struct ReferencePoint {
  double x = 0.0;
  double y = 0.0;
};

// The surface point of mean-line abscissa x (chord 1).
ReferencePoint surfacePoint(const ReferenceShape& shape, double x, bool upper);

// The distance from (x, y), in fractions of the chord, to the nearer surface (found over the
// abscissa x = s^2, so that the nose's square root is smooth, to far below 1e-12).
double distanceToSection(const ReferenceShape& shape, double x, double y);

// The farthest a polyline (fractions of the chord) strays from the section: at its vertices and
// at eight points along each piece between them, the closing piece included when closed.
double largestDeviation(const ReferenceShape& shape, const std::vector<ReferencePoint>& line,
                        bool closed);

// The distance from (x, y) to the nearest piece of the polyline through line.
double distanceToPolyline(const std::vector<ReferencePoint>& line, double x, double y);

}  // namespace templates
