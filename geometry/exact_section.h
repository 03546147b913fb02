// The section's exact outline for coordinate files: points on the true surface of every NACA
// family with a closed-form definition (four-digit, modified four-digit, five-digit, reflexed,
// modified five-digit and 16-series), in double precision. The mean line and its slope come
// from the definition's own curves, and the thickness is laid off perpendicular to the mean
// line, so every point lies on the section that the designation defines.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace geometry {

// How the mean-line abscissae of a surface's points are spread along the chord.
enum class PointSpacing {
  kCosine,   // x = (1 - cos b) / 2, b evenly spaced: crowded at both edges
  kUniform,  // x evenly spaced
};

// The trailing edge of the thickness law. The four-digit law's coefficient of x^4 is 0.1015
// open, the program's own law (a thin blunt edge, half-thickness 0.0021 x 5t), and 0.1036
// closed. The modified law's trailing-edge half-thickness d0 is 0.01 t open, and 0 closed, the
// other coefficients solved again from the same conditions.
enum class TrailingEdge {
  kOpen,
  kClosed,  // both surfaces end at (1, 0)
};

// The families a designation can name.
enum class SectionFamily : std::uint8_t {
  kFourDigit,          // 2412
  kFourDigitModified,  // 0012-34
  kFiveDigit,          // 23012
  kFiveDigitReflexed,  // 23112
  kFiveDigitModified,  // 23015-64 (and 23115-64 on the reflexed line)
  kSixteenSeries,      // 16-212
};

// The mean lines of the families.
enum class MeanLineKind : std::uint8_t {
  kFourDigit,  // two parabolas meeting at the maximum camber
  kFiveDigit,  // a cubic ahead of r and a straight line behind it
  kReflexed,   // two cubics meeting at r, the aft one turning the line up
  kUniform,    // a = 1: the uniform load of the design lift coefficient
};

// The thickness laws of the families.
enum class ThicknessKind : std::uint8_t {
  kFourDigit,  // 5t (0.2969 sqrt(x) - 0.1260 x - 0.3516 x^2 + 0.2843 x^3 - a x^4)
  kModified,   // a0 sqrt(x) + a1 x + a2 x^2 + a3 x^3 ahead of M, a cubic in (1 - x) aft
};

// The digits a designation is written with, kept for its name.
struct SectionDigits {
  SectionFamily family = SectionFamily::kFourDigit;
  int first = 0;              // four-digit M; five-digit L; 16-series design lift in tenths
  int second = 0;             // four-digit P; five-digit P (maximum camber at P / 20)
  int reflexed = 0;           // five-digit Q: 1 for a reflexed mean line
  int thickness = 0;          // the last two digits, percent of chord
  int radiusIndex = 0;        // modified: I, the leading-edge radius 1.1019 (t I / 6)^2
  int thicknessPosition = 0;  // modified: M, the position of maximum thickness in tenths
};

// The modified thickness law's coefficients for a chord of 1: y = a0 sqrt(x) + a1 x + a2 x^2 +
// a3 x^3 for x <= position, y = d0 + d1 (1 - x) + d2 (1 - x)^2 + d3 (1 - x)^3 behind it.
struct ModifiedThickness {
  double position = 0.0;            // M / 10
  std::array<double, 4> forward{};  // a0 ... a3
  std::array<double, 4> aft{};      // d0 ... d3
};

constexpr int kMinSurfacePoints = 3;
constexpr int kMaxSurfacePoints = 10000;

