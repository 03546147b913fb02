#include "templates/cairo_template.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <array>
#include <cmath>
#include <memory>

#include "templates/page_plan.h"
#include "templates/template_layout.h"
#include "templates/template_text.h"
#include "version/version.h"

namespace templates {
namespace {

constexpr double kPointsPerMillimetre = 72.0 / 25.4;
constexpr const char* kFontFamily = "DejaVu Sans";
// The mean line's dashes, millimetres on and off.
constexpr std::array<double, 2> kMeanLineDashes{1.5, 1.0};
// Alignment marks: a circle with a cross, and the ticks that bound an overlap.
constexpr double kMarkRadius = 1.5;
constexpr double kMarkArm = 2.5;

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

// Unhinted outlines and metrics: text measures and draws the same on every surface.
void setFont(cairo_t* context, bool bold, double size) {
  cairo_select_font_face(context, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, size);
}

void setUnhinted(cairo_t* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

double advance(cairo_t* context, const std::string& text) {
  cairo_text_extents_t extents;
  cairo_text_extents(context, text.c_str(), &extents);
  return extents.x_advance;
}

TextWidths measureTexts(const TemplateDrawing& drawing,
                        const std::array<std::string, kTitleLineCount>& title) {
  TextWidths widths;
  const Surface surface(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr));
  const Context context(cairo_create(surface.get()));
  cairo_t* c = context.get();
  setUnhinted(c);
  setFont(c, true, 1.0);
  widths.title[0] = advance(c, title[0]);
  setFont(c, false, 1.0);
  for (int line = 1; line < kTitleLineCount; ++line) widths.title[line] = advance(c, title[line]);
  widths.scaleText = advance(c, scaleBarText(drawing.unit));
  for (int tenth = 0; tenth <= 10; ++tenth) widths.station[tenth] = advance(c, stationLabel(tenth));
  return widths;
}

void strokeLine(cairo_t* c, double x1, double y1, double x2, double y2) {
  cairo_move_to(c, x1, y1);
  cairo_line_to(c, x2, y2);
  cairo_stroke(c);
}

void tracePolyline(cairo_t* c, const TemplateLayout& layout,
                   const std::vector<DrawingPoint>& points) {
  bool first = true;
  for (const DrawingPoint& point : points) {
    const DrawingPoint at = onSheet(layout, point);
    if (first) {
      cairo_move_to(c, at.x, at.y);
      first = false;
    } else {
      cairo_line_to(c, at.x, at.y);
    }
  }
}

void showText(cairo_t* c, double x, double baseline, const std::string& text) {
  cairo_move_to(c, x, baseline);
  cairo_show_text(c, text.c_str());
}

void showCentred(cairo_t* c, double x, double baseline, const std::string& text) {
  showText(c, x - advance(c, text) / 2.0, baseline, text);
}

void drawSection(cairo_t* c, const TemplateDrawing& drawing, const TemplateLayout& layout) {
  cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);

  const DrawingPoint leadingEdge = onSheet(layout, {0.0, 0.0});
  const DrawingPoint trailingEdge = onSheet(layout, {drawing.chord, 0.0});
  cairo_set_line_width(c, kThinStroke);
  strokeLine(c, leadingEdge.x, leadingEdge.y, trailingEdge.x, trailingEdge.y);
  for (int tenth = 0; tenth <= 10; ++tenth) {
    const double x = leadingEdge.x + (trailingEdge.x - leadingEdge.x) * tenth / 10.0;
    strokeLine(c, x, leadingEdge.y - kTickReach, x, leadingEdge.y + kTickReach);
  }

  const DrawingPoint centre = onSheet(layout, drawing.circleCentre);
  cairo_new_sub_path(c);
  cairo_arc(c, centre.x, centre.y, drawing.circleRadius * layout.scale, 0.0, 2.0 * M_PI);
  cairo_stroke(c);

  cairo_set_line_width(c, kMeanLineStroke);
  cairo_set_dash(c, kMeanLineDashes.data(), kMeanLineDashes.size(), 0.0);
  tracePolyline(c, layout, drawing.meanLine);
  cairo_stroke(c);
  cairo_set_dash(c, nullptr, 0, 0.0);

