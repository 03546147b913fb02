#include "templates/sheet_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "templates/legend.h"
#include "templates/page_plan.h"
#include "templates/part_label.h"
#include "templates/template_text.h"
#include "version/version.h"

namespace templates {
namespace {

// Room kept round a part's lines inside its box, and between neighbouring boxes, millimetres.
constexpr double kPad = 1.0;
constexpr double kGap = 4.0;
// The margins round an SVG sheet, millimetres.
constexpr double kSheetMargin = 10.0;
// A label set under its part, and a page's label: the em, millimetres.
constexpr double kCaptionSize = 3.0;
constexpr double kPageTextSize = 3.0;
// Alignment marks: a circle with a cross, and the ticks that bound an overlap, millimetres.
constexpr double kMarkRadius = 1.5;
constexpr double kMarkArm = 2.5;
// A trim line runs this far outside its window's edge, so that the window shows none of it.
constexpr double kTrimOffset = 0.25;
// A shelf sheet (SVG, DXF) is as wide as its widest box, and at least the side of a square
// this many times the boxes' whole area.
constexpr double kSheetArea = 1.5;

constexpr const char* kCutLayer = "CUT";
constexpr const char* kMarkLayer = "MARK";
constexpr const char* kSheetLayer = "SHEET";

constexpr double kInfinity = std::numeric_limits<double>::infinity();

Box emptyBox() { return {kInfinity, kInfinity, -kInfinity, -kInfinity}; }

void include(Box& box, double x, double y) {
  box.left = std::min(box.left, x);
  box.right = std::max(box.right, x);
  box.bottom = std::min(box.bottom, y);
  box.top = std::max(box.top, y);
}

void include(Box& box, const Box& other) {
  include(box, other.left, other.bottom);
  include(box, other.right, other.top);
}

Box grown(const Box& box, double by) {
  return {box.left - by, box.bottom - by, box.right + by, box.top + by};
}

// Whether two boxes share more than an edge.
bool meets(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

bool within(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

Box boundsOf(const Polyline& polyline) {
  Box box = emptyBox();
  for (const DrawingPoint& point : polyline.points) include(box, point.x, point.y);
  return box;
}

Box boundsOf(const Circle& circle) {
  return {circle.centre.x - circle.radius, circle.centre.y - circle.radius,
          circle.centre.x + circle.radius, circle.centre.y + circle.radius};
}

Box contentBounds(const Part& part, const TextMetrics& metrics, double millimetresPerUnit) {
  Box box = emptyBox();
  for (const Polyline& cut : part.cuts) include(box, boundsOf(cut));
  for (const Polyline& mark : part.marks) include(box, boundsOf(mark));
  for (const Circle& circle : part.circles) include(box, boundsOf(circle));
  for (const Text& text : part.texts) include(box, textBox(text, metrics, millimetresPerUnit));
  if (!(box.right >= box.left)) box = {0.0, 0.0, 0.0, 0.0};
  return box;
}

// One thing to place: a part, in its own coordinates, or the legend (millimetres, from its top
// left corner). Its box is in the same coordinates; scale turns them into the layout's lengths.
struct Item {
  int part = -1;  // into the set's parts; -1 for the legend
  Box bounds;
  double scale = 1.0;
  double width = 0.0;  // in the layout's lengths
  double height = 0.0;
  bool labelled = false;
  Text label;
};

// The windows of a spread of pages holding a part whose box is bounds, in the part's
// coordinates; none when the spread would be too large to draw anyway.
std::vector<Box> spreadWindows(const Box& bounds, double scale, const PageFrame& frame) {
  const double width = (bounds.right - bounds.left) * scale;
  const double height = (bounds.top - bounds.bottom) * scale;
  const int columns = windowsFor(width, frame.windowWidth);
  const int rows = windowsFor(height, frame.windowHeight);
  std::vector<Box> windows;
  if (static_cast<long>(rows) * columns > kMaxPages) return windows;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const double left = bounds.left + windowStart(column, frame.windowWidth) / scale;
      const double top = bounds.top - windowStart(row, frame.windowHeight) / scale;
      windows.push_back(
          {left, top - frame.windowHeight / scale, left + frame.windowWidth / scale, top});
    }
  }
  return windows;
}

// The part's item at scale layout lengths a unit. With frame, a part too large for a page of whole
// parts is labelled wholly inside one of its spread's windows.
Item partItem(const PartSet& set, int index, const TextMetrics& metrics, double scale,
              const PageFrame* frame) {
  const double millimetresPerUnit = units::millimetresPer(set.unit);
  const Part& part = set.parts[static_cast<std::size_t>(index)];
  const double pad = kPad / millimetresPerUnit;
  Item item;
  item.part = index;
  item.scale = scale;
  Box box = contentBounds(part, metrics, millimetresPerUnit);
  std::vector<Box> regions;
  if (frame != nullptr) {
    const Box padded = grown(box, pad);
    if ((padded.right - padded.left) * scale > frame->wholeWidth ||
        (padded.top - padded.bottom) * scale > frame->wholeHeight) {
      regions = spreadWindows(padded, scale, *frame);
      for (Box& region : regions) region = grown(region, -pad);
    }
  }
  if (!part.label.empty()) {
    const LabelSpot spot = findLabelSpot(part, millimetresPerUnit, metrics, regions);
    item.labelled = true;
    if (spot.inside) {
      item.label = {spot.at, part.label, spot.size, Anchor::kMiddle};
    } else {
      // Under the part, from its left edge.
      item.label = {{box.left, box.bottom - (kGap + kAscent * kCaptionSize) / millimetresPerUnit},
                    part.label,
                    kCaptionSize};
      include(box, textBox(item.label, metrics, millimetresPerUnit));
    }
  }
  item.bounds = grown(box, pad);
  item.width = (item.bounds.right - item.bounds.left) * scale;
  item.height = (item.bounds.top - item.bounds.bottom) * scale;
  return item;
}

Item legendItem(const Legend& legend) {
  Item item;
  item.bounds = {-kPad, -legend.height - kPad, legend.width + kPad, kPad};
  item.width = legend.width + 2.0 * kPad;
  item.height = legend.height + 2.0 * kPad;
  return item;
}

// The parts' items, tallest first (in the set's order where as tall), then the legend's.
std::vector<Item> itemsOf(const PartSet& set, const TextMetrics& metrics, double scale,
                          const PageFrame* frame, const Legend* legend) {
  std::vector<Item> items;
  items.reserve(set.parts.size() + 1);
  for (int i = 0; i < static_cast<int>(set.parts.size()); ++i) {
    items.push_back(partItem(set, i, metrics, scale, frame));
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.height > b.height; });
  if (legend != nullptr) items.push_back(legendItem(*legend));
  return items;
}

// Shelves in a rectangle (y down): each holds boxes side by side, no taller than its first.
struct Shelf {
  double top = 0.0;
  double height = 0.0;
  double next = 0.0;  // where the next box on it starts
};

struct Bin {
  int spread = 0;
  double gap = kGap;  // between boxes, in the layout's lengths
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  std::vector<Shelf> shelves;
  double nextTop = 0.0;
};

Bin binOf(int spread, double left, double top, double right, double bottom, double gap = kGap) {
  Bin bin;
  bin.spread = spread;
  bin.gap = gap;
  bin.left = left;
  bin.top = top;
  bin.right = right;
  bin.bottom = bottom;
  bin.nextTop = top;
  return bin;
}

bool placeInBin(Bin& bin, double width, double height, double& x, double& y) {
  for (Shelf& shelf : bin.shelves) {
    if (height <= shelf.height && shelf.next + width <= bin.right) {
      x = shelf.next;
      y = shelf.top;
      shelf.next += width + bin.gap;
      return true;
    }
  }
  if (bin.nextTop + height > bin.bottom || bin.left + width > bin.right) return false;
  bin.shelves.push_back({bin.nextTop, height, bin.left + width + bin.gap});
  x = bin.left;
  y = bin.nextTop;
  bin.nextTop += height + bin.gap;
  return true;
}

// Where an item's box goes: its top left corner, in its spread's sheet (y down, from the first
// window's top left corner) or in the one sheet of an SVG or DXF.
struct Placement {
  int item = 0;
  int spread = 0;
  double x = 0.0;
  double y = 0.0;
};

// Pages for one part too large for a page (item >= 0), or one page of whole parts.
struct Spread {
  int item = -1;
  int rows = 1;
  int columns = 1;
  int firstPage = 0;
};

// The window of a spread's pages, in a page's coordinates: a tile's inside the bands that hold
// its marks, a page of whole parts' out to the margins but under its label's band.
Box windowOf(const PageFrame& frame, const Spread& spread) {
  const double top = frame.pageHeight - kInsetMillimetres;
  if (spread.item >= 0) {
    return {kInsetMillimetres, kInsetMillimetres, frame.pageWidth - kInsetMillimetres, top};
  }
  return {kMarginMillimetres, kMarginMillimetres, frame.pageWidth - kMarginMillimetres, top};
}

struct PdfPlan {
  PageFrame frame;
  std::vector<Item> items;
  std::vector<Spread> spreads;
  std::vector<Placement> placements;
  long pages = 0;
};

// The room a tiled part leaves in each tile, clear of the overlaps: under the part, and beside
// it above that.
void addSpareBins(const PdfPlan& plan, int spreadIndex, std::vector<Bin>& bins) {
  const Spread& spread = plan.spreads[static_cast<std::size_t>(spreadIndex)];
  const Item& item = plan.items[static_cast<std::size_t>(spread.item)];
  const double width = plan.frame.windowWidth;
  const double height = plan.frame.windowHeight;
  for (int row = 0; row < spread.rows; ++row) {
    for (int column = 0; column < spread.columns; ++column) {
      const double left = windowStart(column, width) + (column > 0 ? kOverlapMillimetres : 0.0);
      const double right = windowStart(column, width) + width -
                           (column + 1 < spread.columns ? kOverlapMillimetres : 0.0);
      const double top = windowStart(row, height) + (row > 0 ? kOverlapMillimetres : 0.0);
      const double bottom =
          windowStart(row, height) + height - (row + 1 < spread.rows ? kOverlapMillimetres : 0.0);
      const double under = std::max(top, item.height + kGap);
      if (under < bottom) bins.push_back(binOf(spreadIndex, left, under, right, bottom));
      const double beside = std::max(left, item.width + kGap);
      const double besideBottom = std::min(bottom, item.height);
      if (beside < right && top < besideBottom) {
        bins.push_back(binOf(spreadIndex, beside, top, right, besideBottom));
      }
    }
  }
}

PdfPlan planPdf(const PartSet& set, const TextMetrics& metrics, const Legend& legend,
                bool landscape) {
  PdfPlan plan;
  plan.frame = pageFrameOf(set.paper, landscape);
  const double width = plan.frame.wholeWidth;
  const double height = plan.frame.wholeHeight;
  plan.items = itemsOf(set, metrics, units::millimetresPer(set.unit), &plan.frame, &legend);
  std::vector<Bin> bins;
  for (int i = 0; i < static_cast<int>(plan.items.size()); ++i) {
    const Item& item = plan.items[static_cast<std::size_t>(i)];
    if (item.width <= width && item.height <= height) continue;
    Spread spread{i, windowsFor(item.height, plan.frame.windowHeight),
                  windowsFor(item.width, plan.frame.windowWidth), static_cast<int>(plan.pages)};
    plan.pages += static_cast<long>(spread.rows) * spread.columns;
    if (plan.pages > kMaxPages) return plan;
    plan.spreads.push_back(spread);
    const int spreadIndex = static_cast<int>(plan.spreads.size()) - 1;
    plan.placements.push_back({i, spreadIndex, 0.0, 0.0});
    addSpareBins(plan, spreadIndex, bins);
  }
  for (int i = 0; i < static_cast<int>(plan.items.size()); ++i) {
    const Item& item = plan.items[static_cast<std::size_t>(i)];
    if (item.width > width || item.height > height) continue;
    Placement placement{i, 0, 0.0, 0.0};
    bool placed = false;
    for (Bin& bin : bins) {
      if (placeInBin(bin, item.width, item.height, placement.x, placement.y)) {
        placement.spread = bin.spread;
        placed = true;
        break;
      }
    }
    if (!placed) {
      plan.spreads.push_back({-1, 1, 1, static_cast<int>(plan.pages++)});
      bins.push_back(binOf(static_cast<int>(plan.spreads.size()) - 1, 0.0, 0.0, width, height));
      placeInBin(bins.back(), item.width, item.height, placement.x, placement.y);
      placement.spread = bins.back().spread;
    }
    plan.placements.push_back(placement);
  }
  return plan;
}

PdfPlan bestPdfPlan(const PartSet& set, const TextMetrics& metrics) {
  const Legend legend = makeLegend(set.titleLines, set.unit, metrics);
  PdfPlan portrait = planPdf(set, metrics, legend, false);
  PdfPlan landscape = planPdf(set, metrics, legend, true);
  return landscape.pages < portrait.pages ? landscape : portrait;
}

// Own coordinates to the page's: X = scale x + dx, Y = scale y + dy.
struct Affine {
  double scale = 1.0;
  double dx = 0.0;
  double dy = 0.0;
};

DrawingPoint mapped(const Affine& affine, const DrawingPoint& point) {
  return {affine.scale * point.x + affine.dx, affine.scale * point.y + affine.dy};
}

Box mapped(const Affine& affine, const Box& box) {
  const DrawingPoint low = mapped(affine, DrawingPoint{box.left, box.bottom});
  const DrawingPoint high = mapped(affine, DrawingPoint{box.right, box.top});
  return {low.x, low.y, high.x, high.y};
}

Polyline mapped(const Affine& affine, const Polyline& polyline) {
  Polyline result = polyline;
  for (DrawingPoint& point : result.points) point = mapped(affine, point);
  return result;
}

struct PageLayers {
  Layer* cut = nullptr;
  Layer* mark = nullptr;
  Layer* sheet = nullptr;
};

// What of an item a page shows: everything, or (a tile) the lines that meet its window and the
// texts given to it.
struct Showing {
  const Box* window = nullptr;                  // in the page's coordinates; null: everything
  const std::vector<int>* textPages = nullptr;  // each text's page; the label's last
  int page = 0;
};

void addLines(const std::vector<Polyline>& lines, const Affine& affine, const Showing& showing,
              Layer& layer) {
  for (const Polyline& line : lines) {
    if (showing.window != nullptr && !meets(mapped(affine, boundsOf(line)), *showing.window)) {
      continue;
    }
    layer.polylines.push_back(mapped(affine, line));
  }
}

void addTexts(const std::vector<Text>& texts, const Affine& affine, const Showing& showing,
              std::size_t first, Layer& layer) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (showing.textPages != nullptr && (*showing.textPages)[first + i] != showing.page) continue;
    Text text = texts[i];
    text.at = mapped(affine, text.at);
    layer.texts.push_back(text);
  }
}

