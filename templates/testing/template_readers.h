// For the templates' tests: the independent readers a drawing is checked with (poppler's
// pdfinfo, pdftotext, pdffonts and pdftoppm, librsvg's rsvg-convert, ezdxf), pictures they
// render read back in colour, and the section measured on such a picture at true size, with no
// knowledge of where the template put it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/testing/scratch_folder.h"
namespace templates {

// Renderings are made at 254 dots an inch: 10 pixels a millimetre.
constexpr int kPixelsPerMillimetre = 10;

using files::ScratchFolder;

// Runs command with /bin/sh; its standard output in output. Returns the exit status (-1 when
// it could not be run).
int runCommand(const std::string& command, std::string& output);

// Whether every one of the programs is on the path.
bool haveCommands(const std::vector<std::string>& names);

// A Python interpreter that can import ezdxf ("" when there is none): Debian's own first, as
// the package installs the module for it.
std::string ezdxfPython();

// A picture in colour, three bytes a pixel (red, green, blue), top row first.
struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // Ink of any colour: some channel well below white (a thin line's edge pixels included
  // once it covers more than about a third of them); false outside the picture.
  bool inked(int x, int y) const;
  bool red(int x, int y) const;   // a cut line's colour, #ff0000
  bool blue(int x, int y) const;  // a mark's, #0000ff
  bool black(int x, int y) const;
};

// The boxes of the connected pieces (eight neighbours) of the picture's pixels of one kind, in
// pixels, inclusive.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
std::vector<PixelBox> redPieces(const Raster& raster);

// No ink at all within margin millimetres of the picture's edges.
bool clearOfEdges(const Raster& raster, double margin);

// Page (from 1) of a PDF rendered by pdftoppm at 10 pixels a millimetre.
bool renderPdfPage(const std::string& pdf, int page, Raster& raster);

// An SVG rendered by rsvg-convert at 10 pixels a millimetre, on white.
bool renderSvgFile(const std::string& svg, Raster& raster);

// The text of a PDF (pdftotext -layout), of one page (from 1) or of all (page 0).
std::string pdfText(const std::string& pdf, int page = 0);

// Every word pdftotext finds on the PDF's pages, with its box in millimetres from the page's
// top left corner.
struct PdfWord {
  int page = 0;  // from 1
  std::string text;
  double left = 0.0;
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
};
std::vector<PdfWord> readPdfWords(const std::string& pdf);

// Page count and each page's size in points, as pdfinfo reports them.
struct PdfPages {
  int count = 0;
  std::vector<double> widths;
  std::vector<double> heights;
};
bool readPdfPages(const std::string& pdf, PdfPages& pages);

// The section as it lies on a picture, found from the picture alone: the chord line is the
// longest run of the marks' blue in any row, the leading and trailing edges the outermost red
// (the cut outline's colour) of the rows the section spans (the chord row, from reachAbove
// millimetres above it to reachBelow below). Lengths in millimetres, points relative to the
// leading edge with y up.
struct SectionOnPicture {
  bool found = false;
  double chordRow = 0.0;  // pixels
  double leadingEdgeColumn = 0.0;
  double extent = 0.0;  // the outline's stroke centres from leading to trailing edge
  struct Point {
    double x = 0.0;
    double y = 0.0;
  };
  std::vector<Point> upper;  // the topmost red of columns 1 mm apart
  std::vector<Point> lower;  // the bottommost
};
SectionOnPicture findSection(const Raster& raster, double reachAbove, double reachBelow,
                             double strokeWidth);

// The distance between the outline's strokes at x millimetres behind the leading edge, less the
// stroke width: the section's thickness there. Requires: section.found.
double thicknessAt(const Raster& raster, const SectionOnPicture& section, double x,
                   double reachAbove, double reachBelow, double strokeWidth);

}  // namespace templates
