/*
 * Turns finished PDF and SVG templates back into numbers by running command-line tools and
 * measuring the ink in the pictures they make. The render functions leave an 8-bit grey raster,
 * row by row from the top; findSection then locates the chord line and the section around it, and
 * thicknessAt needs that result to measure a single column. Picture measurements rest on
 * Raster::inked and convert pixels with kPixelsPerMillimetre, so the resolution passed to the
 * renderers has to agree with it. Failures come back as return values or an unfound section.
 */
#include "templates/template_readers.h"

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace templates {
namespace {

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Accepts only binary PGM with one byte per pixel. On failure the raster may already hold a size
// or part of the pixels, so use it only after true.
bool readPgm(const std::string& path, Raster& raster) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  file >> magic >> raster.width >> raster.height >> maximum;
  // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
  // pixels whose values look like whitespace.
  file.get();
  if (!file || magic != "P5" || maximum != 255 || raster.width <= 0 || raster.height <= 0) {
    return false;
  }
  // The cast comes before the product, so a large picture is not multiplied in int.
  raster.grey.resize(static_cast<std::size_t>(raster.width) * raster.height);
  file.read(reinterpret_cast<char*>(raster.grey.data()),
            static_cast<std::streamsize>(raster.grey.size()));
  return static_cast<std::size_t>(file.gcount()) == raster.grey.size();
}

bool readPngGrey(const std::string& path, Raster& raster) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return false;
  // Asking for plain grey makes libpng convert whatever the file holds. It must be set before
  // PNG_IMAGE_SIZE, which works from the format.
  png.format = PNG_FORMAT_GRAY;
  raster.width = static_cast<int>(png.width);
  raster.height = static_cast<int>(png.height);
  raster.grey.resize(PNG_IMAGE_SIZE(png));
  // Grey output has no alpha channel, so transparent pixels are blended onto white and don't read
  // as ink.
  png_color white{255, 255, 255};
  return png_image_finish_read(&png, &white, raster.grey.data(), 0, nullptr) != 0;
}

// The length in pixels of the longest dark run of row y.
int longestRun(const Raster& raster, int y) {
  int best = 0;
  int start = -1;
  // Runs one step past the last column: inked is false there, which closes a run that touches the
  // right edge.
  for (int x = 0; x <= raster.width; ++x) {
    if (raster.inked(x, y)) {
      if (start < 0) start = x;
    } else if (start >= 0) {
      best = std::max(best, x - start);
      start = -1;
    }
  }
  return best;
}

// The rows from reachAbove millimetres above the chord row to reachBelow below it, kept on the
// picture.
struct Rows {
  int top = 0;
  int bottom = -1;
};

// The default Rows, like any result with top below bottom, is an empty range that the callers'
// loops simply skip.
Rows rowsAround(const Raster& raster, double chordRow, double reachAbove, double reachBelow) {
  return {
      std::max(static_cast<int>(chordRow - reachAbove * kPixelsPerMillimetre), 0),
      std::min(static_cast<int>(chordRow + reachBelow * kPixelsPerMillimetre), raster.height - 1)};
}

// The topmost and bottommost inked rows of column x among rows; false when it has no ink there.
bool inkInColumn(const Raster& raster, int x, Rows rows, int& highest, int& lowest) {
  // Without ink highest stays -1 and lowest is left as the caller set it. Gaps between the two
  // rows are ignored, so an outline's two strokes count as one span.
  highest = -1;
  for (int y = rows.top; y <= rows.bottom; ++y) {
    if (!raster.inked(x, y)) continue;
    if (highest < 0) highest = y;
    lowest = y;
  }
  return highest >= 0;
}

}  // namespace

// Returns the command's exit status, or -1 when it could not be started or did not exit normally.
// Only standard output is collected; reading it to the end before pclose keeps the command from
// blocking on a full pipe.
int runCommand(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  std::array<char, 4096> buffer{};
  std::size_t got = 0;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    output.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shell's own lookup decides, through the exit status of command -v; the first name not found
// ends the search.
bool haveCommands(const std::vector<std::string>& names) {
  std::string output;
  for (const std::string& name : names) {
    if (runCommand("command -v " + quoted(name) + " >/dev/null 2>&1", output) != 0) return false;
  }
  return true;
}

// Tries the system interpreter before the one on the PATH and returns the first that can import
// ezdxf, or an empty string if neither can.
std::string ezdxfPython() {
  std::string output;
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    if (runCommand(std::string(python) + " -c 'import ezdxf' >/dev/null 2>&1", output) == 0) {
      return python;
    }
  }
  return "";
}

// Points off the picture count as blank, which lets callers step over the edges. Grey 127 is ink,
// 128 is not.
bool Raster::inked(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  return grey[static_cast<std::size_t>(y) * width + x] < 128;
}

bool renderPdfPage(const std::string& pdf, int page, Raster& raster) {
  const std::string prefix = pdf + "-page" + std::to_string(page);
  std::string output;
  const std::string number = std::to_string(page);
  // With -singlefile the output is named prefix.pgm, without a page number added, so the name read
  // below is known. 254 dots per inch is 254 / 25.4 = 10 pixels per millimetre.
  if (runCommand("pdftoppm -gray -r 254 -singlefile -f " + number + " -l " + number + " " +
                     quoted(pdf) + " " + quoted(prefix),
                 output) != 0) {
    return false;
  }
  const bool read = readPgm(prefix + ".pgm", raster);
  // Removed whether or not it could be read, so no picture stays beside the PDF.
  std::remove((prefix + ".pgm").c_str());
  return read;
}