void addItem(const PartSet& set, const Legend& legend, const Item& item, const Affine& affine,
             const Showing& showing, const PageLayers& layers) {
  if (item.part < 0) {
    addLines(legend.lines, affine, showing, *layers.sheet);
    addTexts(legend.texts, affine, showing, 0, *layers.sheet);
    return;
  }
  const Part& part = set.parts[static_cast<std::size_t>(item.part)];
  addLines(part.cuts, affine, showing, *layers.cut);
  addLines(part.marks, affine, showing, *layers.mark);
  for (const Circle& circle : part.circles) {
    const Circle shown{mapped(affine, circle.centre), circle.radius * affine.scale, circle.width};
    if (showing.window == nullptr || meets(boundsOf(shown), *showing.window)) {
      layers.mark->circles.push_back(shown);
    }
  }
  addTexts(part.texts, affine, showing, 0, *layers.mark);
  if (item.labelled) addTexts({item.label}, affine, showing, part.texts.size(), *layers.mark);
}

// A page with the three layers every page has: cut lines and marks inside its window, the
// sheet's furniture over the whole page.
Page& newPage(Drawing& drawing, const Box& box, const Box& window, bool clipped) {
  Page& page = drawing.pages.emplace_back();
  page.box = box;
  page.window = window;
  page.layers.push_back({kCutLayer, LayerRole::kCut, clipped, {}, {}, {}});
  page.layers.push_back({kMarkLayer, LayerRole::kMark, clipped, {}, {}, {}});
  page.layers.push_back({kSheetLayer, LayerRole::kSheet, false, {}, {}, {}});
  return page;
}

