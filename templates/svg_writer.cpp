#include "templates/svg_writer.h"

#include <array>
#include <charconv>
#include <span>
#include <string>
#include <string_view>

#include "templates/render_style.h"

namespace templates {
namespace {

// Millimetres to 0.1 µm, trailing zeros dropped: far finer than any drawing shows.
void appendNumber(std::string& out, double value) {
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::fixed, 4);
  if (error != std::errc()) {
    out += '0';
    return;
  }
  std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
  if (text.find('.') != std::string_view::npos) {
    while (text.back() == '0') text.remove_suffix(1);
    if (text.back() == '.') text.remove_suffix(1);
  }
  if (text == "-0") text = "0";
  out += text;
}

// Text and attribute values with XML's five special characters escaped.
void appendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
}

struct SheetFrame {
  double left = 0.0;
  double top = 0.0;
  double scale = 1.0;  // millimetres per unit
};

void appendX(std::string& out, const SheetFrame& frame, double x) {
  appendNumber(out, (x - frame.left) * frame.scale);
}

void appendY(std::string& out, const SheetFrame& frame, double y) {
  appendNumber(out, (frame.top - y) * frame.scale);
}

void writePolyline(std::string& out, const SheetFrame& frame, const ZephraPolyline& polyline,
                   const RoleStyle& style) {
  if (polyline.count == 0) return;
  out += "<path d=\"";
  char command = 'M';
  // A point that prints as the one before it (points closer than the numbers' 0.1 µm, as a
  // section's many points crowd at its trailing edge) is left out: no zero-length piece.
  std::string previous;
  std::string printed;
  for (const ZephraPoint& point : std::span(polyline.points, polyline.count)) {
    printed.clear();
    appendX(printed, frame, point.x);
    printed += ' ';
    appendY(printed, frame, point.y);
    if (command == 'L' && printed == previous) continue;
    out += command;
    out += printed;
    previous.swap(printed);
    command = 'L';
  }
  const bool filled = (polyline.flags & kZephraFilled) != 0;
  if (filled || (polyline.flags & kZephraClosed) != 0) out += 'Z';
  out += '"';
  if (filled) {
    out.append(" fill=\"").append(style.hex).append("\" stroke=\"none\"/>\n");
    return;
  }
  out += " stroke-width=\"";
  appendNumber(out, polyline.width);
  out += '"';
  if ((polyline.flags & kZephraDashed) != 0) {
    out += " stroke-dasharray=\"";
    appendNumber(out, kDashes[0]);
    out += ' ';
    appendNumber(out, kDashes[1]);
    out += '"';
  }
  out += "/>\n";
}

void writeCircle(std::string& out, const SheetFrame& frame, const ZephraCircle& circle) {
  out += "<circle cx=\"";
  appendX(out, frame, circle.centre.x);
  out += "\" cy=\"";
  appendY(out, frame, circle.centre.y);
  out += "\" r=\"";
  appendNumber(out, circle.radius * frame.scale);
  out += "\" stroke-width=\"";
  appendNumber(out, circle.width);
  out += "\"/>\n";
}

void writeText(std::string& out, const SheetFrame& frame, const ZephraText& text,
               const RoleStyle& style) {
  out += "<text x=\"";
  appendX(out, frame, text.at.x);
  out += "\" y=\"";
  appendY(out, frame, text.at.y);
  out += "\" font-size=\"";
  appendNumber(out, text.size);
  out += '"';
  if (text.anchor == kZephraMiddle) out += " text-anchor=\"middle\"";
  if (text.anchor == kZephraEnd) out += " text-anchor=\"end\"";
  if (text.weight == kZephraBold) out += " font-weight=\"bold\"";
  out.append(" fill=\"").append(style.hex).append("\" stroke=\"none\">");
  appendEscaped(out, text.text);
  out += "</text>\n";
}

}  // namespace

bool writeSvg(const ZephraDrawing& drawing, std::string& bytes, std::string& reason) {
  if (drawing.pageCount != 1) {
    reason = "an SVG drawing is one sheet";
    return false;
  }
  const ZephraPage& page = drawing.pages[0];
  const SheetFrame frame{page.box.left, page.box.top, millimetresPerUnit(drawing)};
  const double width = (page.box.right - page.box.left) * frame.scale;
  const double height = (page.box.top - page.box.bottom) * frame.scale;
  std::string& out = bytes;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"";
  appendNumber(out, width);
  out += "mm\" height=\"";
  appendNumber(out, height);
  out += "mm\" viewBox=\"0 0 ";
  appendNumber(out, width);
  out += ' ';
  appendNumber(out, height);
  out += "\">\n<title>";
  appendEscaped(out, drawing.title);
  out += "</title>\n";
  bool windowDefined = false;
  for (const ZephraLayer& layer : std::span(page.layers, page.layerCount)) {
    if (layer.clipped != 0 && !windowDefined) {
      out += "<clipPath id=\"window\"><rect x=\"";
      appendX(out, frame, page.window.left);
      out += "\" y=\"";
      appendY(out, frame, page.window.top);
      out += "\" width=\"";
      appendNumber(out, (page.window.right - page.window.left) * frame.scale);
      out += "\" height=\"";
      appendNumber(out, (page.window.top - page.window.bottom) * frame.scale);
      out += "\"/></clipPath>\n";
      windowDefined = true;
    }
    const RoleStyle& style = styleOf(layer.role);
    out += "<g id=\"";
    appendEscaped(out, layer.name);
    out.append("\" fill=\"none\" stroke=\"").append(style.hex);
    out += "\" stroke-linecap=\"butt\" stroke-linejoin=\"round\" font-family=\"";
    out.append(kFontFamily).append("\"");
    if (layer.clipped != 0) out += " clip-path=\"url(#window)\"";
    out += ">\n";
    for (const ZephraPolyline& polyline : std::span(layer.polylines, layer.polylineCount)) {
      writePolyline(out, frame, polyline, style);
    }
    for (const ZephraCircle& circle : std::span(layer.circles, layer.circleCount)) {
      writeCircle(out, frame, circle);
    }
    for (const ZephraText& text : std::span(layer.texts, layer.textCount)) {
      writeText(out, frame, text, style);
    }
    out += "</g>\n";
  }
  out += "</svg>\n";
  return true;
}

}  // namespace templates
