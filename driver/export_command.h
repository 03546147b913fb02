// The export verb, zephra export DESIGNATION... [options]: each section's exact coordinates
// as a file for other tools (Selig, Lednicer or CSV), or a full-size template (PDF, SVG, DXF),
// into one file, a folder or standard output, without the dialogue. Its options are rows of
// the program's option reader (driver/option_reader.h), its formats rows of the writer table
// (driver/export_writers.h), and where the files go is a sink (driver/file_sink.h).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "driver/export_request.h"
#include "output/program_output.h"

namespace driver {

// Reads the command line from "export" on (arguments[0] is "export"). Designations and
// options may come in any order; "--" ends the options. Checks the options' values and how
// many designations go where, not the designations themselves. Returns false with message
// ("zephra: export: ..." naming the argument, and a usage line) for a wrong command line.
bool parseExportArguments(std::span<const char* const> arguments, ExportRequest& request,
                          std::string& message);

// Runs the verb: parses, then writes each designation's file in order, through the run's
// standard output (without -o and -d, or with -o -) and its standard error for every message.
// A refused designation is named ("zephra: export: 2400 has zero thickness") and nothing is
// written for it; the others are still written. A file that cannot be written is named with
// the system's reason and counted as unsaved. Returns output::kStatusUsage for a wrong command
// line or a refused designation, else output::kStatusNormal; the program's end makes of it the
// run's status (lost output, unsaved files).
int runExport(std::span<const char* const> arguments, output::ProgramOutput& output);

// What zephra export --help prints.
extern const std::string kExportHelpText;

}  // namespace driver
