#include "templates/template_layout.h"

#include <algorithm>
#include <span>

namespace templates {
namespace {

// Room kept around every part for its strokes, millimetres.
constexpr double kPad = 1.0;
// Gaps between the parts, millimetres.
constexpr double kGap = 3.0;
// Space between the title block's frame and its text, millimetres.
constexpr double kTitlePadding = 2.0;
// Baseline to baseline, in ems.
constexpr double kLineSpacing = 1.45;
// How far an em reaches above the baseline and below it, for the fonts the template uses.
constexpr double kAscent = 0.76;
constexpr double kDescent = 0.24;

struct Extent {
  double left = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  double top = 0.0;
};

void include(Extent& extent, double x, double y) {
  extent.left = std::min(extent.left, x);
  extent.right = std::max(extent.right, x);
  extent.bottom = std::min(extent.bottom, y);
  extent.top = std::max(extent.top, y);
}

// The section's parts in drawing units; the chord line is always in.
Extent sectionExtent(const TemplateDrawing& drawing) {
  Extent extent;
  include(extent, drawing.chord, 0.0);
  for (const std::span<const DrawingPoint> curve :
       {std::span<const DrawingPoint>(drawing.outline),
        std::span<const DrawingPoint>(drawing.meanLine)}) {
    for (const DrawingPoint& point : curve) include(extent, point.x, point.y);
  }
  const double r = drawing.circleRadius;
  include(extent, drawing.circleCentre.x - r, drawing.circleCentre.y - r);
  include(extent, drawing.circleCentre.x + r, drawing.circleCentre.y + r);
  return extent;
}

}  // namespace

TemplateLayout layOutTemplate(const TemplateDrawing& drawing, const TextWidths& widths) {
  TemplateLayout layout;
  layout.scale = millimetresPer(drawing.unit);
  const double k = layout.scale;
  const Extent extent = sectionExtent(drawing);

  // The station labels share the chord's tenths: as large as lets the widest fit in 80 % of one.
  const double widestStation = *std::max_element(widths.station.begin(), widths.station.end());
  const double tenth = drawing.chord * k / 10.0;
  layout.stationSize =
      std::clamp(0.8 * tenth / widestStation, kSmallestStationSize, kLargestStationSize);
  const double firstLabelHalf = widths.station.front() * layout.stationSize / 2.0;
  const double lastLabelHalf = widths.station.back() * layout.stationSize / 2.0;

  layout.originX = kPad + std::max(-extent.left * k, firstLabelHalf);
  layout.originY = kPad + std::max(extent.top * k, kTickReach);
  const double sectionBottom = layout.originY + std::max(-extent.bottom * k, kTickReach);
  double right = layout.originX + std::max(extent.right * k, drawing.chord * k + lastLabelHalf);

  layout.stationBaseline = sectionBottom + kGap + kAscent * layout.stationSize;

  layout.barLeft = kPad;
  layout.barTop = layout.stationBaseline + kDescent * layout.stationSize + kGap;
  layout.barLength = scaleBarMillimetres(drawing.unit);
  layout.barSegments = drawing.unit == LengthUnit::kInch ? 4 : 5;
  layout.barTextBaseline = layout.barTop + layout.barHeight + 1.5 + kAscent * kTextSize;
  right = std::max(right, layout.barLeft + layout.barLength);
  right = std::max(right, layout.barLeft + widths.scaleText * kTextSize);

  layout.titleLeft = kPad;
  layout.titleTop = layout.barTextBaseline + kDescent * kTextSize + kGap;
  layout.titleTextLeft = layout.titleLeft + kTitlePadding;
  double baseline = layout.titleTop + kTitlePadding + kAscent * kNameSize;
  double widest = widths.title[0] * kNameSize;
  layout.titleBaselines[0] = baseline;
  baseline += kDescent * kNameSize;
  for (int line = 1; line < kTitleLineCount; ++line) {
    baseline += (kLineSpacing - kDescent) * kTextSize;
    layout.titleBaselines[line] = baseline;
    widest = std::max(widest, widths.title[line] * kTextSize);
  }
  layout.titleWidth = widest + 2.0 * kTitlePadding;
  layout.titleHeight = baseline + kDescent * kTextSize + kTitlePadding - layout.titleTop;
  right = std::max(right, layout.titleLeft + layout.titleWidth);

  layout.width = right + kPad;
  layout.height = layout.titleTop + layout.titleHeight + kPad;
  return layout;
}

DrawingPoint onSheet(const TemplateLayout& layout, DrawingPoint point) {
  return {layout.originX + point.x * layout.scale, layout.originY - point.y * layout.scale};
}

}  // namespace templates
