#include "templates/page_plan.h"

#include <cmath>

#include "templates/paper.h"

namespace templates {
namespace {

// Windows of size window overlapping by kOverlapMillimetres that cover length, at most
// kMaxPages + 1 (so that a count past the limit still says so).
int windowsFor(double length, double window) {
  if (length <= window) return 1;
  const double count = std::ceil((length - kOverlapMillimetres) / (window - kOverlapMillimetres));
  return count > kMaxPages ? kMaxPages + 1 : static_cast<int>(count);
}

PagePlan planOn(double width, double height, double pageWidth, double pageHeight) {
  PagePlan plan;
  plan.pageWidth = pageWidth;
  plan.pageHeight = pageHeight;
  plan.landscape = pageWidth > pageHeight;
  const double inset = 2.0 * (kMarginMillimetres + kBandMillimetres);
  plan.windowWidth = pageWidth - inset;
  plan.windowHeight = pageHeight - inset;
  plan.columns = windowsFor(width, plan.windowWidth);
  plan.rows = windowsFor(height, plan.windowHeight);
  return plan;
}

}  // namespace

PagePlan planPages(double width, double height, Paper paper) {
  const PaperSize size = paperSize(paper);
  const PagePlan portrait = planOn(width, height, size.width, size.height);
  const PagePlan landscape = planOn(width, height, size.height, size.width);
  return landscape.rows * landscape.columns < portrait.rows * portrait.columns ? landscape
                                                                               : portrait;
}

double windowLeft(const PagePlan& plan, int column) {
  return column * (plan.windowWidth - kOverlapMillimetres);
}

double windowTop(const PagePlan& plan, int row) {
  return row * (plan.windowHeight - kOverlapMillimetres);
}

}  // namespace templates
