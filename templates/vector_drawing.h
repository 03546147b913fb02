// The drawing module's boundary: a plain vector drawing in C types, which the program builds
// and the module (zephra-templates.so) only renders, as PDF pages, one SVG sheet or one DXF
// drawing. Everything a drawing shows is decided in the program: the layout, the tiling, the
// nesting, the title block, the scale bars, the marks and the labels. Only plain types cross:
// pointers and counts into the caller's arrays, which the module reads and never keeps, and the
// bytes come back through a callback into the caller's own memory, so the two sides share no
// object of either C++ runtime.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

// Raised whenever a record below or the table changes shape; the loader refuses any other.
inline constexpr std::int32_t kZephraDrawingInterface = 2;

// The unit of every position in a drawing, and of a DXF file's coordinates. Stroke widths and
// text sizes are always millimetres: they are how the drawing looks on paper.
inline constexpr std::int32_t kZephraMillimetres = 1;
inline constexpr std::int32_t kZephraInches = 2;

// What a layer's lines are for, which decides their colour: cut lines red (DXF colour 1, SVG
// #ff0000), marks blue (DXF 5, #0000ff), the sheet's own furniture (title block, scale bars,
// page labels, alignment marks, trim lines) black (DXF 7).
inline constexpr std::int32_t kZephraCut = 1;
inline constexpr std::int32_t kZephraMark = 2;
inline constexpr std::int32_t kZephraSheet = 3;

// Polyline flags.
inline constexpr std::int32_t kZephraClosed = 1;  // the last point joins the first
inline constexpr std::int32_t kZephraDashed = 2;  // 1.5 mm on, 1 mm off (PDF and SVG)
inline constexpr std::int32_t kZephraFilled = 4;  // filled in the layer's colour, not stroked

// Where a text's position lies on its baseline.
inline constexpr std::int32_t kZephraStart = 0;
inline constexpr std::int32_t kZephraMiddle = 1;
inline constexpr std::int32_t kZephraEnd = 2;

inline constexpr std::int32_t kZephraRegular = 0;
inline constexpr std::int32_t kZephraBold = 1;

inline constexpr std::int32_t kZephraPdf = 1;
inline constexpr std::int32_t kZephraSvg = 2;
inline constexpr std::int32_t kZephraDxf = 3;

// The characters whose advances the module reports: code points 32 to 255.
inline constexpr std::int32_t kZephraFirstCharacter = 32;
inline constexpr std::int32_t kZephraCharacterCount = 224;

// Positions have y up, in the drawing's unit.
struct ZephraPoint {
  double x;
  double y;
};

struct ZephraBox {
  double left;
  double bottom;
  double right;
  double top;
};

struct ZephraPolyline {
  const ZephraPoint* points;
  std::size_t count;
  double width;  // millimetres
  std::int32_t flags;
  std::int32_t reserved;
};

struct ZephraCircle {
  ZephraPoint centre;
  double radius;  // in the drawing's unit
  double width;   // millimetres
};

struct ZephraText {
  ZephraPoint at;    // on the baseline, placed by anchor
  const char* text;  // UTF-8, NUL-terminated
  double size;       // the em, millimetres
  std::int32_t anchor;
  std::int32_t weight;
};

struct ZephraLayer {
  const char* name;  // the DXF layer's name, the SVG group's id
  std::int32_t role;
  std::int32_t clipped;  // non-zero: drawn only inside the page's window (a tile of a PDF)
  const ZephraPolyline* polylines;
  std::size_t polylineCount;
  const ZephraCircle* circles;
  std::size_t circleCount;
  const ZephraText* texts;
  std::size_t textCount;
};

// A PDF page, the SVG sheet or the DXF drawing's extents ($EXTMIN, $EXTMAX): box, from which a
// PDF or SVG page takes its size, the box's top left corner at the page's.
struct ZephraPage {
  ZephraBox box;
  ZephraBox window;  // where clipped layers show
  const ZephraLayer* layers;
  std::size_t layerCount;
};

struct ZephraDrawing {
  std::int32_t unit;
  std::int32_t reserved;
  const char* title;    // the PDF's and SVG's title
  const char* creator;  // the PDF's creator
  const ZephraPage* pages;
  std::size_t pageCount;  // one for SVG and DXF
};

// The module hands a file's bytes back through this, so that they grow in the caller's memory.
using ZephraAppend = void (*)(void* sink, const char* bytes, std::size_t size);

struct ZephraRenderer {
  std::int32_t interfaceVersion;  // kZephraDrawingInterface
  std::int32_t reserved;
  std::size_t drawingSize;  // sizeof(ZephraDrawing) as the module was built
  // The advances of code points kZephraFirstCharacter on, in ems, of the font every text is set
  // in (weight kZephraRegular or kZephraBold); count at most kZephraCharacterCount.
  void (*fontAdvances)(std::int32_t weight, double* advances, std::size_t count);
  // Renders drawing in format (SVG and DXF take one page), appending the file through append.
  // Returns 0, with a one-line reason (NUL-terminated, cut to reasonSize), when the file cannot
  // be made; nothing is appended then.
  std::int32_t (*render)(const ZephraDrawing* drawing, std::int32_t format, void* sink,
                         ZephraAppend append, char* reason, std::size_t reasonSize);
};

// The name of the module's one exported function, which returns its table.
inline constexpr const char* kZephraRendererEntry = "zephraDrawingRenderer";
using ZephraRendererEntry = const ZephraRenderer* (*)();

}  // extern "C"

// The layout both sides were built with: a change that moves a field fails to compile here
// before it can reach a module built from older sources.
static_assert(sizeof(ZephraPoint) == 16);
static_assert(sizeof(ZephraBox) == 32);
static_assert(sizeof(ZephraPolyline) == 32 && offsetof(ZephraPolyline, width) == 16 &&
              offsetof(ZephraPolyline, flags) == 24);
static_assert(sizeof(ZephraCircle) == 32 && offsetof(ZephraCircle, radius) == 16);
static_assert(sizeof(ZephraText) == 40 && offsetof(ZephraText, text) == 16 &&
              offsetof(ZephraText, size) == 24 && offsetof(ZephraText, anchor) == 32);
static_assert(sizeof(ZephraLayer) == 64 && offsetof(ZephraLayer, polylines) == 16 &&
              offsetof(ZephraLayer, textCount) == 56);
static_assert(sizeof(ZephraPage) == 80 && offsetof(ZephraPage, window) == 32 &&
              offsetof(ZephraPage, layers) == 64);
static_assert(sizeof(ZephraDrawing) == 40 && offsetof(ZephraDrawing, pages) == 24);
static_assert(sizeof(ZephraRenderer) == 32 && offsetof(ZephraRenderer, render) == 24);
