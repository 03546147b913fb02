#include "templates/pdf_renderer.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <memory>
#include <span>

#include "templates/render_style.h"

namespace templates {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Unhinted outlines and metrics: text measures and draws the same at every size.
void setUnhinted(cairo_t* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

void setFont(cairo_t* context, std::int32_t weight, double size) {
  cairo_select_font_face(context, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         weight == kZephraBold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, size);
}

// A page's positions, in the drawing's unit with y up, in millimetres from its top left corner.
struct PageFrame {
  double left = 0.0;
  double top = 0.0;
  double scale = 1.0;  // millimetres per unit
};

void moveTo(cairo_t* c, const PageFrame& frame, const ZephraPoint& point, bool first) {
  const double x = (point.x - frame.left) * frame.scale;
  const double y = (frame.top - point.y) * frame.scale;
  if (first) {
    cairo_move_to(c, x, y);
  } else {
    cairo_line_to(c, x, y);
  }
}

void drawPolyline(cairo_t* c, const PageFrame& frame, const ZephraPolyline& polyline) {
  if (polyline.count == 0) return;
  const std::span<const ZephraPoint> points(polyline.points, polyline.count);
  bool first = true;
  for (const ZephraPoint& point : points) {
    moveTo(c, frame, point, first);
    first = false;
  }
  if ((polyline.flags & (kZephraClosed | kZephraFilled)) != 0) cairo_close_path(c);
  if ((polyline.flags & kZephraFilled) != 0) {
    cairo_fill(c);
    return;
  }
  cairo_set_line_width(c, polyline.width);
  if ((polyline.flags & kZephraDashed) != 0) {
    cairo_set_dash(c, kDashes.data(), kDashes.size(), 0.0);
  }
  cairo_stroke(c);
  cairo_set_dash(c, nullptr, 0, 0.0);
}

void drawText(cairo_t* c, const PageFrame& frame, const ZephraText& text) {
  setFont(c, text.weight, text.size);
  cairo_text_extents_t extents;
  cairo_text_extents(c, text.text, &extents);
  double x = (text.at.x - frame.left) * frame.scale;
  if (text.anchor == kZephraMiddle) x -= extents.x_advance / 2.0;
  if (text.anchor == kZephraEnd) x -= extents.x_advance;
  cairo_move_to(c, x, (frame.top - text.at.y) * frame.scale);
  cairo_show_text(c, text.text);
  cairo_new_path(c);
}

void drawLayer(cairo_t* c, const PageFrame& frame, const ZephraPage& page,
               const ZephraLayer& layer) {
  const RoleStyle& style = styleOf(layer.role);
  cairo_save(c);
  cairo_set_source_rgb(c, style.rgb[0], style.rgb[1], style.rgb[2]);
  if (layer.clipped != 0) {
    const ZephraBox& window = page.window;
    cairo_rectangle(
        c, (window.left - frame.left) * frame.scale, (frame.top - window.top) * frame.scale,
        (window.right - window.left) * frame.scale, (window.top - window.bottom) * frame.scale);
    cairo_clip(c);
  }
  for (const ZephraPolyline& polyline : std::span(layer.polylines, layer.polylineCount)) {
    drawPolyline(c, frame, polyline);
  }
  for (const ZephraCircle& circle : std::span(layer.circles, layer.circleCount)) {
    cairo_new_sub_path(c);
    cairo_arc(c, (circle.centre.x - frame.left) * frame.scale,
              (frame.top - circle.centre.y) * frame.scale, circle.radius * frame.scale, 0.0,
              2.0 * M_PI);
    cairo_set_line_width(c, circle.width);
    cairo_stroke(c);
  }
  for (const ZephraText& text : std::span(layer.texts, layer.textCount)) {
    drawText(c, frame, text);
  }
  cairo_restore(c);
}

bool finish(cairo_surface_t* surface, std::string& reason) {
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  reason = cairo_status_to_string(status);
  return false;
}

}  // namespace

bool renderPdf(const ZephraDrawing& drawing, std::string& bytes, std::string& reason) {
  const std::span<const ZephraPage> pages(drawing.pages, drawing.pageCount);
  if (pages.empty()) {
    reason = "the drawing has no page";
    return false;
  }
  const double scale = millimetresPerUnit(drawing);
  const auto pageSize = [&](const ZephraPage& page) {
    return std::array<double, 2>{(page.box.right - page.box.left) * scale * kPointsPerMillimetre,
                                 (page.box.top - page.box.bottom) * scale * kPointsPerMillimetre};
  };
  const std::array<double, 2> first = pageSize(pages.front());
  const Surface surface(
      cairo_pdf_surface_create_for_stream(appendBytes, &bytes, first[0], first[1]));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, drawing.title);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, drawing.creator);
  const Context context(cairo_create(surface.get()));
  cairo_t* c = context.get();
  setUnhinted(c);
  cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
  for (const ZephraPage& page : pages) {
    const std::array<double, 2> size = pageSize(page);
    cairo_pdf_surface_set_size(surface.get(), size[0], size[1]);
    cairo_save(c);
    cairo_scale(c, kPointsPerMillimetre, kPointsPerMillimetre);
    const PageFrame frame{page.box.left, page.box.top, scale};
    for (const ZephraLayer& layer : std::span(page.layers, page.layerCount)) {
      drawLayer(c, frame, page, layer);
    }
    cairo_restore(c);
    cairo_show_page(c);
  }
  return finish(surface.get(), reason);
}

void measureFont(std::int32_t weight, double* advances, std::size_t count) {
  const Surface surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  const Context context(cairo_create(surface.get()));
  cairo_t* c = context.get();
  setUnhinted(c);
  setFont(c, weight, 1.0);
  for (std::size_t i = 0; i < count; ++i) {
    // The code point as UTF-8: one byte below 128, two up to 255.
    const auto codePoint = static_cast<unsigned>(kZephraFirstCharacter + i);
    std::array<char, 3> text{};
    if (codePoint < 0x80) {
      text[0] = static_cast<char>(codePoint);
    } else {
      text[0] = static_cast<char>(0xC0 | (codePoint >> 6));
      text[1] = static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    cairo_text_extents_t extents;
    cairo_text_extents(c, text.data(), &extents);
    advances[i] = extents.x_advance;
  }
}

}  // namespace templates
