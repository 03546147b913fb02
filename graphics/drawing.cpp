#include "graphics/drawing.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace graphics {
namespace {

// Physical coordinates, formed in int so that view + origin never wraps around.
int physicalX(const VideoAdapter& adapter, std::int16_t x) { return adapter.origin.x + x; }
int physicalY(const VideoAdapter& adapter, std::int16_t y) { return adapter.origin.y + y; }

// Writes one physical pixel in the drawing colour if it lies on the screen. Every write to
// the framebuffer goes through here or through the range checks of drawLine and fillBox.
void plotPhysical(VideoAdapter& adapter, int x, int y) {
  if (x < 0 || x >= adapter.width || y < 0 || y >= adapter.height) return;
  adapter.pixels[static_cast<std::size_t>(y * adapter.width + x)] = adapter.colour;
}

// Bresenham's line between two physical points, both ends included. The line is walked
// along its major axis (x unless it is steeper than 45 degrees) one pixel per step; at step
// i the minor axis has moved i * dMinor / dMajor rounded to nearest, halves toward the start
// point, which is what the incremental error term gives. Only the steps whose major
// coordinate lies on the screen are walked: the error term is set up for the first of them
// directly, in 64-bit integers (the products reach 2^34), so a line with far-off ends costs
// no more than one across the screen.
void drawLine(VideoAdapter& adapter, int x0, int y0, int x1, int y1) {
  const bool steep = std::abs(y1 - y0) > std::abs(x1 - x0);
  const std::int64_t major0 = steep ? y0 : x0;
  const std::int64_t minor0 = steep ? x0 : y0;
  const std::int64_t major1 = steep ? y1 : x1;
  const std::int64_t minor1 = steep ? x1 : y1;
  const std::int64_t majorLimit = steep ? adapter.height : adapter.width;
  const std::int64_t minorLimit = steep ? adapter.width : adapter.height;
  const std::int64_t majorStep = major1 >= major0 ? 1 : -1;
  const std::int64_t minorStep = minor1 >= minor0 ? 1 : -1;
  const std::int64_t dMajor = (major1 - major0) * majorStep;
  const std::int64_t dMinor = (minor1 - minor0) * minorStep;

  // Steps i in [first, last] have their major coordinate major0 + majorStep * i on the screen.
  std::int64_t first = 0;
  std::int64_t last = 0;
  if (majorStep > 0) {
    first = std::max<std::int64_t>(0, -major0);
    last = std::min(dMajor, majorLimit - 1 - major0);
  } else {
    first = std::max<std::int64_t>(0, major0 - (majorLimit - 1));
    last = std::min(dMajor, major0);
  }
  if (first > last) return;
  if (dMajor == 0) {  // a single point
    plotPhysical(adapter, x0, y0);
    return;
  }

  // minor offset at step i = (2 i dMinor + dMajor - 1) / (2 dMajor), the remainder being the
  // error term.
  const std::int64_t twoMajor = 2 * dMajor;
  const std::int64_t twoMinor = 2 * dMinor;
  const std::int64_t numerator = first * twoMinor + dMajor - 1;
  std::int64_t offset = numerator / twoMajor;
  std::int64_t error = numerator % twoMajor;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t minor = minor0 + minorStep * offset;
    if (minor >= 0 && minor < minorLimit) {
      const auto major = static_cast<int>(major0 + majorStep * i);
      if (steep) {
        plotPhysical(adapter, static_cast<int>(minor), major);
      } else {
        plotPhysical(adapter, major, static_cast<int>(minor));
      }
    }
    error += twoMinor;
    if (error >= twoMajor) {  // dMinor <= dMajor: at most one step of the minor axis
      error -= twoMajor;
      ++offset;
    }
  }
}

// Every pixel of the box between two physical corners, clipped to the screen.
void fillBox(VideoAdapter& adapter, int left, int top, int right, int bottom) {
  const int x0 = std::max(left, 0);
  const int x1 = std::min(right, adapter.width - 1);
  const int y0 = std::max(top, 0);
  const int y1 = std::min(bottom, adapter.height - 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) plotPhysical(adapter, x, y);
  }
}

}  // namespace

Point setViewOrigin(VideoAdapter& adapter, std::int16_t x, std::int16_t y) {
  const Point previous = adapter.origin;
  adapter.origin = Point{x, y};
  return previous;
}

Point moveTo(VideoAdapter& adapter, std::int16_t x, std::int16_t y) {
  const Point previous = adapter.position;
  adapter.position = Point{x, y};
  return previous;
}

void lineTo(VideoAdapter& adapter, std::int16_t x, std::int16_t y) {
  drawLine(adapter, physicalX(adapter, adapter.position.x), physicalY(adapter, adapter.position.y),
           physicalX(adapter, x), physicalY(adapter, y));
  adapter.position = Point{x, y};
}

void setPixel(VideoAdapter& adapter, std::int16_t x, std::int16_t y) {
  plotPhysical(adapter, physicalX(adapter, x), physicalY(adapter, y));
}

void drawRectangle(VideoAdapter& adapter, int control, std::int16_t x1, std::int16_t y1,
                   std::int16_t x2, std::int16_t y2) {
  const int left = physicalX(adapter, std::min(x1, x2));
  const int right = physicalX(adapter, std::max(x1, x2));
  const int top = physicalY(adapter, std::min(y1, y2));
  const int bottom = physicalY(adapter, std::max(y1, y2));
  if (control == kBorderOnly) {
    drawLine(adapter, left, top, right, top);
    drawLine(adapter, left, bottom, right, bottom);
    drawLine(adapter, left, top, left, bottom);
    drawLine(adapter, right, top, right, bottom);
  } else if (control == kFillInterior) {
    fillBox(adapter, left, top, right, bottom);
  }
}

}  // namespace graphics
