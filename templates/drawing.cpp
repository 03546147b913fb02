#include "templates/drawing.h"

namespace templates {
namespace {

ZephraBox boxOf(const Box& box) { return {box.left, box.bottom, box.right, box.top}; }

std::int32_t roleOf(LayerRole role) {
  switch (role) {
    case LayerRole::kCut:
      return kZephraCut;
    case LayerRole::kSheet:
      return kZephraSheet;
    case LayerRole::kMark:
      break;
  }
  return kZephraMark;
}

std::int32_t anchorOf(Anchor anchor) {
  switch (anchor) {
    case Anchor::kMiddle:
      return kZephraMiddle;
    case Anchor::kEnd:
      return kZephraEnd;
    case Anchor::kStart:
      break;
  }
  return kZephraStart;
}

std::int32_t flagsOf(const Polyline& polyline) {
  return (polyline.closed ? kZephraClosed : 0) | (polyline.dashed ? kZephraDashed : 0) |
         (polyline.filled ? kZephraFilled : 0);
}

}  // namespace

Polyline straightLine(double x1, double y1, double x2, double y2, bool dashed) {
  Polyline line;
  line.points = {{x1, y1}, {x2, y2}};
  line.dashed = dashed;
  return line;
}

void toVectorDrawing(const Drawing& drawing, VectorDrawing& vector) {
  // Every array is sized first, so that the pointers taken into them stay valid.
  std::size_t layerCount = 0;
  std::size_t polylineCount = 0;
  std::size_t circleCount = 0;
  std::size_t textCount = 0;
  for (const Page& page : drawing.pages) {
    layerCount += page.layers.size();
    for (const Layer& layer : page.layers) {
      polylineCount += layer.polylines.size();
      circleCount += layer.circles.size();
      textCount += layer.texts.size();
    }
  }
  vector.pages.clear();
  vector.layers.clear();
  vector.polylines.clear();
  vector.circles.clear();
  vector.texts.clear();
  vector.pages.reserve(drawing.pages.size());
  vector.layers.reserve(layerCount);
  vector.polylines.reserve(polylineCount);
  vector.circles.reserve(circleCount);
  vector.texts.reserve(textCount);

  for (const Page& page : drawing.pages) {
    const std::size_t firstLayer = vector.layers.size();
    for (const Layer& layer : page.layers) {
      const std::size_t firstPolyline = vector.polylines.size();
      const std::size_t firstCircle = vector.circles.size();
      const std::size_t firstText = vector.texts.size();
      for (const Polyline& polyline : layer.polylines) {
        vector.polylines.push_back(
            {polyline.points.data(), polyline.points.size(), polyline.width, flagsOf(polyline), 0});
      }
      for (const Circle& circle : layer.circles) {
        vector.circles.push_back({circle.centre, circle.radius, circle.width});
      }
      for (const Text& text : layer.texts) {
        vector.texts.push_back({text.at, text.text.c_str(), text.size, anchorOf(text.anchor),
                                text.bold ? kZephraBold : kZephraRegular});
      }
      vector.layers.push_back({layer.name.c_str(), roleOf(layer.role), layer.clipped ? 1 : 0,
                               vector.polylines.data() + firstPolyline, layer.polylines.size(),
                               vector.circles.data() + firstCircle, layer.circles.size(),
                               vector.texts.data() + firstText, layer.texts.size()});
    }
    vector.pages.push_back({boxOf(page.box), boxOf(page.window), vector.layers.data() + firstLayer,
                            page.layers.size()});
  }
  vector.drawing = {drawing.unit == units::Unit::kInch ? kZephraInches : kZephraMillimetres,
                    0,
                    drawing.title.c_str(),
                    drawing.creator.c_str(),
                    vector.pages.data(),
                    vector.pages.size()};
}

}  // namespace templates
