#include "templates/testing/template_readers.h"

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

bool readPpm(const std::string& path, Raster& raster) {
  std::ifstream file(path, std::ios::binary);
  std::string magic;
  int maximum = 0;
  file >> magic >> raster.width >> raster.height >> maximum;
  file.get();
  if (!file || magic != "P6" || maximum != 255 || raster.width <= 0 || raster.height <= 0) {
    return false;
  }
  raster.rgb.resize(static_cast<std::size_t>(raster.width) * raster.height * 3);
  file.read(reinterpret_cast<char*>(raster.rgb.data()),
            static_cast<std::streamsize>(raster.rgb.size()));
  return static_cast<std::size_t>(file.gcount()) == raster.rgb.size();
}

bool readPngColour(const std::string& path, Raster& raster) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return false;
  png.format = PNG_FORMAT_RGB;
  raster.width = static_cast<int>(png.width);
  raster.height = static_cast<int>(png.height);
  raster.rgb.resize(PNG_IMAGE_SIZE(png));
  png_color white{255, 255, 255};
  return png_image_finish_read(&png, &white, raster.rgb.data(), 0, nullptr) != 0;
}

// The length in pixels of the longest run of row y in the marks' blue.
int longestRun(const Raster& raster, int y) {
  int best = 0;
  int start = -1;
  for (int x = 0; x <= raster.width; ++x) {
    if (raster.blue(x, y)) {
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

Rows rowsAround(const Raster& raster, double chordRow, double reachAbove, double reachBelow) {
  return {
      std::max(static_cast<int>(chordRow - reachAbove * kPixelsPerMillimetre), 0),
      std::min(static_cast<int>(chordRow + reachBelow * kPixelsPerMillimetre), raster.height - 1)};
}

// The topmost and bottommost rows of column x among rows in the cut lines' red; false when it
// has none there.
bool inkInColumn(const Raster& raster, int x, Rows rows, int& highest, int& lowest) {
  highest = -1;
  for (int y = rows.top; y <= rows.bottom; ++y) {
    if (!raster.red(x, y)) continue;
    if (highest < 0) highest = y;
    lowest = y;
  }
  return highest >= 0;
}

}  // namespace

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

bool haveCommands(const std::vector<std::string>& names) {
  std::string output;
  for (const std::string& name : names) {
    if (runCommand("command -v " + quoted(name) + " >/dev/null 2>&1", output) != 0) return false;
  }
  return true;
}

std::string ezdxfPython() {
  std::string output;
  for (const char* python : {"/usr/bin/python3", "python3"}) {
    if (runCommand(std::string(python) + " -c 'import ezdxf' >/dev/null 2>&1", output) == 0) {
      return python;
    }
  }
  return "";
}

bool Raster::inked(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  const std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return std::min({pixel[0], pixel[1], pixel[2]}) < 160;
}

bool Raster::red(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  const std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return pixel[0] > 200 && pixel[1] < 170 && pixel[2] < 170;
}

bool Raster::blue(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  const std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return pixel[2] > 200 && pixel[0] < 170 && pixel[1] < 170;
}

bool Raster::black(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  const std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  return std::max({pixel[0], pixel[1], pixel[2]}) < 100;
}

bool clearOfEdges(const Raster& raster, double margin) {
  const int reach = static_cast<int>(margin * kPixelsPerMillimetre);
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      const bool nearEdge =
          x < reach || y < reach || x >= raster.width - reach || y >= raster.height - reach;
      if (nearEdge && raster.inked(x, y)) return false;
    }
  }
  return true;
}

std::vector<PixelBox> redPieces(const Raster& raster) {
  std::vector<PixelBox> pieces;
  std::vector<std::uint8_t> seen(static_cast<std::size_t>(raster.width) * raster.height, 0);
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if (seen[static_cast<std::size_t>(y) * raster.width + x] != 0 || !raster.red(x, y)) continue;
      PixelBox box{x, y, x, y};
      stack.assign(1, {x, y});
      seen[static_cast<std::size_t>(y) * raster.width + x] = 1;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        box.left = std::min(box.left, px);
        box.right = std::max(box.right, px);
        box.top = std::min(box.top, py);
        box.bottom = std::max(box.bottom, py);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx;
            const int ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= raster.width || ny >= raster.height) continue;
            std::uint8_t& mark = seen[static_cast<std::size_t>(ny) * raster.width + nx];
            if (mark != 0 || !raster.red(nx, ny)) continue;
            mark = 1;
            stack.emplace_back(nx, ny);
          }
        }
      }
      pieces.push_back(box);
    }
  }
  return pieces;
}

