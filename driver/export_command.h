// The export verb, zephra export DESIGNATION... [options]: each section's exact coordinates
// as a file for other tools (Selig, Lednicer or CSV), into one file, a folder or standard
// output, without the dialogue. The format table is the verb's: drawings in other formats join
// it as further rows beside the coordinate layouts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "geometry/chord_length.h"
#include "geometry/exact_section.h"
#include "templates/paper.h"

namespace driver {

// Coordinate layouts, and full-size templates (drawings at the chord's true length).
enum class ExportFormat { kSelig, kLednicer, kCsv, kPdf, kSvg, kDxf };

struct ExportRequest {
  std::vector<std::string_view> designations;  // as typed, in order
  std::string_view outputFile;                 // -o; empty: standard output, or -d
  std::string_view directory;                  // -d; empty: none
  ExportFormat format = ExportFormat::kSelig;
  bool formatGiven = false;  // --format was given: the output file's extension does not decide
  int pointsPerSurface = 81;
  geometry::PointSpacing spacing = geometry::PointSpacing::kCosine;
  geometry::TrailingEdge trailingEdge = geometry::TrailingEdge::kOpen;
  geometry::ChordLength chord;
  bool chordGiven = false;  // a template without --chord is drawn at 100 mm
  templates::Paper paper = templates::Paper::kA4;
  bool paperGiven = false;  // else the locale's paper
  bool help = false;
};

// Reads the command line from "export" on (arguments[0] is "export") with getopt_long, which
// keeps its place in the C library's optind: each call starts it afresh. Designations and
// options may come in any order; "--" ends the options. Checks the options' values and how
// many designations go where, not the designations themselves. Returns false with message
// ("zephra: export: ..." naming the argument, and a usage line) for a wrong command line.
bool parseExportArguments(std::span<const char* const> arguments, ExportRequest& request,
                          std::string& message);

// Runs the verb: parses, then writes each designation's file in order, through the display's
// standard output (without -o and -d) and its standard error for every message. A refused
// designation is named ("zephra: export: 2400 has zero thickness") and nothing is written
// for it; the others are still written. A file that cannot be written is named with the
// system's reason and counted in the display's unsavedFiles. Returns console::kStatusUsage
// for a wrong command line or a refused designation, else console::kStatusNormal; the
// program's end makes of it the run's status (lost output, unsaved files).
int runExport(std::span<const char* const> arguments, display::Display& display);

// What zephra export --help prints.
extern const std::string_view kExportHelpText;

}  // namespace driver