bool renderSvgFile(const std::string& svg, Raster& raster) {
  const std::string png = svg + ".png";
  std::string output;
  if (runCommand("rsvg-convert -b white -d 254 -p 254 -o " + quoted(png) + " " + quoted(svg),
                 output) != 0) {
    return false;
  }
  const bool read = readPngGrey(png, raster);
  std::remove(png.c_str());
  return read;
}

// Asks pdfinfo twice: first for the page count, then for the size of each page up to that count.
// Sizes are in points and are appended, so pages must arrive with empty lists for the final count
// check to hold.
bool readPdfPages(const std::string& pdf, PdfPages& pages) {
  std::string output;
  if (runCommand("pdfinfo " + quoted(pdf), output) != 0) return false;
  std::istringstream info(output);
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("Pages:", 0) == 0) pages.count = std::atoi(line.c_str() + 6);
  }
  if (runCommand("pdfinfo -f 1 -l " + std::to_string(pages.count) + " " + quoted(pdf), output) !=
      0) {
    return false;
  }
  // "Page    2 size: 841.89 x 595.276 pts (A4)"
  std::istringstream sizes(output);
  while (std::getline(sizes, line)) {
    const std::size_t at = line.find(" size: ");
    // The space after "Page" keeps the "Pages:" line out.
    if (line.rfind("Page ", 0) != 0 || at == std::string::npos) continue;
    std::istringstream numbers(line.substr(at + 7));
    double width = 0.0;
    double height = 0.0;
    std::string by;
    numbers >> width >> by >> height;
    pages.widths.push_back(width);
    pages.heights.push_back(height);
  }
  return pages.count > 0 && static_cast<int>(pages.widths.size()) == pages.count;
}

SectionOnPicture findSection(const Raster& raster, double reachAbove, double reachBelow,
                             double strokeWidth) {
  SectionOnPicture section;
  int bestRow = -1;
  int bestLength = 0;
  for (int y = 0; y < raster.height; ++y) {
    const int length = longestRun(raster, y);
    // Strictly longer, so among equal rows the topmost wins and the search below only has to look
    // downwards.
    if (length > bestLength) {
      bestLength = length;
      bestRow = y;
    }
  }
  if (bestRow < 0) return section;
  // A thin chord line may ink two neighbouring rows as long: take their middle.
  int lastRow = bestRow;
  // A row up to two pixels shorter still belongs to the line. If rows 120 and 121 both qualify,
  // the chord row becomes 120.5.
  while (lastRow + 1 < raster.height && longestRun(raster, lastRow + 1) >= bestLength - 2) {
    ++lastRow;
  }
  section.chordRow = (bestRow + lastRow) / 2.0;
  // Only this band is searched, so ink farther above or below cannot widen the section.
  const Rows rows = rowsAround(raster, section.chordRow, reachAbove, reachBelow);
  int left = raster.width;
  int right = -1;
  for (int y = rows.top; y <= rows.bottom; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if (!raster.inked(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (right < left) return section;
  // The ink reaches half a stroke beyond the drawn curve at either end. At 10 pixels per
  // millimetre and a 0.2 mm stroke, ink in columns 100 to 1099 puts the leading edge at 101 and
  // gives an extent of 1000 / 10 - 0.2 = 99.8 mm.
  const double halfStroke = strokeWidth / 2.0 * kPixelsPerMillimetre;
  // Pixel edges: the ink spans from left's left edge to right's right edge.
  section.leadingEdgeColumn = left + halfStroke;
  section.extent = (right + 1 - left) / static_cast<double>(kPixelsPerMillimetre) - strokeWidth;
  section.found = true;
  // Samples one column per millimetre, starting and stopping a millimetre inside the ink. A very
  // short section can therefore be found and still have no samples.
  for (int x = left + kPixelsPerMillimetre; x <= right - kPixelsPerMillimetre;
       x += kPixelsPerMillimetre) {
    int highest = -1;
    int lowest = -1;
    if (!inkInColumn(raster, x, rows, highest, lowest)) continue;
    const double across = (x + 0.5 - section.leadingEdgeColumn) / kPixelsPerMillimetre;
    // Rows count downwards, so subtracting from the chord row makes heights above the chord
    // positive.
    section.upper.push_back({across, (section.chordRow - (highest + 0.5)) / kPixelsPerMillimetre});
    section.lower.push_back({across, (section.chordRow - (lowest + 0.5)) / kPixelsPerMillimetre});
  }
  return section;
}

double thicknessAt(const Raster& raster, const SectionOnPicture& section, double x,
                   double reachAbove, double reachBelow, double strokeWidth) {
  // Reverses the column-to-millimetre step in findSection: the half pixel leads from a position to
  // the column whose centre is nearest. With the leading edge at 101 and 10 pixels per millimetre,
  // x = 20.02 gives 300.7, hence column 301.
  const int column =
      static_cast<int>(std::lround(section.leadingEdgeColumn + x * kPixelsPerMillimetre - 0.5));
  int highest = -1;
  int lowest = -1;
  if (!inkInColumn(raster, column, rowsAround(raster, section.chordRow, reachAbove, reachBelow),
                   highest, lowest)) {
    return 0.0;
  }
  // Both end rows count, and half a stroke comes off each side: rows 300 to 419 at 10 pixels per
  // millimetre are 12 mm of ink, or 11.8 mm with a 0.2 mm stroke.
  return (lowest + 1 - highest) / static_cast<double>(kPixelsPerMillimetre) - strokeWidth;
}

}  // namespace templates