PageLayers layersOf(Page& page) { return {&page.layers[0], &page.layers[1], &page.layers[2]}; }

void addMark(Layer& layer, double x, double y) {
  layer.circles.push_back({{x, y}, kMarkRadius, kThinStroke});
  layer.polylines.push_back(straightLine(x - kMarkArm, y, x + kMarkArm, y));
  layer.polylines.push_back(straightLine(x, y - kMarkArm, x, y + kMarkArm));
}

// The marks of one overlap, in the bands on both sides of the window (page coordinates, y
// down in the arguments as the page is read): a tick across each band where the overlap starts
// and ends, and a mark halfway. vertical: the overlap is a column at x from start; else a row
// at y from start.
void markOverlap(Layer& layer, const PageFrame& frame, bool vertical, double start) {
  const double across = vertical ? frame.pageHeight : frame.pageWidth;
  const double height = frame.pageHeight;
  const std::array<double, 2> bands{kMarginMillimetres, across - kInsetMillimetres};
  for (const double band : bands) {
    for (const double at : {start, start + kOverlapMillimetres}) {
      if (vertical) {
        layer.polylines.push_back(
            straightLine(at, height - band, at, height - band - kBandMillimetres));
      } else {
        layer.polylines.push_back(
            straightLine(band, height - at, band + kBandMillimetres, height - at));
      }
    }
    const double middle = start + kOverlapMillimetres / 2.0;
    const double centre = band + kBandMillimetres / 2.0;
    if (vertical) {
      addMark(layer, middle, height - centre);
    } else {
      addMark(layer, centre, height - middle);
    }
  }
}

