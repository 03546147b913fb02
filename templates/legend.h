// A drawing's legend, printed once on paper drawings: the title block (its lines in a frame)
// and two scale bars at right angles, each 50 mm (2 in for a drawing in inches), so that a
// printer that scales one direction differently from the other is caught, with the words set
// inside the L they make.
#pragma once

#include <string>
#include <vector>

#include "templates/drawing.h"
#include "templates/text_metrics.h"
#include "units/length.h"

namespace templates {

// Font sizes (the em), millimetres.
constexpr double kNameSize = 4.5;
constexpr double kTextSize = 3.0;

// The legend in millimetres, from its top left corner (x right, y up: everything at y <= 0).
struct Legend {
  double width = 0.0;
  double height = 0.0;
  std::vector<Polyline> lines;  // the frame, the bars' outlines and their filled parts
  std::vector<Text> texts;
};

// The legend of a drawing in unit with the title lines (none: the bars alone).
Legend makeLegend(const std::vector<std::string>& titleLines, units::Unit unit,
                  const TextMetrics& metrics);

}  // namespace templates
