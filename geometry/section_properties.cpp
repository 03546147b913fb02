#include "geometry/section_properties.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace geometry {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesPerRadian = 180.0 / kPi;

// ----- Thin-airfoil theory -----------------------------------------------------------------

// A stretch of the mean line whose slope is c0 + c1 x + c2 x^2.
struct SlopePiece {
  double from = 0.0;
  double to = 0.0;
  double c0 = 0.0;
  double c1 = 0.0;
  double c2 = 0.0;
};

// The pieces of a polynomial mean line's slope (not the a = 1 line's); none for a straight one.
std::vector<SlopePiece> slopePieces(const ExactShape& shape) {
  switch (shape.meanLineKind) {
    case MeanLineKind::kFourDigit: {
      const double m = shape.maxCamber;
      const double p = shape.camberPosition;
      if (m == 0.0) return {};
      if (p <= 0.0) return {{0.0, 1.0, 0.0, -2.0 * m, 0.0}};
      const double aft = (1.0 - p) * (1.0 - p);
      return {{0.0, p, 2.0 * m / p, -2.0 * m / (p * p), 0.0},
              {p, 1.0, 2.0 * m * p / aft, -2.0 * m / aft, 0.0}};
    }
    case MeanLineKind::kFiveDigit: {
      const double r = shape.junction;
      const double k = shape.k1 / 6.0;
      return {{0.0, r, k * r * r * (3.0 - r), -6.0 * k * r, 3.0 * k},
              {r, 1.0, -k * r * r * r, 0.0, 0.0}};
    }
    case MeanLineKind::kReflexed: {
      const double r = shape.junction;
      const double k = shape.k1 / 6.0;
      const double ratio = shape.k2OverK1;
      const double constant = k * (ratio * (1.0 - r) * (1.0 - r) * (1.0 - r) + r * r * r);
      return {{0.0, r, 3.0 * k * r * r - constant, -6.0 * k * r, 3.0 * k},
              {r, 1.0, 3.0 * k * ratio * r * r - constant, -6.0 * k * ratio * r, 3.0 * k * ratio}};
    }
    case MeanLineKind::kUniform:
      break;
  }
  return {};
}

// The Fourier integrals of thin-airfoil theory: the integrals over theta from 0 to pi of the
// slope times 1, cos theta and cos 2 theta, where x = (1 - cos theta) / 2.
struct SlopeIntegrals {
  double constant = 0.0;
  double first = 0.0;
  double second = 0.0;
};

// In cos theta = C the slope is e0 + e1 C + e2 C^2; each product with cos n theta is a sum of
// cosines of multiples of theta, integrated in closed form between the piece's angles.
void addPiece(const SlopePiece& piece, SlopeIntegrals& integrals) {
  const double e0 = piece.c0 + piece.c1 / 2.0 + piece.c2 / 4.0;
  const double e1 = -(piece.c1 + piece.c2) / 2.0;
  const double e2 = piece.c2 / 4.0;
  const double from = std::acos(1.0 - 2.0 * piece.from);
  const double to = std::acos(1.0 - 2.0 * piece.to);
  std::array<double, 5> f{};  // f[k]: the integral of cos k theta
  f[0] = to - from;
  for (std::size_t k = 1; k < f.size(); ++k) {
    const double n = static_cast<double>(k);
    f[k] = (std::sin(n * to) - std::sin(n * from)) / n;
  }
  integrals.constant += e0 * f[0] + e1 * f[1] + e2 * (f[0] + f[2]) / 2.0;
  integrals.first += e0 * f[1] + e1 * (f[0] + f[2]) / 2.0 + e2 * (3.0 * f[1] + f[3]) / 4.0;
  integrals.second +=
      e0 * f[2] + e1 * (f[1] + f[3]) / 2.0 + e2 * (f[2] / 2.0 + (f[0] + f[4]) / 4.0);
}