// A section's definition, every length a fraction of the chord. The members a family does not
// use stay zero. Made by decodeExactShape (four-digit) or parseSection (every family), which
// fill the derived members (k1 scaled, the modified law solved) from the digits.
struct ExactShape {
  double maxCamber = 0.0;       // four-digit mean line: M / 100
  double camberPosition = 0.0;  // four-digit mean line: P / 10
  double thickness = 0.0;       // the last two digits / 100
  TrailingEdge trailingEdge = TrailingEdge::kOpen;
  MeanLineKind meanLineKind = MeanLineKind::kFourDigit;
  ThicknessKind thicknessKind = ThicknessKind::kFourDigit;
  double designLift = 0.0;     // five-digit 3 L / 20, 16-series tenths; 0 for four-digit lines
  double junction = 0.0;       // five-digit and reflexed: r, where the two curves meet
  double k1 = 0.0;             // five-digit and reflexed: k1 scaled to designLift
  double k2OverK1 = 0.0;       // reflexed: k2 / k1
  ModifiedThickness modified;  // kModified only
  SectionDigits digits;
};

struct MeanLinePoint {
  double y = 0.0;      // fraction of chord
  double slope = 0.0;  // dy/dx; +infinity and -infinity at x = 0 and 1 of the a = 1 line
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

// The mean line at x in [0, 1]. Four-digit: forward of the maximum camber (x <= p, only when
// p > 0) M / p^2 (2px - x^2), aft of it M / (1 - p)^2 ((1 - 2p) + 2px - x^2); p = 0 gives
// M (1 - x^2). Five-digit: k1 / 6 (x^3 - 3r x^2 + r^2 (3 - r) x) for x <= r, k1 r^3 / 6 (1 - x)
// behind. Reflexed: k1 / 6 ((x - r)^3 - k2/k1 (1 - r)^3 x - r^3 x + r^3) for x <= r, and
// k1 / 6 (k2/k1 (x - r)^3 - k2/k1 (1 - r)^3 x - r^3 x + r^3) behind. a = 1:
// -cli / (4 pi) ((1 - x) ln(1 - x) + x ln x), its slope infinite at both ends. Every line is
// exactly 0 at x = 1, and at x = 0 but for the four-digit p = 0.
MeanLinePoint meanLine(const ExactShape& shape, double x);

// Half the thickness at x in [0, 1]. Four-digit:
// 5t (0.2969 sqrt(x) - 0.1260 x - 0.3516 x^2 + 0.2843 x^3 - a x^4), a by the trailing edge;
// modified: the two polynomials of ModifiedThickness. The closed edge gives exactly 0 at x = 1.
double halfThickness(const ExactShape& shape, double x);

// Fills stations with the mean-line abscissae of one surface's points, 0 and 1 exactly at the
// ends. Requires: kMinSurfacePoints <= pointsPerSurface <= kMaxSurfacePoints.
void placeStations(int pointsPerSurface, PointSpacing spacing, std::vector<double>& stations);

// The upper and lower surface points of one mean-line abscissa.
struct StationPoints {
  ExactPoint upper;
  ExactPoint lower;
};

// The radius of the thickness law's round leading edge, a0^2 / 2 where y_t ~ a0 sqrt(x), a
// fraction of the chord: (5 t 0.2969)^2 / 2 = 1.10187 t^2 for the four-digit law, 1.1019 (t I /
// 6)^2 for the modified law (0 for I = 0, a sharp edge).
double leadingEdgeRadiusOf(const ExactShape& shape);

// The section's two surface points at mean-line abscissa x in [0, 1], for a chord of 1: the
// half thickness laid off on both sides of the mean line, perpendicular to it; where the slope
// is infinite (the a = 1 line at exactly x = 0 and x = 1) vertically, as the published tables
// lay it off, so a 16-series trailing edge is (1, +-0.01 t).
StationPoints stationPoints(const ExactShape& shape, double x);

// The section's points at the stations, every coordinate multiplied by chord: for mean-line
// abscissa x, theta = atan(dyc/dx), upper (x - yt sin theta, yc + yt cos theta) and lower
// (x + yt sin theta, yc - yt cos theta). Reuses the section's storage.
void computeExactSection(const ExactShape& shape, std::span<const double> stations, double chord,
                         ExactSection& section);

}  // namespace geometry
