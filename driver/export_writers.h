// The export verb's formats as one table of writers: each row a format's name, the extension
// of its files, and the two functions that ready a run for it and make one section's file as
// bytes. Coordinate layouts and full-size templates are rows alike, so the verb's loop does not
// know which it writes; a new kind of file is a new row.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/export_request.h"
#include "driver/export_templates.h"
#include "geometry/exact_section.h"
#include "templates/template_renderer.h"

namespace driver {

// One section to write, as the designation typed names it.
struct ExportSection {
  geometry::ExactShape shape;
  std::string name;  // "NACA 23012", the file's own title
  std::string stem;  // "naca23012", the name of its file in a folder, before the extension
};

// The one step from a designation as typed (any family, geometry::parseSection) to its section.
// Returns false with why ("2400 has zero thickness", "26012: no mean line 260 ...") for one that
// names no section.
bool sectionOf(std::string_view designation, geometry::TrailingEdge trailingEdge,
               ExportSection& section, std::string& why);

// What every file of a run is made from, settled before the first one.
struct ExportJob {
  std::vector<double> stations;          // mean-line abscissae of each surface's points
  double chord = 1.0;                    // every coordinate is multiplied by it
  std::optional<int> decimals;           // as given; else as many as the points need
  TemplateExport drawing;                // a template's stations, chord, paper and format
  templates::TemplateRenderer renderer;  // loaded for templates
  // Storage reused from file to file.
  geometry::ExactSection points;
  std::string bytes;
};

// How a writer's step ended; message (without the verb's prefix) says why when not kDone.
enum class Written {
  kDone,
  kRefused,  // the command line's fault: nothing written for it, the run's status 2
  kFailed,   // a file that could not be made: counted as unsaved, the run's status 4
};

struct ExportWriter {
  std::string_view name;  // for --format
  ExportFormat format;
  std::string_view extension;  // of a folder's files; an -o file with it takes this format
  // Readies job for this format from the request, once before the first file.
  Written (*prepare)(const ExportRequest& request, ExportJob& job, std::string& message);
  // One section's file as bytes. Requires: prepare returned kDone.
  Written (*write)(const ExportSection& section, ExportJob& job, std::string& bytes,
                   std::string& message);
};

// Every format; the first row with an extension is the one an -o file's extension picks.
extern const std::array<ExportWriter, 6> kExportWriters;

// The writer of the request: --format, else the -o file's extension (in any case), else Selig.
const ExportWriter& writerFor(const ExportRequest& request);

}  // namespace driver