  cairo_set_line_width(c, kOutlineStroke);
  tracePolyline(c, layout, drawing.outline);
  cairo_close_path(c);
  cairo_stroke(c);

  setFont(c, false, layout.stationSize);
  for (int tenth = 0; tenth <= 10; ++tenth) {
    const double x = leadingEdge.x + (trailingEdge.x - leadingEdge.x) * tenth / 10.0;
    showCentred(c, x, layout.stationBaseline, stationLabel(tenth));
  }
}

void drawScaleBar(cairo_t* c, const TemplateDrawing& drawing, const TemplateLayout& layout) {
  const double segment = layout.barLength / layout.barSegments;
  for (int i = 0; i < layout.barSegments; i += 2) {
    cairo_rectangle(c, layout.barLeft + i * segment, layout.barTop, segment, layout.barHeight);
  }
  cairo_fill(c);
  cairo_set_line_width(c, kThinStroke);
  cairo_rectangle(c, layout.barLeft, layout.barTop, layout.barLength, layout.barHeight);
  cairo_stroke(c);
  setFont(c, false, kTextSize);
  showText(c, layout.barLeft, layout.barTextBaseline, scaleBarText(drawing.unit));
}

void drawTitleBlock(cairo_t* c, const std::array<std::string, kTitleLineCount>& lines,
                    const TemplateLayout& layout) {
  cairo_set_line_width(c, kOutlineStroke);
  cairo_rectangle(c, layout.titleLeft, layout.titleTop, layout.titleWidth, layout.titleHeight);
  cairo_stroke(c);
  for (int line = 0; line < kTitleLineCount; ++line) {
    setFont(c, line == 0, line == 0 ? kNameSize : kTextSize);
    showText(c, layout.titleTextLeft, layout.titleBaselines[line], lines[line]);
  }
}

// The whole template on its own sheet, millimetres from the sheet's top left corner.
void drawTemplate(cairo_t* c, const TemplateDrawing& drawing, const TemplateLayout& layout,
                  const std::array<std::string, kTitleLineCount>& lines) {
  cairo_set_source_rgb(c, 0.0, 0.0, 0.0);
  drawSection(c, drawing, layout);
  drawScaleBar(c, drawing, layout);
  drawTitleBlock(c, lines, layout);
}

void drawMark(cairo_t* c, double x, double y) {
  cairo_new_sub_path(c);
  cairo_arc(c, x, y, kMarkRadius, 0.0, 2.0 * M_PI);
  cairo_move_to(c, x - kMarkArm, y);
  cairo_line_to(c, x + kMarkArm, y);
  cairo_move_to(c, x, y - kMarkArm);
  cairo_line_to(c, x, y + kMarkArm);
  cairo_stroke(c);
}

// The marks of one overlap, in the bands on both sides of the window: a tick across each band
// where the overlap starts and ends, and a mark halfway. vertical: the overlap is a column at
// x from start; else a row at y from start.
void markOverlap(cairo_t* c, const PagePlan& plan, bool vertical, double start) {
  const double inner = kMarginMillimetres + kBandMillimetres;
  const double across = vertical ? plan.pageHeight : plan.pageWidth;
  const std::array<double, 2> bands{kMarginMillimetres, across - inner};
  for (const double band : bands) {
    for (const double at : {start, start + kOverlapMillimetres}) {
      if (vertical) {
        strokeLine(c, at, band, at, band + kBandMillimetres);
      } else {
        strokeLine(c, band, at, band + kBandMillimetres, at);
      }
    }
    const double middle = start + kOverlapMillimetres / 2.0;
    const double centre = band + kBandMillimetres / 2.0;
    if (vertical) {
      drawMark(c, middle, centre);
    } else {
      drawMark(c, centre, middle);
    }
  }
}

void drawPageFrame(cairo_t* c, const PagePlan& plan, const std::string& label, int row,
                   int column) {
  const double left = kMarginMillimetres + kBandMillimetres;
  const double top = left;
  const double right = left + plan.windowWidth;
  const double bottom = top + plan.windowHeight;
  // Centred, clear of the marks at both ends of the band.
  setFont(c, false, kTextSize);
  showCentred(c, plan.pageWidth / 2.0, kMarginMillimetres + kBandMillimetres / 2.0 + 1.0, label);
  cairo_set_line_width(c, kThinStroke);
  if (column > 0) markOverlap(c, plan, true, left);
  if (column + 1 < plan.columns) markOverlap(c, plan, true, right - kOverlapMillimetres);
  if (row > 0) markOverlap(c, plan, false, top);
  if (row + 1 < plan.rows) markOverlap(c, plan, false, bottom - kOverlapMillimetres);
}

bool finish(cairo_surface_t* surface, std::string& reason) {
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  reason = cairo_status_to_string(status);
  return false;
}

}  // namespace

