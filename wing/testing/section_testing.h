// For the tests of ribs and foam cores: the NACA four-digit section built here from its
// published definition (mean line from the two parabolas, thickness laid off perpendicular to
// it with theta = atan(dyc/dx)), placed by plain trigonometry, written as a dense outline, and
// the distances a test measures against it. None of it calls the program's own geometry.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace wing::testing {

struct Point {
  double x = 0.0;
  double y = 0.0;
};

struct FourDigit {
  double m = 0.0;       // maximum camber, fraction of chord
  double p = 0.0;       // its position
  double t = 0.0;       // thickness
  bool closed = false;  // the closed trailing edge's coefficient 0.1036, else 0.1015
};

// "2415" -> {0.02, 0.4, 0.15}.
inline FourDigit fourDigit(const std::string& digits) {
  return {(digits[0] - '0') / 100.0, (digits[1] - '0') / 10.0, std::stoi(digits.substr(2)) / 100.0};
}

// The upper (sign +1) or lower (-1) surface point at mean-line abscissa x, chord 1.
inline Point surfacePoint(const FourDigit& s, double x, int sign) {
  double yc = 0.0;
  double slope = 0.0;
  if (s.p > 0.0 && x < s.p) {
    yc = s.m / (s.p * s.p) * (2.0 * s.p * x - x * x);
    slope = 2.0 * s.m / (s.p * s.p) * (s.p - x);
  } else if (s.p > 0.0) {
    yc = s.m / ((1.0 - s.p) * (1.0 - s.p)) * (1.0 - 2.0 * s.p + 2.0 * s.p * x - x * x);
    slope = 2.0 * s.m / ((1.0 - s.p) * (1.0 - s.p)) * (s.p - x);
  }
  const double yt = 5.0 * s.t *
                    (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x -
                     (s.closed ? 0.1036 : 0.1015) * x * x * x * x);
  const double theta = std::atan(slope);
  return {x - sign * yt * std::sin(theta), yc + sign * yt * std::cos(theta)};
}

// Where a section of chord c goes: leading edge at (lead, 0), then turned by twist degrees
// counter-clockwise (nose down with the leading edge on the left) about (pivotX, 0).
struct Placement {
  double chord = 1.0;
  double lead = 0.0;
  double twist = 0.0;
  double pivotX = 0.0;
};

inline Point place(const Placement& at, const Point& unit) {
  const double a = at.twist * std::numbers::pi / 180.0;
  const double dx = at.lead + at.chord * unit.x - at.pivotX;
  const double dy = at.chord * unit.y;
  return {at.pivotX + dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
}

// The placed section as a closed counter-clockwise loop: upper surface from the trailing edge
// to the nose, lower surface back, the trailing edge's face closing it. stations a surface,
// crowded at both edges (x = (1 - cos b) / 2 with b evenly spaced).
inline std::vector<Point> denseOutline(const FourDigit& s, const Placement& at,
                                       int stations = 6000) {
  std::vector<Point> loop;
  for (int i = stations; i >= 0; --i) {
    const double b = std::numbers::pi * i / stations;
    const double x = 0.5 * (1.0 - std::cos(b));
    loop.push_back(place(at, surfacePoint(s, x, +1)));
  }
  for (int i = 1; i <= stations; ++i) {
    const double b = std::numbers::pi * i / stations;
    const double x = 0.5 * (1.0 - std::cos(b));
    loop.push_back(place(at, surfacePoint(s, x, -1)));
  }
  return loop;
}

inline double segmentDistance(const Point& p, const Point& a, const Point& b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double squared = dx * dx + dy * dy;
  const double t =
      squared > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// The distance from p to a closed loop.
inline double loopDistance(const Point& p, const std::vector<Point>& loop) {
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < loop.size(); ++i) {
    best = std::min(best, segmentDistance(p, loop[i], loop[(i + 1) % loop.size()]));
  }
  return best;
}

// Whether p lies inside a closed loop (crossings of a ray towards +x).
inline bool insideLoop(const Point& p, const std::vector<Point>& loop) {
  bool inside = false;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Point& a = loop[i];
    const Point& b = loop[(i + 1) % loop.size()];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

// Twice the signed area: positive for a counter-clockwise loop.
inline double doubleArea(const std::vector<Point>& loop) {
  double sum = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Point& a = loop[i];
    const Point& b = loop[(i + 1) % loop.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum;
}

// Whether two segments cross or touch (end points shared by neighbours are the caller's).
inline bool segmentsMeet(const Point& a, const Point& b, const Point& c, const Point& d) {
  const auto side = [](const Point& o, const Point& e, const Point& q) {
    return (e.x - o.x) * (q.y - o.y) - (e.y - o.y) * (q.x - o.x);
  };
  const double d1 = side(a, b, c);
  const double d2 = side(a, b, d);
  const double d3 = side(c, d, a);
  const double d4 = side(c, d, b);
  return d1 * d2 <= 0.0 && d3 * d4 <= 0.0 &&
         std::max(std::min(a.x, b.x), std::min(c.x, d.x)) <=
             std::min(std::max(a.x, b.x), std::max(c.x, d.x)) &&
         std::max(std::min(a.y, b.y), std::min(c.y, d.y)) <=
             std::min(std::max(a.y, b.y), std::max(c.y, d.y));
}

// Whether a closed loop is simple: no two of its edges meet but neighbours at their vertex.
inline bool isSimple(const std::vector<Point>& loop) {
  const std::size_t n = loop.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (segmentsMeet(loop[i], loop[(i + 1) % n], loop[j], loop[(j + 1) % n])) return false;
    }
  }
  return true;
}

}  // namespace wing::testing