void thinAirfoil(const ExactShape& shape, SectionProperties& properties) {
  double idealAngle = 0.0;  // radians: (1 / pi) times the constant integral
  double a1 = 0.0;
  double a2 = 0.0;
  if (shape.meanLineKind == MeanLineKind::kUniform) {
    // The slope cli / (2 pi) ln cot(theta / 2) = cli / pi (cos theta + cos 3 theta / 3 + ...).
    a1 = shape.designLift / kPi;
  } else {
    SlopeIntegrals integrals;
    for (const SlopePiece& piece : slopePieces(shape)) addPiece(piece, integrals);
    idealAngle = integrals.constant / kPi;
    a1 = 2.0 / kPi * integrals.first;
    a2 = 2.0 / kPi * integrals.second;
  }
  properties.idealAngle = idealAngle * kDegreesPerRadian;
  properties.zeroLiftAngle = (idealAngle - a1 / 2.0) * kDegreesPerRadian;
  properties.idealLiftCoefficient = kPi * a1;
  properties.quarterChordMoment = kPi / 4.0 * (a2 - a1);
}

// ----- Thickness ---------------------------------------------------------------------------

// The slope of the four-digit law.
double fourDigitThicknessSlope(const ExactShape& shape, double x) {
  const double a = shape.trailingEdge == TrailingEdge::kClosed ? 0.1036 : 0.1015;
  return 5.0 * shape.thickness *
         (0.2969 / (2.0 * std::sqrt(x)) - 0.1260 +
          x * (-2.0 * 0.3516 + x * (3.0 * 0.2843 - 4.0 * a * x)));
}

void maximumThickness(const ExactShape& shape, SectionProperties& properties) {
  double x = 0.0;
  if (shape.thicknessKind == ThicknessKind::kModified) {
    // The law's own condition: its slope is zero at M, and it rises to M and falls behind it.
    x = shape.modified.position;
  } else {
    // The slope falls from +infinity at the leading edge through one zero near 0.3.
    double rising = 1e-3;
    double falling = 0.9;
    while (true) {
      const double middle = 0.5 * (rising + falling);
      if (middle <= rising || middle >= falling) break;
      (fourDigitThicknessSlope(shape, middle) > 0.0 ? rising : falling) = middle;
    }
    x = rising;
  }
  properties.maxThickness = 2.0 * halfThickness(shape, x);
  properties.maxThicknessPosition = x;
}

// ----- Area --------------------------------------------------------------------------------

constexpr int kGaussPoints = 20;
constexpr int kDeepestHalving = 60;
constexpr double kPanelTolerance = 1e-15;

struct GaussRule {
  std::array<double, kGaussPoints> node{};  // on [-1, 1]
  std::array<double, kGaussPoints> weight{};
};