long countPdfPages(const TemplateDrawing& drawing) {
  const TemplateLayout layout =
      layOutTemplate(drawing, measureTexts(drawing, titleLines(drawing.title)));
  const PagePlan plan = planPages(layout.width, layout.height, drawing.paper);
  return static_cast<long>(plan.rows) * plan.columns;
}

bool renderPdf(const TemplateDrawing& drawing, std::string& bytes, std::string& reason) {
  const std::array<std::string, kTitleLineCount> lines = titleLines(drawing.title);
  const TemplateLayout layout = layOutTemplate(drawing, measureTexts(drawing, lines));
  const PagePlan plan = planPages(layout.width, layout.height, drawing.paper);
  const long pages = static_cast<long>(plan.rows) * plan.columns;
  if (pages > kMaxPages) {
    reason = "the template would need " + std::to_string(pages) + " pages, more than " +
             std::to_string(kMaxPages);
    return false;
  }
  bytes.clear();
  const Surface surface(cairo_pdf_surface_create_for_stream(
      appendBytes, &bytes, plan.pageWidth * kPointsPerMillimetre,
      plan.pageHeight * kPointsPerMillimetre));
  const std::string creator = "ZEPHRA " + std::string(version::kVersion);
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 (drawing.title.name + " template").c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, creator.c_str());
  const Context context(cairo_create(surface.get()));
  cairo_t* c = context.get();
  setUnhinted(c);
  cairo_scale(c, kPointsPerMillimetre, kPointsPerMillimetre);
  const double inset = kMarginMillimetres + kBandMillimetres;
  int page = 0;
  for (int row = 0; row < plan.rows; ++row) {
    for (int column = 0; column < plan.columns; ++column) {
      ++page;
      cairo_set_source_rgb(c, 0.0, 0.0, 0.0);
      drawPageFrame(
          c, plan,
          pageLabel(drawing.title.name, page, static_cast<int>(pages), row + 1, column + 1), row,
          column);
      cairo_save(c);
      cairo_rectangle(c, inset, inset, plan.windowWidth, plan.windowHeight);
      cairo_clip(c);
      cairo_translate(c, inset - windowLeft(plan, column), inset - windowTop(plan, row));
      drawTemplate(c, drawing, layout, lines);
      cairo_restore(c);
      cairo_show_page(c);
    }
  }
  return finish(surface.get(), reason);
}

bool renderSvg(const TemplateDrawing& drawing, std::string& bytes, std::string& reason) {
  const std::array<std::string, kTitleLineCount> lines = titleLines(drawing.title);
  const TemplateLayout layout = layOutTemplate(drawing, measureTexts(drawing, lines));
  bytes.clear();
  // With millimetre document units the width and height attributes read "NNNmm" and one user
  // unit of the drawing is one millimetre.
  const Surface surface(cairo_svg_surface_create_for_stream(
      appendBytes, &bytes, layout.width + 2.0 * kMarginMillimetres,
      layout.height + 2.0 * kMarginMillimetres));
  cairo_svg_surface_set_document_unit(surface.get(), CAIRO_SVG_UNIT_MM);
  const Context context(cairo_create(surface.get()));
  cairo_t* c = context.get();
  setUnhinted(c);
  cairo_translate(c, kMarginMillimetres, kMarginMillimetres);
  drawTemplate(c, drawing, layout, lines);
  return finish(surface.get(), reason);
}

}  // namespace templates
