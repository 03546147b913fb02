// How a PDF's pages are framed: each page keeps a 10 mm margin, inside it a 6 mm band that
// holds the page's label and the alignment marks, and inside that the window onto the parts.
// A page of whole parts has no marks: its window reaches the margin on every side but the top,
// where the band keeps the label. A part too large for that window is tiled over a spread of
// pages whose windows overlap their neighbours by 10 mm.
#pragma once

#include "templates/paper.h"

namespace templates {

constexpr double kMarginMillimetres = 10.0;
constexpr double kBandMillimetres = 6.0;
constexpr double kOverlapMillimetres = 10.0;
// From the page's edge to its window.
constexpr double kInsetMillimetres = kMarginMillimetres + kBandMillimetres;
// The most pages a drawing may need; a larger one is refused.
constexpr int kMaxPages = 1000;

struct PageFrame {
  double pageWidth = 0.0;  // millimetres, as the page is printed (landscape: the long side)
  double pageHeight = 0.0;
  bool landscape = false;
  double windowWidth = 0.0;  // the part of the drawing each tile shows, millimetres
  double windowHeight = 0.0;
  double wholeWidth = 0.0;  // the room of a page of whole parts, millimetres
  double wholeHeight = 0.0;
};

PageFrame pageFrameOf(Paper paper, bool landscape);

// Windows of size window, overlapping by kOverlapMillimetres, that cover length: at most
// kMaxPages + 1, so that a count past the limit still says so.
// Requires: length finite and not negative, window above kOverlapMillimetres.
int windowsFor(double length, double window);

// Where the window at index (from 0) of a spread starts, millimetres from the spread's start.
double windowStart(int index, double window);

}  // namespace templates