// A page's label in its top band, and on a tile the marks of its overlaps and the trim lines
// along the edges laid over the neighbours above and to the left.
void addPageFurniture(Layer& layer, const PageFrame& frame, const std::string& label,
                      const Spread& spread, int row, int column) {
  const double height = frame.pageHeight;
  layer.texts.push_back(
      {{frame.pageWidth / 2.0, height - (kMarginMillimetres + kBandMillimetres / 2.0 + 1.0)},
       label,
       kPageTextSize,
       Anchor::kMiddle});
  const double left = kInsetMillimetres;
  const double top = kInsetMillimetres;
  const double right = left + frame.windowWidth;
  const double bottom = top + frame.windowHeight;
  if (column > 0) markOverlap(layer, frame, true, left);
  if (column + 1 < spread.columns) markOverlap(layer, frame, true, right - kOverlapMillimetres);
  if (row > 0) markOverlap(layer, frame, false, top);
  if (row + 1 < spread.rows) markOverlap(layer, frame, false, bottom - kOverlapMillimetres);
  if (column > 0) {
    const double x = left - kTrimOffset;
    layer.polylines.push_back(
        straightLine(x, kMarginMillimetres, x, height - kMarginMillimetres, true));
  }
  if (row > 0) {
    const double y = height - (top - kTrimOffset);
    layer.polylines.push_back(
        straightLine(kMarginMillimetres, y, frame.pageWidth - kMarginMillimetres, y, true));
  }
}

