// The constants the NACA families are defined with, as the definitions tabulate them, and the
// shapes built from them: the five-digit and reflexed mean lines (r, k1 and k2/k1 for a design
// lift coefficient of 0.3, scaled linearly to the designation's), the modified thickness law
// solved from its conditions, and the a = 1 mean line of the 16-series.
#pragma once

#include <optional>
#include <string_view>

#include "geometry/exact_section.h"

namespace geometry {

// One five-digit mean line as tabulated for a design lift coefficient of 0.3.
struct FiveDigitLine {
  int digits = 0;               // the designation's first three digits: 230, 231, ...
  double camberPosition = 0.0;  // P / 20, where the camber is greatest
  double junction = 0.0;        // r
  double k1 = 0.0;
  double k2OverK1 = 0.0;  // reflexed lines only
};

constexpr FiveDigitLine kFiveDigitLines[] = {
    {210, 0.05, 0.0580, 361.400, 0.0},    {220, 0.10, 0.1260, 51.640, 0.0},
    {230, 0.15, 0.2025, 15.957, 0.0},     {240, 0.20, 0.2900, 6.643, 0.0},
    {250, 0.25, 0.3910, 3.230, 0.0},      {221, 0.10, 0.1300, 51.990, 0.000764},
    {231, 0.15, 0.2170, 15.793, 0.00677}, {241, 0.20, 0.3180, 6.520, 0.0303},
    {251, 0.25, 0.4410, 3.191, 0.1355},
};

// The modified law's trailing-edge slope -d1 as tabulated, in thicknesses t, for the position
// of maximum thickness M = 2 ... 6 tenths.
constexpr int kFirstThicknessPosition = 2;
constexpr int kLastThicknessPosition = 6;
constexpr double kModifiedTrailingSlopes[] = {1.000, 1.170, 1.575, 2.325, 3.500};

// The 16-series thickness: the modified law with these indices.
constexpr int kSixteenRadiusIndex = 4;
constexpr int kSixteenThicknessPosition = 5;

// The tabulated line of those first three digits (second digit P, third Q), if there is one.
std::optional<FiveDigitLine> findFiveDigitLine(int second, int reflexed);

// Solves the modified law for thickness t (fraction of chord), leading-edge radius index I and
// position of maximum thickness M (tenths): a0 = sqrt(2 r) for r = 1.1019 (t I / 6)^2,
// d0 = 0.01 t (0 closed), d1 as tabulated; then d2 and d3 from the value t / 2 and slope zero
// at M, a1 to a3 from the same and the aft curve's curvature at M.
// Requires: t > 0, 0 <= I <= 9, kFirstThicknessPosition <= M <= kLastThicknessPosition.
void solveModifiedThickness(double thickness, int radiusIndex, int thicknessPosition,
                            TrailingEdge trailingEdge, ModifiedThickness& law);

// Fills the mean line of shape from a five-digit line and the first digit L: design lift
// coefficient 3 L / 20, k1 scaled by L / 2.
void setFiveDigitMeanLine(const FiveDigitLine& line, int first, ExactShape& shape);

// The family's name as describe writes it: "four-digit", "four-digit modified", "five-digit",
// "five-digit reflexed", "five-digit modified" or "16-series".
std::string_view familyName(SectionFamily family);

}  // namespace geometry
