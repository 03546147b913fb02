// Fuzzes the reading of a section designation with whatever a command line can carry. Every
// input is read with both trailing edges. A refusal leaves the shape alone and says why in
// printable words that begin with the designation as written (cut and marked when long). An
// accepted designation has a canonical name that reads back into the very same shape, a file
// stem of that name, a thickness of 1 to 99 % and a section whose points are finite, its half
// thickness never below zero.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/harness_check.h"
#include "geometry/exact_section.h"
#include "geometry/section_designation.h"

namespace {

using geometry::ExactShape;
using geometry::TrailingEdge;

constexpr std::size_t kLongestEcho = 40;
constexpr double kSamples[] = {0.0, 1e-9, 0.01, 0.2, 0.3, 0.5, 0.75, 0.99, 1.0 - 1e-12, 1.0};

bool printable(std::string_view text) {
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// The designation as a refusal begins: printable bytes as they are, others as '?', cut at 40.
std::string echoOf(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, kLongestEcho)) shown.push_back(c >= ' ' && c <= '~' ? c : '?');
  if (text.empty()) shown = "\"\"";
  return shown;
}

// Every member the reading fills, compared bit for bit.
bool sameShape(const ExactShape& a, const ExactShape& b) {
  const geometry::SectionDigits& x = a.digits;
  const geometry::SectionDigits& y = b.digits;
  return a.maxCamber == b.maxCamber && a.camberPosition == b.camberPosition &&
         a.thickness == b.thickness && a.trailingEdge == b.trailingEdge &&
         a.meanLineKind == b.meanLineKind && a.thicknessKind == b.thicknessKind &&
         a.designLift == b.designLift && a.junction == b.junction && a.k1 == b.k1 &&
         a.k2OverK1 == b.k2OverK1 && a.modified.position == b.modified.position &&
         a.modified.forward == b.modified.forward && a.modified.aft == b.modified.aft &&
         x.family == y.family && x.first == y.first && x.second == y.second &&
         x.reflexed == y.reflexed && x.thickness == y.thickness && x.radiusIndex == y.radiusIndex &&
         x.thicknessPosition == y.thicknessPosition;
}

void checkAccepted(const ExactShape& shape, TrailingEdge edge) {
  fuzz::require(shape.trailingEdge == edge, "the shape has the trailing edge asked for");
  fuzz::require(shape.thickness >= 0.01 && shape.thickness <= 0.99,
                "an accepted section is 1 to 99 % thick");
  const std::string name = geometry::sectionName(shape);
  fuzz::require(name.rfind("NACA ", 0) == 0 && name.size() <= 5 + 8,
                "the name is NACA and at most eight characters");
  fuzz::require(geometry::sectionFileStem(shape) == "naca" + name.substr(5),
                "the file stem is the name's designation after naca");
  ExactShape again;
  std::string why;
  fuzz::require(geometry::parseSection(name, edge, again, why), "the canonical name reads back");
  fuzz::require(sameShape(shape, again), "the canonical name reads back into the same shape");
  fuzz::require(geometry::parseSection(name.substr(5), edge, again, why) && sameShape(shape, again),
                "the designation without NACA reads back into the same shape");
  fuzz::require(!geometry::sectionParameters(shape).empty(), "every family has its parameters");
  for (const double x : kSamples) {
    const double yt = geometry::halfThickness(shape, x);
    fuzz::require(std::isfinite(yt) && yt >= 0.0, "the half thickness is finite, never negative");
    const geometry::StationPoints points = geometry::stationPoints(shape, x);
    fuzz::require(std::isfinite(points.upper.x) && std::isfinite(points.upper.y) &&
                      std::isfinite(points.lower.x) && std::isfinite(points.lower.y),
                  "every surface point is finite");
    fuzz::require(points.upper.y >= points.lower.y, "the upper surface lies above the lower");
  }
}

void checkRefused(std::string_view text, const ExactShape& shape, const std::string& why) {
  ExactShape untouched;
  untouched.thickness = 0.5;
  fuzz::require(sameShape(shape, untouched), "a refused designation leaves the shape alone");
  fuzz::require(printable(why), "a refusal is printable");
  fuzz::require(why.rfind(echoOf(text), 0) == 0, "a refusal begins with the designation");
  fuzz::require(why.size() > echoOf(text).size(), "a refusal says what is wrong");
  fuzz::require(why.size() < 300, "a refusal stays short however long the designation");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const TrailingEdge edge : {TrailingEdge::kOpen, TrailingEdge::kClosed}) {
    ExactShape shape;
    shape.thickness = 0.5;
    std::string why;
    if (geometry::parseSection(text, edge, shape, why)) {
      checkAccepted(shape, edge);
    } else {
      checkRefused(text, shape, why);
    }
  }
  return 0;
}