// The affine that puts an item placed in a spread's sheet onto the page at row, column, whose
// window is window.
Affine tileAffine(const PageFrame& frame, const Box& window, const Item& item,
                  const Placement& placement, int row, int column) {
  const double x0 = window.left - windowStart(column, frame.windowWidth) + placement.x;
  const double y0 = window.top + windowStart(row, frame.windowHeight) - placement.y;
  return {item.scale, x0 - item.bounds.left * item.scale, y0 - item.bounds.top * item.scale};
}

// The page each text of a tiled part goes on: the first (row by row) whose window holds it
// whole, else the one its anchor lies on. The label is the last.
std::vector<int> textPagesOf(const PartSet& set, const TextMetrics& metrics, const PdfPlan& plan,
                             const Spread& spread, const Placement& placement) {
  const Item& item = plan.items[static_cast<std::size_t>(placement.item)];
  const Part& part = set.parts[static_cast<std::size_t>(item.part)];
  std::vector<Text> texts = part.texts;
  if (item.labelled) texts.push_back(item.label);
  const double millimetresPerUnit = units::millimetresPer(set.unit);
  const Box window = windowOf(plan.frame, spread);
  std::vector<int> pages;
  for (const Text& text : texts) {
    int whole = -1;
    int anchor = spread.firstPage;
    for (int row = 0; row < spread.rows && whole < 0; ++row) {
      for (int column = 0; column < spread.columns && whole < 0; ++column) {
        const Affine affine = tileAffine(plan.frame, window, item, placement, row, column);
        const Box box = mapped(affine, textBox(text, metrics, millimetresPerUnit));
        const DrawingPoint at = mapped(affine, text.at);
        const int page = spread.firstPage + row * spread.columns + column;
        if (within(box, window)) whole = page;
        if (at.x >= window.left && at.x <= window.right && at.y >= window.bottom &&
            at.y <= window.top && anchor == spread.firstPage) {
          anchor = page;
        }
      }
    }
    pages.push_back(whole >= 0 ? whole : anchor);
  }
  return pages;
}

