// How a PDF template is laid over pages: each page keeps a 10 mm margin, inside it a 6 mm
// band that holds the page's label and the alignment marks, and inside that the window onto
// the template. Neighbouring windows overlap by 10 mm. The orientation is the one that needs
// fewer pages (portrait when both need as many).
#pragma once

#include "templates/template_drawing.h"

namespace templates {

constexpr double kMarginMillimetres = 10.0;
constexpr double kBandMillimetres = 6.0;
constexpr double kOverlapMillimetres = 10.0;
// The most pages a template may need; a larger one is refused.
constexpr int kMaxPages = 1000;

struct PagePlan {
  double pageWidth = 0.0;  // millimetres, as the page is printed (landscape: the long side)
  double pageHeight = 0.0;
  bool landscape = false;
  int rows = 1;
  int columns = 1;
  double windowWidth = 0.0;  // the part of the template each page shows, millimetres
  double windowHeight = 0.0;
};

// The pages for a template of width x height millimetres on paper. Rows and columns are each
// at most kMaxPages + 1, so their product says whether the template is too large.
// Requires: width and height finite and not negative.
PagePlan planPages(double width, double height, Paper paper);

// Where the window of the page in row, column (from 0) starts in the template, millimetres.
double windowLeft(const PagePlan& plan, int column);
double windowTop(const PagePlan& plan, int row);

}  // namespace templates