// The Gauss-Legendre rule: the roots of P_n by Newton's method from Chebyshev guesses.
GaussRule gaussLegendre() {
  GaussRule rule;
  const int n = kGaussPoints;
  for (int i = 0; i < n; ++i) {
    double x = std::cos(kPi * (i + 0.75) / (n + 0.5));
    double derivative = 1.0;
    for (int step = 0; step < 100; ++step) {
      double p0 = 1.0;
      double p1 = x;
      for (int k = 2; k <= n; ++k) {
        const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = n * (x * p1 - p0) / (x * x - 1.0);
      const double next = x - p1 / derivative;
      const bool settled = std::fabs(next - x) <= 1e-16;
      x = next;
      if (settled) break;
    }
    rule.node[static_cast<std::size_t>(i)] = x;
    rule.weight[static_cast<std::size_t>(i)] = 2.0 / ((1.0 - x * x) * derivative * derivative);
  }
  return rule;
}

template <typename Function>
double gaussPanel(const GaussRule& rule, const Function& f, double a, double b) {
  const double middle = 0.5 * (a + b);
  const double half = 0.5 * (b - a);
  double sum = 0.0;
  for (std::size_t i = 0; i < rule.node.size(); ++i) {
    sum += rule.weight[i] * f(middle + half * rule.node[i]);
  }
  return half * sum;
}

// Halves a panel until its two halves agree with it: the rule is exact for polynomials of
// degree 39, so a smooth panel settles at once and only the ends' logarithms go deep.
template <typename Function>
double adaptive(const GaussRule& rule, const Function& f, double a, double b, double whole,
                int depth) {
  const double middle = 0.5 * (a + b);
  const double left = gaussPanel(rule, f, a, middle);
  const double right = gaussPanel(rule, f, middle, b);
  if (depth >= kDeepestHalving || std::fabs(left + right - whole) <= kPanelTolerance) {
    return left + right;
  }
  return adaptive(rule, f, a, middle, left, depth + 1) +
         adaptive(rule, f, middle, b, right, depth + 1);
}

template <typename Function>
double integrate(const GaussRule& rule, const Function& f, double a, double b) {
  return adaptive(rule, f, a, b, gaussPanel(rule, f, a, b), 0);
}

// The outline encloses the band of the thickness laid off along the mean line on both sides:
// its area is the integral of 2 y_t ds along the mean line, ds = sqrt(1 + yc'^2) dx.
double sectionArea(const ExactShape& shape) {
  const auto band = [&shape](double x) {
    const double slope = meanLine(shape, x).slope;
    return 2.0 * halfThickness(shape, x) * std::sqrt(1.0 + slope * slope);
  };
  // Pieces between the definition's joins, where the integrand is smooth.
  std::vector<double> joins = {0.0, 1.0};
  if (shape.meanLineKind == MeanLineKind::kFourDigit && shape.camberPosition > 0.0) {
    joins.push_back(shape.camberPosition);
  }
  if (shape.meanLineKind == MeanLineKind::kFiveDigit ||
      shape.meanLineKind == MeanLineKind::kReflexed) {
    joins.push_back(shape.junction);
  }
  if (shape.thicknessKind == ThicknessKind::kModified) joins.push_back(shape.modified.position);
  // Mid-chord at least, so that each end has a piece of its own.
  if (joins.size() == 2) joins.push_back(0.5);
  std::sort(joins.begin(), joins.end());
  joins.erase(std::unique(joins.begin(), joins.end()), joins.end());

  const GaussRule rule = gaussLegendre();
  double area = 0.0;
  for (std::size_t i = 1; i < joins.size(); ++i) {
    const double a = joins[i - 1];
    const double b = joins[i];
    if (i == 1) {
      // x = b w^2 takes the sqrt(x) of the thickness out of the leading edge.
      area += integrate(
          rule, [&](double w) { return band(b * w * w) * 2.0 * b * w; }, 0.0, 1.0);
    } else if (i + 1 == joins.size()) {
      // x = 1 - (1 - a) w^2 softens the a = 1 line's logarithm at the trailing edge.
      const double span = 1.0 - a;
      area += integrate(
          rule, [&](double w) { return band(1.0 - span * w * w) * 2.0 * span * w; }, 0.0, 1.0);
    } else {
      area += integrate(rule, band, a, b);
    }
  }
  return area;
}

}  // namespace

GreatestCamber greatestCamber(const ExactShape& shape) {
  double x = 0.0;
  switch (shape.meanLineKind) {
    case MeanLineKind::kFourDigit:
      return {shape.maxCamber, shape.maxCamber > 0.0 ? shape.camberPosition : 0.0};
    case MeanLineKind::kFiveDigit:
      // Where the cubic's slope 3x^2 - 6rx + r^2 (3 - r) is zero.
      x = shape.junction * (1.0 - std::sqrt(shape.junction / 3.0));
      break;
    case MeanLineKind::kReflexed: {
      const double r = shape.junction;
      x = r - std::sqrt((shape.k2OverK1 * (1.0 - r) * (1.0 - r) * (1.0 - r) + r * r * r) / 3.0);
      break;
    }
    case MeanLineKind::kUniform:
      if (shape.designLift <= 0.0) return {0.0, 0.0};
      x = 0.5;  // the line is symmetric about mid-chord
      break;
  }
  return {meanLine(shape, x).y, x};
}

void computeSectionProperties(const ExactShape& shape, SectionProperties& properties) {
  const GreatestCamber camber = greatestCamber(shape);
  properties.maxCamber = camber.camber;
  properties.maxCamberPosition = camber.position;
  maximumThickness(shape, properties);
  properties.leadingEdgeRadius = leadingEdgeRadiusOf(shape);
  properties.trailingEdgeThickness = 2.0 * halfThickness(shape, 1.0);
  properties.area = sectionArea(shape);
  properties.designLiftCoefficient.reset();
  if (shape.meanLineKind != MeanLineKind::kFourDigit) {
    properties.designLiftCoefficient = shape.designLift;
  }
  thinAirfoil(shape, properties);
}

}  // namespace geometry
