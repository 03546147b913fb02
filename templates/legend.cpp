#include "templates/legend.h"

#include <algorithm>

#include "templates/template_text.h"

namespace templates {
namespace {

// Space between the title block's frame and its text, millimetres.
constexpr double kTitlePadding = 2.0;
// Baseline to baseline, in ems.
constexpr double kLineSpacing = 1.45;
// Between the title block and the bars, and between the bars and their words, millimetres.
constexpr double kGap = 3.0;
constexpr double kBarWidth = 2.0;

Polyline rectangle(double left, double top, double width, double height, bool filled) {
  Polyline outline;
  outline.points = {
      {left, top}, {left + width, top}, {left + width, top - height}, {left, top - height}};
  outline.closed = !filled;
  outline.filled = filled;
  outline.width = kThinStroke;
  return outline;
}

// One bar from (left, top), along x or down y, in segments alternately filled.
void addBar(Legend& legend, double left, double top, const ScaleBar& bar, bool vertical) {
  const double segment = bar.millimetres / bar.segments;
  for (int i = 0; i < bar.segments; i += 2) {
    legend.lines.push_back(vertical ? rectangle(left, top - i * segment, kBarWidth, segment, true)
                                    : rectangle(left + i * segment, top, segment, kBarWidth, true));
  }
  legend.lines.push_back(vertical ? rectangle(left, top, kBarWidth, bar.millimetres, false)
                                  : rectangle(left, top, bar.millimetres, kBarWidth, false));
}

}  // namespace

Legend makeLegend(const std::vector<std::string>& titleLines, units::Unit unit,
                  const TextMetrics& metrics) {
  Legend legend;
  double barsLeft = 0.0;
  if (!titleLines.empty()) {
    // Each baseline a line's spacing below the last, counted from the last line's descent.
    double baseline = -(kTitlePadding + kAscent * kNameSize);
    double widest = 0.0;
    for (std::size_t line = 0; line < titleLines.size(); ++line) {
      const bool name = line == 0;
      if (!name) {
        const double above = line == 1 ? kNameSize : kTextSize;
        baseline -= kDescent * above + (kLineSpacing - kDescent) * kTextSize;
      }
      const double size = name ? kNameSize : kTextSize;
      legend.texts.push_back(
          {{kTitlePadding, baseline}, titleLines[line], size, Anchor::kStart, name});
      widest = std::max(widest, textWidth(metrics, titleLines[line], size, name));
    }
    const double width = widest + 2.0 * kTitlePadding;
    const double height = -baseline + kDescent * kTextSize + kTitlePadding;
    legend.lines.push_back(rectangle(0.0, 0.0, width, height, false));
    barsLeft = width + kGap;
    legend.height = height;
  }
  const ScaleBar bar = scaleBarOf(unit);
  // An L: both bars run their length from its outer corner, at the bottom left.
  addBar(legend, barsLeft, 0.0, bar, true);
  addBar(legend, barsLeft, -bar.millimetres + kBarWidth, bar, false);
  double baseline = -(kGap + kAscent * kTextSize);
  double right = barsLeft + bar.millimetres;
  for (const std::string& words : bar.words) {
    legend.texts.push_back({{barsLeft + kBarWidth + kGap, baseline}, words, kTextSize});
    right = std::max(right, barsLeft + kBarWidth + kGap + textWidth(metrics, words, kTextSize));
    baseline -= kLineSpacing * kTextSize;
  }
  legend.width = right;
  legend.height = std::max(legend.height, bar.millimetres);
  return legend;
}

}  // namespace templates