std::string creatorName() { return "ZEPHRA " + std::string(version::kVersion); }

void startDrawing(const PartSet& set, units::Unit unit, Drawing& drawing) {
  drawing.unit = unit;
  drawing.title = set.name;
  drawing.creator = creatorName();
  drawing.pages.clear();
}

// Every placement on one sheet of shelves (SVG, DXF): returns the sheet's extent.
std::vector<Placement> shelveAll(const std::vector<Item>& items, double gap, double& usedWidth,
                                 double& usedHeight) {
  double area = 0.0;
  double widest = 0.0;
  for (const Item& item : items) {
    area += (item.width + gap) * (item.height + gap);
    widest = std::max(widest, item.width);
  }
  Bin bin = binOf(0, 0.0, 0.0, std::max(widest, std::sqrt(kSheetArea * area)), kInfinity, gap);
  std::vector<Placement> placements;
  usedWidth = 0.0;
  usedHeight = 0.0;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const Item& item = items[static_cast<std::size_t>(i)];
    Placement placement{i, 0, 0.0, 0.0};
    placeInBin(bin, item.width, item.height, placement.x, placement.y);
    usedWidth = std::max(usedWidth, placement.x + item.width);
    usedHeight = std::max(usedHeight, placement.y + item.height);
    placements.push_back(placement);
  }
  return placements;
}

}  // namespace

long layOutPdf(const PartSet& set, const TextMetrics& metrics, Drawing& drawing) {
  const PdfPlan plan = bestPdfPlan(set, metrics);
  const Legend legend = makeLegend(set.titleLines, set.unit, metrics);
  const PageFrame& frame = plan.frame;
  startDrawing(set, units::Unit::kMillimetre, drawing);
  if (plan.pages > kMaxPages) return plan.pages;
  const Box pageBox{0.0, 0.0, frame.pageWidth, frame.pageHeight};
  const bool severalParts = set.parts.size() > 1;
  for (int s = 0; s < static_cast<int>(plan.spreads.size()); ++s) {
    const Spread& spread = plan.spreads[static_cast<std::size_t>(s)];
    const Box window = windowOf(frame, spread);
    // A tiled part's texts each go on one page.
    std::vector<int> textPages;
    int tiledItem = -1;
    for (const Placement& placement : plan.placements) {
      if (placement.spread == s && placement.item == spread.item) {
        tiledItem = placement.item;
        textPages = textPagesOf(set, metrics, plan, spread, placement);
      }
    }
    for (int row = 0; row < spread.rows; ++row) {
      for (int column = 0; column < spread.columns; ++column) {
        const int pageNumber = spread.firstPage + row * spread.columns + column;
        Page& page = newPage(drawing, pageBox, window, true);
        const PageLayers layers = layersOf(page);
        for (const Placement& placement : plan.placements) {
          if (placement.spread != s) continue;
          const Item& item = plan.items[static_cast<std::size_t>(placement.item)];
          const Affine affine = tileAffine(frame, window, item, placement, row, column);
          const bool isTiled = placement.item == tiledItem;
          if (!isTiled && !meets(mapped(affine, item.bounds), window)) continue;
          Showing showing;
          if (isTiled) {
            showing.window = &window;
            showing.textPages = &textPages;
            showing.page = pageNumber;
          }
          addItem(set, legend, item, affine, showing, layers);
        }
        PagePlace place;
        place.page = pageNumber + 1;
        place.pages = static_cast<int>(plan.pages);
        place.tiled = spread.rows * spread.columns > 1;
        place.part = severalParts && tiledItem >= 0
                         ? plan.items[static_cast<std::size_t>(tiledItem)].part + 1
                         : 0;
        place.row = row + 1;
        place.column = column + 1;
        addPageFurniture(*layers.sheet, frame, pageLabel(set.name, place), spread, row, column);
      }
    }
  }
  return plan.pages;
}

