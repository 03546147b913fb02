#include "driver/export_command.h"

#include <array>
#include <charconv>

#include "coordinates/coordinate_text.h"
#include "driver/argument_values.h"
#include "driver/export_writers.h"
#include "driver/file_sink.h"
#include "driver/name_table.h"
#include "driver/option_reader.h"
#include "driver/section_arguments.h"
#include "output/exit_status.h"
#include "output/program_output.h"
#include "templates/paper.h"

namespace driver {
namespace {

struct SpacingName {
  std::string_view name;
  geometry::PointSpacing spacing;
};
constexpr std::array kSpacings{SpacingName{"cosine", geometry::PointSpacing::kCosine},
                               SpacingName{"uniform", geometry::PointSpacing::kUniform}};

// The longest chord of a coordinate file: keeps every coordinate's text short, and a chord of
// a kilometre in millimetres still fits.
constexpr double kLargestCoordinateChord = 1e6;

constexpr std::string_view kPrefix = "zephra: export: ";
constexpr std::string_view kUsageLine =
    "usage: zephra export DESIGNATION... [-o FILE | -d DIR] [--format NAME] [--points N]\n"
    "         [--spacing NAME] [--trailing-edge NAME] [--chord LENGTH] [--paper NAME]\n"
    "         [--decimals N]; zephra export --help\n";

bool takeFormat(std::string_view value, ExportRequest& request, std::string& why) {
  const ExportWriter* row = findByName(kExportWriters, value);
  if (row == nullptr) {
    return refuseValue(why, "--format", value, "not a format (" + namesOf(kExportWriters) + ")");
  }
  request.format = row->format;
  return true;
}

bool takePoints(std::string_view value, ExportRequest& request, std::string& why) {
  if (readWhole(value, geometry::kMinSurfacePoints, geometry::kMaxSurfacePoints,
                request.pointsPerSurface)) {
    return true;
  }
  return refuseValue(why, "--points", value,
                     "the points on each surface must be a whole number from 3 to 10000");
}

bool takeSpacing(std::string_view value, ExportRequest& request, std::string& why) {
  const SpacingName* row = findByName(kSpacings, value);
  if (row == nullptr) {
    return refuseValue(why, "--spacing", value, "not a spacing (" + namesOf(kSpacings) + ")");
  }
  request.spacing = row->spacing;
  return true;
}

bool takeTrailingEdge(std::string_view value, ExportRequest& request, std::string& why) {
  return readTrailingEdge(value, request.trailingEdge, why);
}

bool takeChord(std::string_view value, ExportRequest& request, std::string& why) {
  units::Length chord;
  if (units::parseLength(value, chord) && chord.value <= kLargestCoordinateChord) {
    request.chord = chord;
    return true;
  }
  char largest[32];
  char* const end = std::to_chars(largest, largest + sizeof largest, kLargestCoordinateChord,
                                  std::chars_format::fixed)
                        .ptr;
  return refuseValue(why, "--chord", value,
                     "not a length (a positive number up to " + std::string(largest, end) +
                         ", which may end in " + units::suffixList() + ")");
}

bool takeDecimals(std::string_view value, ExportRequest& request, std::string& why) {
  int decimals = 0;
  if (!readWhole(value, 1, coordinates::kMostDecimals, decimals)) {
    return refuseValue(why, "--decimals", value,
                       "the decimals must be a whole number from 1 to " +
                           std::to_string(coordinates::kMostDecimals));
  }
  request.decimals = decimals;
  return true;
}

bool takeDesignation(std::string_view value, ExportRequest& request, std::string& /*why*/) {
  request.designations.push_back(value);
  return true;
}

const std::string kFormatValue = "a name: " + namesOf(kExportWriters);
const std::string kSpacingValue = "a name: " + namesOf(kSpacings);

const std::array<OptionRow<ExportRequest>, 10> kExportOptions{{
    {{"output", 'o', "a file name"}, keepValue<&ExportRequest::outputFile>},
    {{"directory", 'd', "a folder"}, keepValue<&ExportRequest::directory>},
    {{"format", 0, kFormatValue}, takeFormat},
    {{"points", 0, "a number"}, takePoints},
    {{"spacing", 0, kSpacingValue}, takeSpacing},
    {{"trailing-edge", 0, kTrailingEdgeValue}, takeTrailingEdge},
    {{"chord", 0, "a length"}, takeChord},
    {{"paper", 0, kPaperValue}, takePaper<&ExportRequest::paper>},
    {{"decimals", 0, "a number"}, takeDecimals},
    {{"help", 'h', kNoValue}, setFlag<&ExportRequest::help>},
}};

// Writes one designation's file into the sink. Returns false for a designation the command
// line should not have named (refused); a file that could not be made is reported as unsaved.
bool exportOne(std::string_view designation, const ExportWriter& writer, ExportJob& job,
               const ExportRequest& request, FileSink& sink, output::ProgramOutput& output) {
  ExportSection section;
  std::string message;
  Written written = Written::kDone;
  if (!sectionOf(designation, request.trailingEdge, section, message)) {
    written = Written::kRefused;
  } else {
    written = writer.write(section, job, job.bytes, message);
  }
  if (written == Written::kDone &&
      !putFile(sink, section.stem + std::string(writer.extension), job.bytes, output, message)) {
    written = Written::kFailed;
  }
  if (written == Written::kRefused) {
    output::writeErrors(output, std::string(kPrefix) + message + "\n");
  } else if (written == Written::kFailed) {
    output::reportUnsavedFile(output, std::string(kPrefix) + message);
  }
  return written != Written::kRefused;
}

}  // namespace

const std::string kExportHelpText =
    std::string(
        "zephra export writes the exact coordinates of NACA sections as files that airfoil\n"
        "analysis, CAD and cutting tools read: the four- and five-digit sections, reflexed and\n"
        "modified, and the 16-series. Every point lies on the section's true surface: the\n"
        "thickness is laid off perpendicular to the mean line, in double precision.\n"
        "\n"
        "usage: zephra export DESIGNATION... [options]\n"
        "\n") +
    std::string(kDesignationHelp) +
    std::string(
        "  -o, --output FILE     one section into FILE (- is standard output); FILE.dat is\n"
        "                        Selig, FILE.csv is CSV, FILE.pdf, FILE.svg and FILE.dxf\n"
        "                        full-size templates\n"
        "  -d, --directory DIR   each section as DIR/naca23012.dat (naca0012-34.dat,\n"
        "                        naca16-212.dat; .csv for CSV, .pdf...); DIR is created with\n"
        "                        its parents if missing\n"
        "      --format NAME     selig (the default): the name (NACA 23012), then x y from the\n"
        "                        upper trailing edge round the leading edge to the lower\n"
        "                        trailing edge; lednicer: the name, the point counts, each\n"
        "                        surface from the leading edge; csv: surface,x,y rows; pdf,\n"
        "                        svg: a template to print at true size (the outline to cut in\n"
        "                        red; the chord line and ticks, mean line, leading-edge circle\n"
        "                        and name in blue; a title block with the family's parameters\n"
        "                        and two scale bars); dxf: the outline on layer CUT, the rest\n"
        "                        on MARK, for laser cutters, CNC and CAD\n"
        "      --points N        points on each surface, both edges included, 3 to 10000\n"
        "                        (default 81: 161 points in a Selig file); a template passes\n"
        "                        through them and follows the exact section between them\n"
        "                        within 0.02 mm, however few they are\n"
        "      --spacing NAME    cosine (the default: points crowded at both edges) or uniform\n") +
    std::string(kTrailingEdgeHelp) +
    std::string(
        "      --chord LENGTH    multiply every coordinate by LENGTH, a positive number up to\n"
        "                        1000000 that may end in mm, cm or in (200mm): the file is then\n"
        "                        in that unit. Default 1: fractions of the chord. A template\n"
        "                        is drawn at LENGTH (a bare number is millimetres, at most\n"
        "                        10 m; default 100mm); a DXF file is in inches for in, else mm\n"
        "      --paper NAME      a4, letter or a3: the pages a PDF template is tiled over, with\n"
        "                        10 mm margins and overlaps (default: the locale's paper)\n"
        "      --decimals N      decimals of every coordinate, 1 to 24 (default: 6, or as many\n"
        "                        more as the chord and the points need, below)\n"
        "  -h, --help            show this text\n"
        "\n"
        "Without -o or -d the file goes to standard output. Numbers have a '.' and six\n"
        "decimals, or more where six would not give the chord six significant digits (--chord\n"
        "0.01: 7) or would print two neighbouring points alike (--points 10000: 8). A file whose\n"
        "neighbouring points the --decimals given print alike is refused, naming the decimals\n"
        "that tell them apart.\n"
        "\n"
        "-o FILE follows a symbolic link. A device or FIFO there takes the bytes and stays; a\n"
        "directory, socket or block device is refused; a file is replaced whole, keeping its\n"
        "mode, and one this user may not write is refused. In -d DIR a link is replaced.\n"
        "\n"
        "Exit status: 0 when every file was written, 2 for a wrong argument or a refused\n"
        "designation (the others are still written), 3 when standard output or standard error\n"
        "could not be written, 4 when a file could not be written.\n"
        "\n"
        "examples: zephra export 23012 > naca23012.dat\n"
        "          zephra export 0012 2412 0012-34 23112 16-212 -d sections --points 101\n"
        "          zephra export 4412 --chord 200mm --format csv -o naca4412.csv\n"
        "          zephra export 23015 --chord 600mm --paper a4 -o rib.pdf\n");

bool parseExportArguments(std::span<const char* const> arguments, ExportRequest& request,
                          std::string& message) {
  const CommandSyntax<ExportRequest> syntax{kPrefix, kExportOptions, takeDesignation};
  if (!readVerbLine(arguments, syntax, kUsageLine, request, message)) return false;
  const std::string prefix(kPrefix);
  if (request.help) return true;
  if (request.designations.empty()) {
    return refuseWithUsage(message, prefix + "no designation given", kUsageLine);
  }
  if (request.outputFile && request.directory) {
    return refuseWithUsage(message, prefix + "-o FILE and -d DIR do not go together", kUsageLine);
  }
  if (!request.directory && request.designations.size() > 1) {
    return refuseWithUsage(
        message,
        prefix + std::string(request.designations[1]) + ": more than one designation needs -d DIR",
        kUsageLine);
  }
  return true;
}

int runExport(std::span<const char* const> arguments, output::ProgramOutput& output) {
  ExportRequest request;
  std::string message;
  if (!parseExportArguments(arguments, request, message)) {
    output::writeErrors(output, message);
    return output::kStatusUsage;
  }
  if (request.help) {
    output::writeOutput(output.standardOutput, kExportHelpText);
    return output::kStatusNormal;
  }
  const ExportWriter& writer = writerFor(request);
  ExportJob job;
  geometry::placeStations(request.pointsPerSurface, request.spacing, job.stations);
  FileSink sink;
  const Written ready = writer.prepare(request, job, message);
  if (ready == Written::kRefused) {
    output::writeErrors(output, std::string(kPrefix) + message + "\n" + std::string(kUsageLine));
    return output::kStatusUsage;
  }
  if (ready == Written::kFailed ||
      !openSink(request.outputFile, request.directory, sink, message)) {
    output::reportUnsavedFile(output, std::string(kPrefix) + message);
    return output::kStatusNormal;
  }
  bool refused = false;
  for (const std::string_view designation : request.designations) {
    refused = !exportOne(designation, writer, job, request, sink, output) || refused;
  }
  closeSink(sink);
  return refused ? output::kStatusUsage : output::kStatusNormal;
}

}  // namespace driver
