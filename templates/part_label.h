// Where a part's label goes: inside the part, clear of every line and text drawn on it, as
// large as fits up to 5 mm (so that a laser engraves it on the piece itself); or, where no spot
// inside is clear even at 2 mm, under the part.
#pragma once

#include <span>

#include "templates/drawing.h"
#include "templates/part_set.h"
#include "templates/text_metrics.h"

namespace templates {

// The sizes a label is tried at, largest first, millimetres.
constexpr double kLargestLabelSize = 5.0;
constexpr double kSmallestLabelSize = 2.0;

struct LabelSpot {
  bool inside = false;  // false: the caller sets the label under the part
  DrawingPoint at{};    // the middle of the label's baseline, in the part's coordinates
  double size = kSmallestLabelSize;  // millimetres
};

// The label's spot in part, whose unit is millimetresPerUnit millimetres. Where regions is not
// empty, the label's box must lie wholly inside one of them (in the part's coordinates): the
// windows of the pages a tiled part is printed on.
LabelSpot findLabelSpot(const Part& part, double millimetresPerUnit, const TextMetrics& metrics,
                        std::span<const Box> regions = {});

// The box a text covers, in the coordinates of its position, for a unit of millimetresPerUnit.
Box textBox(const Text& text, const TextMetrics& metrics, double millimetresPerUnit);

}  // namespace templates
