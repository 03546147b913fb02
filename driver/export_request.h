// What zephra export is asked for: the designations, where their files go and how each is
// made, as the command line gave it. An option not given is an empty std::optional, and the
// verb's rules decide for it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "geometry/exact_section.h"
#include "templates/paper.h"
#include "units/length.h"

namespace driver {

// Coordinate layouts, and full-size templates (drawings at the chord's true length).
enum class ExportFormat { kSelig, kLednicer, kCsv, kPdf, kSvg, kDxf };

struct ExportRequest {
  std::vector<std::string_view> designations;  // as typed, in order
  std::optional<std::string_view> outputFile;  // -o; "-" is standard output
  std::optional<std::string_view> directory;   // -d
  // --format; else the -o file's extension decides, else Selig.
  std::optional<ExportFormat> format;
  int pointsPerSurface = 81;
  geometry::PointSpacing spacing = geometry::PointSpacing::kCosine;
  geometry::TrailingEdge trailingEdge = geometry::TrailingEdge::kOpen;
  // --chord; else coordinates are fractions of the chord and a template is drawn at 100 mm.
  std::optional<units::Length> chord;
  std::optional<templates::Paper> paper;  // --paper; else the locale's
  std::optional<int> decimals;            // --decimals; else as many as the points need
  bool help = false;
};

}  // namespace driver
