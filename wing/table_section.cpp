#include "wing/table_section.h"

#include <algorithm>
#include <cmath>

#include "units/length.h"

namespace wing {
namespace {

// The fewest points a surface may have, its leading edge included.
constexpr std::size_t kLeastSurfacePoints = 3;
// How far from 0 and 1 a file's x may run and still be taken as in unit chord.
constexpr double kUnitChordSlack = 0.01;
// Halvings of the nose's search and of a station's: each far past double precision.
constexpr int kNoseSteps = 200;
constexpr int kStationSteps = 100;

std::string pointMessage(std::string_view fileName, int line, const std::string& what) {
  return std::string(fileName) + ", line " + std::to_string(line) + ": " + what;
}

std::string shortNumber(double value) { return units::formatLength({value, units::Unit::kNone}); }

// The natural cubic spline's second derivatives through (knots, values): zero at both ends.
void solveCurvatures(const std::vector<double>& u, const std::vector<double>& y,
                     std::vector<double>& m) {
  const std::size_t n = u.size();
  m.assign(n, 0.0);
  // Thomas algorithm on the interior equations
  // h[i-1] m[i-1] + 2 (h[i-1] + h[i]) m[i] + h[i] m[i+1] = 6 (slope[i] - slope[i-1]).
  std::vector<double> diagonal(n, 0.0);
  std::vector<double> right(n, 0.0);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double before = u[i] - u[i - 1];
    const double after = u[i + 1] - u[i];
    diagonal[i] = 2.0 * (before + after);
    right[i] = 6.0 * ((y[i + 1] - y[i]) / after - (y[i] - y[i - 1]) / before);
    if (i > 1) {
      const double factor = before / diagonal[i - 1];
      diagonal[i] -= factor * before;
      right[i] -= factor * right[i - 1];
    }
  }
  for (std::size_t i = n - 1; i-- > 1;) {
    const double after = u[i + 1] - u[i];
    m[i] = (right[i] - after * m[i + 1]) / diagonal[i];
  }
}

// The spline through (knots, values) with second derivatives m, at s.
double splineAt(const std::vector<double>& knots, const std::vector<double>& values,
                const std::vector<double>& m, double s) {
  // The piece holding s; beyond either end the end piece goes on.
  const auto after = std::upper_bound(knots.begin() + 1, knots.end() - 1, s);
  const auto i = static_cast<std::size_t>(after - knots.begin()) - 1;
  const double h = knots[i + 1] - knots[i];
  const double a = (knots[i + 1] - s) / h;
  const double b = (s - knots[i]) / h;
  return a * values[i] + b * values[i + 1] +
         ((a * a * a - a) * m[i] + (b * b * b - b) * m[i + 1]) * h * h / 6.0;
}

double xAt(const TableSection& section, double s) {
  return splineAt(section.lengths, section.xs, section.xCurvatures, s);
}

double yAt(const TableSection& section, double s) {
  return splineAt(section.lengths, section.ys, section.yCurvatures, s);
}

// The parameter between from and to where x is target; x(from) <= target <= x(to), by
// halving (x need not be monotonic between them, though it is for any section).
double solveForX(const TableSection& section, double from, double to, double target) {
  for (int step = 0; step < kStationSteps; ++step) {
    const double middle = 0.5 * (from + to);
    if (middle == from || middle == to) break;
    (xAt(section, middle) < target ? from : to) = middle;
  }
  return 0.5 * (from + to);
}

geometry::ExactPoint runPoint(const TableSection& section, const SurfaceRun& run, double f) {
  const double target = section.noseX + f * (run.xs.back() - section.noseX);
  if (f <= 0.0) return {section.noseX, yAt(section, run.parameters.front())};
  if (f >= 1.0) return {run.xs.back(), yAt(section, run.parameters.back())};
  const auto after = std::upper_bound(run.xs.begin() + 1, run.xs.end() - 1, target);
  const auto i = static_cast<std::size_t>(after - run.xs.begin()) - 1;
  const double s = solveForX(section, run.parameters[i], run.parameters[i + 1], target);
  return {target, yAt(section, s)};
}

}  // namespace

