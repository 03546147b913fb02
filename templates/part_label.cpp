#include "templates/part_label.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace templates {
namespace {

// The sizes a label is tried at, millimetres.
constexpr std::array kLabelSizes{kLargestLabelSize, 4.0, 3.0, 2.5, kSmallestLabelSize};
// Room kept between a label and any line, millimetres.
constexpr double kClearance = 0.5;
// Places along the part where a label's middle is tried.
constexpr int kPlaces = 40;

struct Interval {
  double low = 0.0;
  double high = 0.0;
};

// The heights a segment covers while its x lies in [left, right]; false when it never does.
bool coveredBy(const DrawingPoint& a, const DrawingPoint& b, double left, double right,
               Interval& covered) {
  if (std::max(a.x, b.x) < left || std::min(a.x, b.x) > right) return false;
  if (a.x == b.x) {
    covered = {std::min(a.y, b.y), std::max(a.y, b.y)};
    return true;
  }
  const auto yAt = [&](double x) { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };
  const double from = std::clamp(left, std::min(a.x, b.x), std::max(a.x, b.x));
  const double to = std::clamp(right, std::min(a.x, b.x), std::max(a.x, b.x));
  covered = {std::min(yAt(from), yAt(to)), std::max(yAt(from), yAt(to))};
  return true;
}

void addPolyline(const Polyline& polyline, double left, double right,
                 std::vector<Interval>& intervals) {
  const std::vector<DrawingPoint>& points = polyline.points;
  Interval covered;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (coveredBy(points[i - 1], points[i], left, right, covered)) intervals.push_back(covered);
  }
  if ((polyline.closed || polyline.filled) && points.size() > 2 &&
      coveredBy(points.back(), points.front(), left, right, covered)) {
    intervals.push_back(covered);
  }
}

// Whether point lies inside the part's cut outlines, by the even-odd rule (a hole's inside is
// outside the part).
bool insideCuts(const Part& part, double x, double y) {
  bool inside = false;
  for (const Polyline& cut : part.cuts) {
    const std::vector<DrawingPoint>& p = cut.points;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
      if ((p[i].y > y) != (p[j].y > y) &&
          x < p[j].x + (p[i].x - p[j].x) * (y - p[j].y) / (p[i].y - p[j].y)) {
        inside = !inside;
      }
    }
  }
  return inside;
}

bool withinOneRegion(const Box& box, std::span<const Box> regions) {
  if (regions.empty()) return true;
  return std::any_of(regions.begin(), regions.end(), [&](const Box& region) {
    return box.left >= region.left && box.right <= region.right && box.bottom >= region.bottom &&
           box.top <= region.top;
  });
}

Box boundsOf(const Part& part) {
  Box box{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
          -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
  for (const Polyline& cut : part.cuts) {
    for (const DrawingPoint& point : cut.points) {
      box.left = std::min(box.left, point.x);
      box.right = std::max(box.right, point.x);
      box.bottom = std::min(box.bottom, point.y);
      box.top = std::max(box.top, point.y);
    }
  }
  return box;
}

}  // namespace

Box textBox(const Text& text, const TextMetrics& metrics, double millimetresPerUnit) {
  const double width = textWidth(metrics, text.text, text.size, text.bold) / millimetresPerUnit;
  double left = text.at.x;
  if (text.anchor == Anchor::kMiddle) left -= width / 2.0;
  if (text.anchor == Anchor::kEnd) left -= width;
  return {left, text.at.y - kDescent * text.size / millimetresPerUnit, left + width,
          text.at.y + kAscent * text.size / millimetresPerUnit};
}

LabelSpot findLabelSpot(const Part& part, double millimetresPerUnit, const TextMetrics& metrics,
                        std::span<const Box> regions) {
  const Box bounds = boundsOf(part);
  if (part.label.empty() || !(bounds.right > bounds.left)) return {};
  const double middle = (bounds.left + bounds.right) / 2.0;
  const double clearance = kClearance / millimetresPerUnit;
  std::vector<Interval> intervals;
  for (const double size : kLabelSizes) {
    const double em = size / millimetresPerUnit;
    const double halfWidth = textWidth(metrics, part.label, em) / 2.0 + clearance;
    const double height = (kAscent + kDescent) * em + 2.0 * clearance;
    const double span = bounds.right - bounds.left - 2.0 * halfWidth;
    if (span < 0.0) continue;
    LabelSpot best;
    double bestRoom = -1.0;
    for (int place = 0; place <= kPlaces; ++place) {
      const double x = bounds.left + halfWidth + span * place / kPlaces;
      intervals.clear();
      for (const Polyline& cut : part.cuts)
        addPolyline(cut, x - halfWidth, x + halfWidth, intervals);
      for (const Polyline& mark : part.marks) {
        addPolyline(mark, x - halfWidth, x + halfWidth, intervals);
      }
      for (const Circle& circle : part.circles) {
        if (circle.centre.x + circle.radius >= x - halfWidth &&
            circle.centre.x - circle.radius <= x + halfWidth) {
          intervals.push_back({circle.centre.y - circle.radius, circle.centre.y + circle.radius});
        }
      }
      for (const Text& text : part.texts) {
        const Box box = textBox(text, metrics, millimetresPerUnit);
        if (box.right >= x - halfWidth && box.left <= x + halfWidth) {
          intervals.push_back({box.bottom, box.top});
        }
      }
      std::sort(intervals.begin(), intervals.end(),
                [](const Interval& a, const Interval& b) { return a.low < b.low; });
      // The gaps between what the lines cover: a gap whose middle is inside the outline is
      // clear of every line over the label's whole width.
      double reached = -std::numeric_limits<double>::infinity();
      for (const Interval& interval : intervals) {
        const double gap = interval.low - reached;
        if (reached > -std::numeric_limits<double>::infinity() && gap >= height) {
          const double centre = (reached + interval.low) / 2.0;
          const double room = gap - height;
          const bool nearer =
              room > bestRoom + 1e-12 ||
              (room > bestRoom - 1e-12 && std::abs(x - middle) < std::abs(best.at.x - middle));
          const Box box{x - halfWidth, centre - height / 2.0, x + halfWidth, centre + height / 2.0};
          if (nearer && insideCuts(part, x, centre) && withinOneRegion(box, regions)) {
            bestRoom = room;
            // The box's middle is its baseline lifted by half the difference of the reaches.
            best = {true, {x, centre - (kAscent - kDescent) * em / 2.0}, size};
          }
        }
        reached = std::max(reached, interval.high);
      }
    }
    if (best.inside) return best;
  }
  return {};
}

}  // namespace templates
