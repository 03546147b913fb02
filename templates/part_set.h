// A set of parts to cut, as the layout takes it (sheet_layout.h): a section template's one
// outline, a wing's ribs, or any other pieces. Each part has its closed cut outlines, the marks
// drawn on it (lines, circles and texts: chord lines, ticks, reference lines, station labels)
// and a label printed on it once; the set has the name its pages and files carry, a title
// block and the paper a PDF is printed on. Where a part goes, and whether it is tiled, is the
// layout's to decide: a part is drawn in its own coordinates (y up, in the set's unit).
#pragma once

#include <string>
#include <vector>

#include "templates/drawing.h"
#include "templates/paper.h"
#include "units/length.h"

namespace templates {

struct Part {
  std::string label;           // "RIB 3", "NACA 2412": inside the part where it fits, else under it
  std::vector<Polyline> cuts;  // closed outlines, what a cutter cuts
  std::vector<Polyline> marks;
  std::vector<Circle> circles;  // marks
  std::vector<Text> texts;      // marks, sizes in millimetres as for every text
};

struct PartSet {
  std::string name;  // "NACA 2412": the page labels' and the file's title
  units::Unit unit = units::Unit::kMillimetre;  // of every position: millimetres or inches
  std::vector<Part> parts;
  std::vector<std::string> titleLines;  // the title block, the first line bold; none: no block
  Paper paper = Paper::kA4;
};

}  // namespace templates