bool buildTableSection(const coordinates::CoordinateTable& table, std::string_view fileName,
                       TableSection& section, std::string& message) {
  // The loop without repeated points.
  std::vector<coordinates::TablePoint> loop;
  for (const coordinates::TablePoint& point : table.points) {
    if (!loop.empty() && loop.back().x == point.x && loop.back().y == point.y) continue;
    loop.push_back(point);
  }
  if (loop.size() < 2 * kLeastSurfacePoints - 1) {
    message = std::string(fileName) + ": " + std::to_string(loop.size()) +
              (loop.size() == 1 ? " point" : " points") + "; a section needs at least " +
              std::to_string(2 * kLeastSurfacePoints - 1);
    return false;
  }
  // Upper surface first: the loop, closed by its trailing edge, goes round counter-clockwise.
  double area = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const coordinates::TablePoint& a = loop[i];
    const coordinates::TablePoint& b = loop[(i + 1) % loop.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area < 0.0) std::reverse(loop.begin(), loop.end());
  const auto nose = static_cast<std::size_t>(
      std::min_element(loop.begin(), loop.end(),
                       [](const auto& a, const auto& b) { return a.x < b.x; }) -
      loop.begin());
  if (nose + 1 < kLeastSurfacePoints || loop.size() - nose < kLeastSurfacePoints) {
    message = pointMessage(fileName, loop[nose].line,
                           "the leading edge (the point of least x) leaves fewer than " +
                               std::to_string(kLeastSurfacePoints) + " points on one surface");
    return false;
  }
  // x must rise from the leading edge along both surfaces.
  for (std::size_t i = 0; i < nose; ++i) {
    if (loop[i].x <= loop[i + 1].x) {
      message = pointMessage(fileName, loop[i].line,
                             "x " + shortNumber(loop[i].x) + " does not rise from " +
                                 shortNumber(loop[i + 1].x) +
                                 " towards the trailing edge of the upper surface");
      return false;
    }
  }
  for (std::size_t i = nose + 1; i < loop.size(); ++i) {
    if (loop[i].x <= loop[i - 1].x) {
      message = pointMessage(fileName, loop[i].line,
                             "x " + shortNumber(loop[i].x) + " does not rise from " +
                                 shortNumber(loop[i - 1].x) +
                                 " towards the trailing edge of the lower surface");
      return false;
    }
  }
  // A file that runs from 0 to 1 is in unit chord and is used as it stands; any other is
  // moved and scaled so that its foremost point is at (0, 0) and its chord, to the middle of
  // its trailing edge, is 1.
  const double extent = 0.5 * (loop.front().x + loop.back().x);
  const bool unitChord =
      std::abs(loop[nose].x) <= kUnitChordSlack && std::abs(extent - 1.0) <= kUnitChordSlack;
  const double x0 = unitChord ? 0.0 : loop[nose].x;
  const double y0 = unitChord ? 0.0 : loop[nose].y;
  const double scale = unitChord ? 1.0 : 1.0 / (extent - x0);
  section.xs.clear();
  section.ys.clear();
  section.lengths.clear();
  for (std::size_t i = 0; i < loop.size(); ++i) {
    section.xs.push_back((loop[i].x - x0) * scale);
    section.ys.push_back((loop[i].y - y0) * scale);
    section.lengths.push_back(i == 0 ? 0.0
                                     : section.lengths[i - 1] +
                                           std::hypot(section.xs[i] - section.xs[i - 1],
                                                      section.ys[i] - section.ys[i - 1]));
  }
  solveCurvatures(section.lengths, section.xs, section.xCurvatures);
  solveCurvatures(section.lengths, section.ys, section.yCurvatures);
  // The nose: the spline's least x, between the foremost point's neighbours (golden section).
  double from = section.lengths[nose - 1];
  double to = section.lengths[nose + 1];
  constexpr double kGolden = 0.6180339887498949;
  for (int step = 0; step < kNoseSteps && to - from > 0.0; ++step) {
    const double a = to - kGolden * (to - from);
    const double b = from + kGolden * (to - from);
    if (xAt(section, a) < xAt(section, b)) {
      to = b;
    } else {
      from = a;
    }
  }
  const double noseParameter = 0.5 * (from + to);
  section.noseX = std::min(xAt(section, noseParameter), section.xs[nose]);
  // Each surface's run from the nose outwards.
  section.upper = {{noseParameter}, {section.noseX}};
  section.lower = {{noseParameter}, {section.noseX}};
  for (std::size_t i = nose + 1; i-- > 0;) {
    if (section.lengths[i] >= noseParameter) continue;
    section.upper.parameters.push_back(section.lengths[i]);
    section.upper.xs.push_back(section.xs[i]);
  }
  for (std::size_t i = nose; i < loop.size(); ++i) {
    if (section.lengths[i] <= noseParameter) continue;
    section.lower.parameters.push_back(section.lengths[i]);
    section.lower.xs.push_back(section.xs[i]);
  }
  return true;
}

geometry::StationPoints tableStation(const TableSection& section, double f) {
  return {runPoint(section, section.upper, f), runPoint(section, section.lower, f)};
}

}  // namespace wing
