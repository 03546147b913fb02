#include "driver/export_writers.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "coordinates/coordinate_text.h"
#include "geometry/section_designation.h"
#include "templates/paper.h"
#include "templates/section_template.h"

namespace driver {
namespace {

Written prepareCoordinates(const ExportRequest& request, ExportJob& job, std::string& /*message*/) {
  job.chord = request.chord ? request.chord->value : 1.0;  // the file is in the chord's unit
  job.decimals = request.decimals;
  return Written::kDone;
}

// Coordinates in a layout, with the decimals given or as many as the points need; points that
// would print alike are refused rather than written.
template <coordinates::Layout kLayout>
Written writeCoordinates(const ExportSection& section, ExportJob& job, std::string& bytes,
                         std::string& message) {
  geometry::computeExactSection(section.shape, job.stations, job.chord, job.points);
  const std::string most = std::to_string(coordinates::kMostDecimals);
  if (!job.decimals) {
    if (coordinates::buildDistinctCoordinateText(job.points, section.name, kLayout,
                                                 coordinates::chordDecimals(job.points),
                                                 bytes) != 0) {
      return Written::kDone;
    }
    message = section.name + ": no number of decimals up to " + most +
              " tells its neighbouring points apart (a longer --chord or fewer --points)";
    return Written::kRefused;
  }
  if (coordinates::buildCoordinateText(job.points, section.name, kLayout, bytes, *job.decimals)) {
    return Written::kDone;
  }
  const int enough = coordinates::buildDistinctCoordinateText(job.points, section.name, kLayout,
                                                              *job.decimals + 1, bytes);
  message = section.name + " with --decimals " + std::to_string(*job.decimals) +
            " would print neighbouring points alike: " +
            (enough != 0 ? "--decimals " + std::to_string(enough) + " tells them apart"
                         : "no number of decimals up to " + most +
                               " tells them apart (a longer --chord or fewer --points)");
  return Written::kRefused;
}

// A length as a message shows it: the shortest decimal form and the unit's suffix ("20000mm").
std::string shownLength(const units::Length& length, units::Unit bare) {
  char digits[32];
  char* const end = std::to_chars(digits, digits + sizeof digits, length.value).ptr;
  return std::string(digits, end).append(units::suffixOf(units::withUnit(length, bare).unit));
}

template <templates::TemplateFormat kFormat>
Written prepareTemplates(const ExportRequest& request, ExportJob& job, std::string& message) {
  job.drawing.stations = job.stations;
  job.drawing.chord = request.chord;
  job.drawing.paper = request.paper ? *request.paper : templates::localePaper();
  job.drawing.format = kFormat;
  if (!templates::templateChordFits(templateChord(job.drawing))) {
    message = "--chord " + shownLength(*request.chord, units::Unit::kMillimetre) +
              ": a template's chord is at most 10 m";
    return Written::kRefused;
  }
  // The template renderers are loaded only when a template is asked for.
  std::string reason;
  if (!templates::loadRenderer(job.renderer, templates::rendererLocations(), reason)) {
    message = "cannot draw templates: " + reason;
    return Written::kFailed;
  }
  return Written::kDone;
}

Written writeTemplate(const ExportSection& section, ExportJob& job, std::string& bytes,
                      std::string& message) {
  switch (drawTemplate(job.renderer, section.shape, job.drawing, bytes, message)) {
    case TemplateDrawn::kDrawn:
      return Written::kDone;
    case TemplateDrawn::kTooLarge:  // too many pages is the argument's fault
      return Written::kRefused;
    case TemplateDrawn::kFailed:
      break;
  }
  return Written::kFailed;
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

constexpr std::array<ExportWriter, 6> kExportWriters{{
    {"selig", ExportFormat::kSelig, ".dat", prepareCoordinates,
     writeCoordinates<coordinates::Layout::kSelig>},
    {"lednicer", ExportFormat::kLednicer, ".dat", prepareCoordinates,
     writeCoordinates<coordinates::Layout::kLednicer>},
    {"csv", ExportFormat::kCsv, ".csv", prepareCoordinates,
     writeCoordinates<coordinates::Layout::kCsv>},
    {"pdf", ExportFormat::kPdf, ".pdf", prepareTemplates<templates::TemplateFormat::kPdf>,
     writeTemplate},
    {"svg", ExportFormat::kSvg, ".svg", prepareTemplates<templates::TemplateFormat::kSvg>,
     writeTemplate},
    {"dxf", ExportFormat::kDxf, ".dxf", prepareTemplates<templates::TemplateFormat::kDxf>,
     writeTemplate},
}};

bool sectionOf(std::string_view designation, geometry::TrailingEdge trailingEdge,
               ExportSection& section, std::string& why) {
  if (!geometry::parseSection(designation, trailingEdge, section.shape, why)) return false;
  section.name = geometry::sectionName(section.shape);
  section.stem = geometry::sectionFileStem(section.shape);
  return true;
}

const ExportWriter& writerFor(const ExportRequest& request) {
  if (request.format) {
    return *std::find_if(kExportWriters.begin(), kExportWriters.end(),
                         [&](const ExportWriter& row) { return row.format == *request.format; });
  }
  if (request.outputFile) {
    for (const ExportWriter& row : kExportWriters) {
      if (endsWithIgnoringCase(*request.outputFile, row.extension)) return row;
    }
  }
  return kExportWriters.front();
}

}  // namespace driver
