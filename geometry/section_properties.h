// The figures that describe a section, found on its exact definition rather than at table
// stations: its greatest camber and thickness and where they are, the leading-edge radius, the
// trailing-edge thickness and the area, and what thin-airfoil theory gives for its mean line.
#pragma once

#include <optional>

#include "geometry/exact_section.h"

namespace geometry {

// Lengths are fractions of the chord, the area in chord squared, angles in degrees from the
// chord line (the x axis).
struct SectionProperties {
  double maxCamber = 0.0;              // the mean line's greatest ordinate
  double maxCamberPosition = 0.0;      // its x (0 for a straight line)
  double maxThickness = 0.0;           // the greatest 2 y_t
  double maxThicknessPosition = 0.0;   // its x
  double leadingEdgeRadius = 0.0;      // of the thickness law, a0^2 / 2 for y_t ~ a0 sqrt(x)
  double trailingEdgeThickness = 0.0;  // 2 y_t(1): the distance between the two end points
  double area = 0.0;                   // enclosed by the outline, chord squared
  std::optional<double> designLiftCoefficient;  // none for the four-digit mean line
  double zeroLiftAngle = 0.0;                   // degrees
  double idealAngle = 0.0;                      // degrees: the angle of smooth entry (A0 = 0)
  double idealLiftCoefficient = 0.0;            // at the ideal angle
  double quarterChordMoment = 0.0;              // about the quarter chord, nose up positive
};

// The mean line's greatest ordinate and its x, fractions of the chord, in closed form: where
// the five-digit or reflexed cubic's slope is zero, at mid-chord for the a = 1 line, at P / 10
// for the four-digit line (0 and 0 for a straight line).
struct GreatestCamber {
  double camber = 0.0;
  double position = 0.0;
};
GreatestCamber greatestCamber(const ExactShape& shape);

// The properties of shape. Closed forms where the definition has them: the thin-airfoil
// integrals of every mean line, the leading-edge radius, the trailing edge, the maximum camber.
// The maximum thickness is refined to full precision from a scan of the law's slope; the area,
// the integral of 2 y_t sqrt(1 + yc'^2) along the chord, by adaptive Gauss-Legendre quadrature
// to an error below 1e-12.
void computeSectionProperties(const ExactShape& shape, SectionProperties& properties);

}  // namespace geometry