bool renderPdfPage(const std::string& pdf, int page, Raster& raster) {
  const std::string prefix = pdf + "-page" + std::to_string(page);
  std::string output;
  const std::string number = std::to_string(page);
  if (runCommand("pdftoppm -r 254 -singlefile -f " + number + " -l " + number + " " + quoted(pdf) +
                     " " + quoted(prefix),
                 output) != 0) {
    return false;
  }
  const bool read = readPpm(prefix + ".ppm", raster);
  std::remove((prefix + ".ppm").c_str());
  return read;
}

bool renderSvgFile(const std::string& svg, Raster& raster) {
  const std::string png = svg + ".png";
  std::string output;
  if (runCommand("rsvg-convert -b white -d 254 -p 254 -o " + quoted(png) + " " + quoted(svg),
                 output) != 0) {
    return false;
  }
  const bool read = readPngColour(png, raster);
  std::remove(png.c_str());
  return read;
}

std::string pdfText(const std::string& pdf, int page) {
  std::string output;
  const std::string range =
      page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
  runCommand("pdftotext -layout " + range + quoted(pdf) + " -", output);
  return output;
}

// pdftotext -bbox writes an XHTML page per page, a <word xMin=".." yMin=".." xMax=".."
// yMax="..">text</word> per word, in points.
std::vector<PdfWord> readPdfWords(const std::string& pdf) {
  std::vector<PdfWord> words;
  std::string output;
  if (runCommand("pdftotext -bbox " + quoted(pdf) + " -", output) != 0) return words;
  constexpr double kMillimetresPerPoint = 25.4 / 72.0;
  int page = 0;
  std::size_t at = 0;
  while (true) {
    const std::size_t nextPage = output.find("<page ", at);
    const std::size_t nextWord = output.find("<word ", at);
    if (nextWord == std::string::npos) break;
    if (nextPage != std::string::npos && nextPage < nextWord) {
      ++page;
      at = nextPage + 6;
      continue;
    }
    PdfWord word;
    word.page = page;
    const std::size_t close = output.find('>', nextWord);
    const std::size_t end = output.find("</word>", close);
    if (close == std::string::npos || end == std::string::npos) break;
    const std::string tag = output.substr(nextWord, close - nextWord);
    const auto value = [&](const char* name) {
      const std::size_t where = tag.find(std::string(name) + "=\"");
      return where == std::string::npos
                 ? 0.0
                 : std::atof(tag.c_str() + where + std::string(name).size() + 2) *
                       kMillimetresPerPoint;
    };
    word.left = value("xMin");
    word.top = value("yMin");
    word.right = value("xMax");
    word.bottom = value("yMax");
    word.text = output.substr(close + 1, end - close - 1);
    words.push_back(word);
    at = end;
  }
  return words;
}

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
    if (length > bestLength) {
      bestLength = length;
      bestRow = y;
    }
  }
  if (bestRow < 0) return section;
  // A thin chord line may ink two neighbouring rows as long: take their middle.
  int lastRow = bestRow;
  while (lastRow + 1 < raster.height && longestRun(raster, lastRow + 1) >= bestLength - 2) {
    ++lastRow;
  }
  section.chordRow = (bestRow + lastRow) / 2.0;
  const Rows rows = rowsAround(raster, section.chordRow, reachAbove, reachBelow);
  int left = raster.width;
  int right = -1;
  for (int y = rows.top; y <= rows.bottom; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      if (!raster.red(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  if (right < left) return section;
  const double halfStroke = strokeWidth / 2.0 * kPixelsPerMillimetre;
  // Pixel edges: the ink spans from left's left edge to right's right edge.
  section.leadingEdgeColumn = left + halfStroke;
  section.extent = (right + 1 - left) / static_cast<double>(kPixelsPerMillimetre) - strokeWidth;
  section.found = true;
  for (int x = left + kPixelsPerMillimetre; x <= right - kPixelsPerMillimetre;
       x += kPixelsPerMillimetre) {
    int highest = -1;
    int lowest = -1;
    if (!inkInColumn(raster, x, rows, highest, lowest)) continue;
    const double across = (x + 0.5 - section.leadingEdgeColumn) / kPixelsPerMillimetre;
    section.upper.push_back({across, (section.chordRow - (highest + 0.5)) / kPixelsPerMillimetre});
    section.lower.push_back({across, (section.chordRow - (lowest + 0.5)) / kPixelsPerMillimetre});
  }
  return section;
}

double thicknessAt(const Raster& raster, const SectionOnPicture& section, double x,
                   double reachAbove, double reachBelow, double strokeWidth) {
  const int column =
      static_cast<int>(std::lround(section.leadingEdgeColumn + x * kPixelsPerMillimetre - 0.5));
  int highest = -1;
  int lowest = -1;
  if (!inkInColumn(raster, column, rowsAround(raster, section.chordRow, reachAbove, reachBelow),
                   highest, lowest)) {
    return 0.0;
  }
  return (lowest + 1 - highest) / static_cast<double>(kPixelsPerMillimetre) - strokeWidth;
}

}  // namespace templates
