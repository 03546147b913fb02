#include "templates/page_plan.h"

#include <cmath>

namespace templates {

PageFrame pageFrameOf(Paper paper, bool landscape) {
  const PaperSize size = paperSize(paper);
  PageFrame frame;
  frame.landscape = landscape;
  frame.pageWidth = landscape ? size.height : size.width;
  frame.pageHeight = landscape ? size.width : size.height;
  frame.windowWidth = frame.pageWidth - 2.0 * kInsetMillimetres;
  frame.windowHeight = frame.pageHeight - 2.0 * kInsetMillimetres;
  frame.wholeWidth = frame.pageWidth - 2.0 * kMarginMillimetres;
  frame.wholeHeight = frame.pageHeight - 2.0 * kMarginMillimetres - kBandMillimetres;
  return frame;
}

int windowsFor(double length, double window) {
  if (length <= window) return 1;
  const double count = std::ceil((length - kOverlapMillimetres) / (window - kOverlapMillimetres));
  return count > kMaxPages ? kMaxPages + 1 : static_cast<int>(count);
}

double windowStart(int index, double window) { return index * (window - kOverlapMillimetres); }

}  // namespace templates