void layOutSvg(const PartSet& set, const TextMetrics& metrics, Drawing& drawing) {
  const Legend legend = makeLegend(set.titleLines, set.unit, metrics);
  const std::vector<Item> items =
      itemsOf(set, metrics, units::millimetresPer(set.unit), nullptr, &legend);
  double usedWidth = 0.0;
  double usedHeight = 0.0;
  const std::vector<Placement> placements = shelveAll(items, kGap, usedWidth, usedHeight);
  startDrawing(set, units::Unit::kMillimetre, drawing);
  const double width = usedWidth + 2.0 * kSheetMargin;
  const double height = usedHeight + 2.0 * kSheetMargin;
  Page& page = newPage(drawing, {0.0, 0.0, width, height}, {0.0, 0.0, width, height}, false);
  const PageLayers layers = layersOf(page);
  for (const Placement& placement : placements) {
    const Item& item = items[static_cast<std::size_t>(placement.item)];
    const Affine affine{item.scale, kSheetMargin + placement.x - item.bounds.left * item.scale,
                        height - kSheetMargin - placement.y - item.bounds.top * item.scale};
    addItem(set, legend, item, affine, Showing{}, layers);
  }
}

void layOutDxf(const PartSet& set, const TextMetrics& metrics, Drawing& drawing) {
  const std::vector<Item> items = itemsOf(set, metrics, 1.0, nullptr, nullptr);
  double usedWidth = 0.0;
  double usedHeight = 0.0;
  const double millimetresPerUnit = units::millimetresPer(set.unit);
  const std::vector<Placement> placements =
      shelveAll(items, kGap / millimetresPerUnit, usedWidth, usedHeight);
  startDrawing(set, set.unit, drawing);
  Page& page = newPage(drawing, {}, {}, false);
  page.layers.pop_back();  // no sheet: a DXF holds only what is cut and marked
  const PageLayers layers{&page.layers[0], &page.layers[1], nullptr};
  const Legend none;
  if (!items.empty()) {
    // The first box placed keeps its part where it is: every offset is counted from it.
    const Item& first = items[static_cast<std::size_t>(placements.front().item)];
    for (const Placement& placement : placements) {
      const Item& item = items[static_cast<std::size_t>(placement.item)];
      addItem(set, none, item,
              {1.0, (first.bounds.left + placement.x) - item.bounds.left,
               (first.bounds.top - placement.y) - item.bounds.top},
              Showing{}, layers);
    }
  }
  Box extent = emptyBox();
  for (const Layer& layer : page.layers) {
    for (const Polyline& line : layer.polylines) include(extent, boundsOf(line));
    for (const Circle& circle : layer.circles) include(extent, boundsOf(circle));
    for (const Text& text : layer.texts) {
      include(extent, textBox(text, metrics, millimetresPerUnit));
    }
  }
  if (!(extent.right >= extent.left)) extent = {0.0, 0.0, 0.0, 0.0};
  page.box = extent;
  page.window = extent;
}

}  // namespace templates
