// How a set of parts becomes a drawing, decided here in the program so that the drawing
// module only renders. Every part keeps its own shape and turn (a part is never rotated or
// mirrored) and gets a box: its lines, marks, texts and label with 1 mm to spare. Boxes are
// placed on shelves, tallest first and 4 mm apart, so that no two parts meet.
// - PDF: pages of the set's paper, in the orientation that needs fewer pages (portrait when both
//   need as many). A part whose box fits a page of whole parts (the page inside its 10 mm
//   margins, less the band at the top that holds the page's label) is placed whole on one such
//   page; a larger one is tiled over a spread of pages (rows and columns whose windows, inside
//   the bands that hold the alignment marks, overlap by 10 mm, with trim lines), and smaller
//   parts fill the room its tiles leave, each whole inside one tile and clear of the overlaps. The
//   legend (title block and scale bars) is placed once, last, wherever it first fits. Every text is
//   printed on exactly one page, wholly inside its window, and nothing is drawn within 10 mm of a
//   page's edge.
// - SVG: one sheet holding every part and the legend, 10 mm margins round them.
// - DXF: the parts alone in the set's unit, the first placed at its own coordinates (so that a
//   single template's points stay exactly where the section puts them), no legend.
#pragma once

#include "templates/drawing.h"
#include "templates/part_set.h"
#include "templates/text_metrics.h"

namespace templates {

// Lays the set out as a PDF's pages, replacing drawing, and returns how many it needs; for
// more than kMaxPages the drawing is left without pages (too large to make).
// Requires: the parts' lengths finite.
long layOutPdf(const PartSet& set, const TextMetrics& metrics, Drawing& drawing);

// Lay the set out as one SVG sheet or one DXF drawing, replacing drawing.
// Requires: the parts' lengths finite.
void layOutSvg(const PartSet& set, const TextMetrics& metrics, Drawing& drawing);
void layOutDxf(const PartSet& set, const TextMetrics& metrics, Drawing& drawing);

}  // namespace templates
