#include "driver/export_command.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

#include "console/program_end.h"
#include "coordinates/coordinate_text.h"
#include "driver/export_templates.h"
#include "driver/name_table.h"
#include "driver/unsaved_file.h"
#include "files/safe_file.h"
#include "geometry/designation.h"
#include "templates/paper.h"
#include "templates/section_template.h"
#include "templates/template_text.h"

namespace driver {
namespace {

struct FormatEntry {
  std::string_view name;  // for --format
  ExportFormat format;
  std::string_view extension;  // of -d's files; an -o file with it takes this format
  coordinates::Layout layout;
  bool drawing = false;  // a template, in drawingFormat, instead of coordinates in layout
  templates::TemplateFormat drawingFormat = templates::TemplateFormat::kPdf;
};

// The first row with an extension is the one that extension picks.
constexpr std::array kFormats{
    FormatEntry{"selig", ExportFormat::kSelig, ".dat", coordinates::Layout::kSelig},
    FormatEntry{"lednicer", ExportFormat::kLednicer, ".dat", coordinates::Layout::kLednicer},
    FormatEntry{"csv", ExportFormat::kCsv, ".csv", coordinates::Layout::kCsv},
    FormatEntry{"pdf", ExportFormat::kPdf, ".pdf", coordinates::Layout::kSelig, true,
                templates::TemplateFormat::kPdf},
    FormatEntry{"svg", ExportFormat::kSvg, ".svg", coordinates::Layout::kSelig, true,
                templates::TemplateFormat::kSvg},
    FormatEntry{"dxf", ExportFormat::kDxf, ".dxf", coordinates::Layout::kSelig, true,
                templates::TemplateFormat::kDxf},
};

struct SpacingName {
  std::string_view name;
  geometry::PointSpacing spacing;
};
constexpr std::array kSpacings{SpacingName{"cosine", geometry::PointSpacing::kCosine},
                               SpacingName{"uniform", geometry::PointSpacing::kUniform}};

struct TrailingEdgeName {
  std::string_view name;
  geometry::TrailingEdge trailingEdge;
};
constexpr std::array kTrailingEdges{TrailingEdgeName{"open", geometry::TrailingEdge::kOpen},
                                    TrailingEdgeName{"closed", geometry::TrailingEdge::kClosed}};

struct UnitName {
  std::string_view suffix;
  geometry::LengthUnit unit;
};
constexpr std::array kUnits{
    UnitName{"", geometry::LengthUnit::kNone}, UnitName{"mm", geometry::LengthUnit::kMillimetre},
    UnitName{"cm", geometry::LengthUnit::kCentimetre}, UnitName{"in", geometry::LengthUnit::kInch}};

// Keeps every coordinate's text short; a chord of a kilometre in millimetres still fits.
constexpr double kLargestChord = 1e6;

constexpr std::string_view kPrefix = "zephra: export: ";
constexpr std::string_view kUsageLine =
    "usage: zephra export DESIGNATION... [-o FILE | -d DIR] [--format NAME] [--points N]\n"
    "         [--spacing NAME] [--trailing-edge NAME] [--chord LENGTH] [--paper NAME];\n"
    "       zephra export --help\n";

enum LongOnly : int {
  kFormatOption = 256,
  kPointsOption,
  kSpacingOption,
  kTrailingEdgeOption,
  kChordOption,
  kPaperOption,
};

constexpr std::array<option, 10> kLongOptions{{
    {"output", required_argument, nullptr, 'o'},
    {"directory", required_argument, nullptr, 'd'},
    {"format", required_argument, nullptr, kFormatOption},
    {"points", required_argument, nullptr, kPointsOption},
    {"spacing", required_argument, nullptr, kSpacingOption},
    {"trailing-edge", required_argument, nullptr, kTrailingEdgeOption},
    {"chord", required_argument, nullptr, kChordOption},
    {"paper", required_argument, nullptr, kPaperOption},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
}};

// '-' first: designations come back in place as code 1, so nothing is reordered and the
// argument being read is always arguments[optind as it was]; ':' next: a missing value is
// told apart from an unknown option.
constexpr const char* kShortOptions = "-:o:d:h";

bool isDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool parsePoints(std::string_view text, int& points) {
  int value = 0;
  if (!isDigits(text) || text.size() > 6) return false;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < geometry::kMinSurfacePoints || value > geometry::kMaxSurfacePoints) return false;
  points = value;
  return true;
}

// A positive number, at most kLargestChord, and one of the unit suffixes, e.g. "200mm".
bool parseChord(std::string_view text, geometry::ChordLength& chord) {
  double length = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  if (error != std::errc() || !std::isfinite(length) || !(length > 0.0) || length > kLargestChord) {
    return false;
  }
  const std::string_view suffix(end, static_cast<std::size_t>(text.data() + text.size() - end));
  for (const UnitName& unit : kUnits) {
    if (unit.suffix == suffix) {
      chord = {length, unit.unit};
      return true;
    }
  }
  return false;
}

// The chord as one length, for the drawings.
units::Length lengthOf(const geometry::ChordLength& chord) {
  switch (chord.unit) {
    case geometry::LengthUnit::kMillimetre:
      return {chord.length, units::Unit::kMillimetre};
    case geometry::LengthUnit::kCentimetre:
      return {chord.length, units::Unit::kCentimetre};
    case geometry::LengthUnit::kInch:
      return {chord.length, units::Unit::kInch};
    case geometry::LengthUnit::kNone:
      break;
  }
  return {chord.length, units::Unit::kNone};
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

const FormatEntry& entryOf(ExportFormat format) {
  return *std::find_if(kFormats.begin(), kFormats.end(),
                       [&](const FormatEntry& e) { return e.format == format; });
}

// The format of the request: --format, else an -o file's extension, else Selig.
const FormatEntry& chosenFormat(const ExportRequest& request) {
  if (!request.formatGiven && !request.outputFile.empty()) {
    for (const FormatEntry& entry : kFormats) {
      if (endsWithIgnoringCase(request.outputFile, entry.extension)) return entry;
    }
  }
  return entryOf(request.format);
}

bool usageError(std::string& message, std::string_view text) {
  message.assign(kPrefix).append(text).append("\n").append(kUsageLine);
  return false;
}

bool badValue(std::string& message, std::string_view option, std::string_view value,
              std::string_view why) {
  std::string text(option);
  text.append(" ").append(value).append(": ").append(why);
  return usageError(message, text);
}

// The option a getopt_long error is about, as typed: "--name" without its value, or "-x".
std::string optionNamed(std::string_view argument, int optionCharacter) {
  if (argument.starts_with("--")) return std::string(argument.substr(0, argument.find('=')));
  return optionCharacter > 0 && optionCharacter < 256
             ? std::string{'-', static_cast<char>(optionCharacter)}
             : std::string(argument);
}

// For "--name=value" where name is (the start of) an option that takes no value: that option.
const option* flagGivenAValue(std::string_view argument) {
  const std::size_t equals = argument.find('=');
  if (!argument.starts_with("--") || equals == std::string_view::npos || equals == 2) {
    return nullptr;
  }
  const std::string_view name = argument.substr(2, equals - 2);
  for (const option& entry : kLongOptions) {
    if (entry.name != nullptr && entry.has_arg == no_argument &&
        std::string_view(entry.name).starts_with(name)) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace

const std::string_view kExportHelpText =
    "zephra export writes the exact coordinates of NACA four-digit sections as files that\n"
    "airfoil analysis, CAD and cutting tools read. Every point lies on the section's true\n"
    "surface: the thickness is laid off perpendicular to the mean line, in double precision.\n"
    "\n"
    "usage: zephra export DESIGNATION... [options]\n"
    "\n"
    "  DESIGNATION           four digits, 0001 to 9999; the last two (the thickness) not 00\n"
    "  -o, --output FILE     one section into FILE; FILE.dat is Selig, FILE.csv is CSV,\n"
    "                        FILE.pdf, FILE.svg and FILE.dxf full-size templates\n"
    "  -d, --directory DIR   each section as DIR/naca2412.dat (naca2412.csv for CSV,\n"
    "                        naca2412.pdf...); DIR is created with its parents if missing\n"
    "      --format NAME     selig (the default): the name, then x y from the upper trailing\n"
    "                        edge round the leading edge to the lower trailing edge;\n"
    "                        lednicer: the name, the point counts, each surface from the\n"
    "                        leading edge; csv: surface,x,y rows; pdf, svg: a template to\n"
    "                        print at true size (the outline to cut in red; the chord line\n"
    "                        and ticks, mean line, leading-edge circle and name in blue; a\n"
    "                        title block and two scale bars); dxf: the outline on layer CUT,\n"
    "                        the rest on MARK, for laser cutters, CNC and CAD\n"
    "      --points N        points on each surface, both edges included, 3 to 10000\n"
    "                        (default 81: 161 points in a Selig file); a template passes\n"
    "                        through them and follows the exact section between them\n"
    "                        within 0.02 mm, however few they are\n"
    "      --spacing NAME    cosine (the default: points crowded at both edges) or uniform\n"
    "      --trailing-edge NAME\n"
    "                        open (the default: the program's own thickness law, a thin\n"
    "                        blunt edge) or closed (both surfaces end at (1, 0))\n"
    "      --chord LENGTH    multiply every coordinate by LENGTH, a positive number up to\n"
    "                        1000000 that may end in mm, cm or in (200mm): the file is then\n"
    "                        in that unit. Default 1: fractions of the chord. A template\n"
    "                        is drawn at LENGTH (a bare number is millimetres, at most\n"
    "                        10 m; default 100mm); a DXF file is in inches for in, else mm\n"
    "      --paper NAME      a4, letter or a3: the pages a PDF template is tiled over, with\n"
    "                        10 mm margins and overlaps (default: the locale's paper)\n"
    "  -h, --help            show this text\n"
    "\n"
    "Without -o or -d the file goes to standard output. Numbers have six decimals and a '.'.\n"
    "Exit status: 0 when every file was written, 2 for a wrong argument or a refused\n"
    "designation (the others are still written), 3 when standard output or standard error\n"
    "could not be written, 4 when a file could not be written.\n"
    "\n"
    "examples: zephra export 2412 > naca2412.dat\n"
    "          zephra export 0012 2412 4412 -d sections --points 101\n"
    "          zephra export 4412 --chord 200mm --format csv -o naca4412.csv\n"
    "          zephra export 2412 --chord 600mm --paper a4 -o rib.pdf\n";

bool parseExportArguments(std::span<const char* const> arguments, ExportRequest& request,
                          std::string& message) {
  // getopt_long never writes the characters, only reads them through this array.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const char* argument : arguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  const int argc = static_cast<int>(arguments.size());
  opterr = 0;
  optind = 0;  // a fresh start of the whole scan, as glibc defines 0
  while (true) {
    const std::string_view current =
        std::max(optind, 1) < argc ? argv[static_cast<std::size_t>(std::max(optind, 1))] : "";
    const int code = getopt_long(argc, argv.data(), kShortOptions, kLongOptions.data(), nullptr);
    if (code == -1) break;
    const std::string_view value = optarg != nullptr ? optarg : "";
    switch (code) {
      case 1:
        request.designations.push_back(value);
        break;
      case 'o':
        if (value.empty()) return usageError(message, "-o needs a file name");
        request.outputFile = value;
        break;
      case 'd':
        if (value.empty()) return usageError(message, "-d needs a folder name");
        request.directory = value;
        break;
      case kFormatOption: {
        const FormatEntry* entry = findByName(kFormats, value);
        if (entry == nullptr) {
          return badValue(message, "--format", value, "not a format (" + namesOf(kFormats) + ")");
        }
        request.format = entry->format;
        request.formatGiven = true;
        break;
      }
      case kPointsOption:
        if (!parsePoints(value, request.pointsPerSurface)) {
          return badValue(message, "--points", value,
                          "the points on each surface must be a whole number from 3 to 10000");
        }
        break;
      case kSpacingOption: {
        const SpacingName* entry = findByName(kSpacings, value);
        if (entry == nullptr) {
          return badValue(message, "--spacing", value,
                          "not a spacing (" + namesOf(kSpacings) + ")");
        }
        request.spacing = entry->spacing;
        break;
      }
      case kTrailingEdgeOption: {
        const TrailingEdgeName* entry = findByName(kTrailingEdges, value);
        if (entry == nullptr) {
          return badValue(message, "--trailing-edge", value,
                          "not a trailing edge (" + namesOf(kTrailingEdges) + ")");
        }
        request.trailingEdge = entry->trailingEdge;
        break;
      }
      case kChordOption:
        if (!parseChord(value, request.chord)) {
          return badValue(message, "--chord", value,
                          "not a length (a positive number up to 1000000, which may end in "
                          "mm, cm or in)");
        }
        request.chordGiven = true;
        break;
      case kPaperOption:
        if (!templates::findPaper(value, request.paper)) {
          return badValue(message, "--paper", value, "not a paper (a4, letter, a3)");
        }
        request.paperGiven = true;
        break;
      case 'h':
        request.help = true;
        break;
      case ':':
        return usageError(message, optionNamed(current, optopt) + " needs a value");
      default:
        if (const option* flag = flagGivenAValue(current)) {
          return usageError(message, std::string("--") + flag->name + " takes no value");
        }
        if (current.size() > 1 && current[0] == '-' && isDigits(current.substr(1))) {
          return usageError(message, std::string(current) + " is not a four-digit designation");
        }
        return usageError(message, "unknown option '" + optionNamed(current, optopt) + "'");
    }
  }
  for (int i = std::max(optind, 1); i < argc; ++i) {
    request.designations.emplace_back(argv[static_cast<std::size_t>(i)]);
  }
  if (request.help) return true;
  if (request.designations.empty()) return usageError(message, "no designation given");
  if (!request.outputFile.empty() && !request.directory.empty()) {
    return usageError(message, "-o FILE and -d DIR do not go together");
  }
  if (request.directory.empty() && request.designations.size() > 1) {
    return usageError(
        message, std::string(request.designations[1]) + ": more than one designation needs -d DIR");
  }
  return true;
}

int runExport(std::span<const char* const> arguments, display::Display& display) {
  ExportRequest request;
  std::string message;
  if (!parseExportArguments(arguments, request, message)) {
    display::writeErrors(display, message);
    return console::kStatusUsage;
  }
  if (request.help) {
    display::writeText(display, kExportHelpText);
    return console::kStatusNormal;
  }
  const FormatEntry& format = chosenFormat(request);
  TemplateExport drawing;
  if (format.drawing) {
    if (request.chordGiven) drawing.chord = lengthOf(request.chord);
    drawing.paper = request.paperGiven ? request.paper : templates::localePaper();
    drawing.format = format.drawingFormat;
    if (!templates::templateChordFits(templateChord(drawing))) {
      const char* unit = request.chord.unit == geometry::LengthUnit::kInch         ? "in"
                         : request.chord.unit == geometry::LengthUnit::kCentimetre ? "cm"
                                                                                   : "mm";
      display::writeErrors(display, std::string(kPrefix) + "--chord " +
                                        templates::formatDecimal(request.chord.length, 6) + unit +
                                        ": a template's chord is at most 10 m\n" +
                                        std::string(kUsageLine));
      return console::kStatusUsage;
    }
  }
  std::string reason;
  // A folder is made and opened once: its files are then written relative to it.
  files::OpenFolder folder;
  if (!request.directory.empty() && (!files::makeDirectories(request.directory, reason) ||
                                     !files::openFolder(request.directory, folder, reason))) {
    reportUnsavedFile(display, std::string(kPrefix) + "cannot create the folder " + reason);
    return console::kStatusNormal;
  }

  // The template renderers are loaded only when a template is asked for.
  templates::TemplateRenderer renderer;
  if (format.drawing &&
      !templates::loadRenderer(renderer, templates::rendererLocations(), reason)) {
    reportUnsavedFile(display, std::string(kPrefix) + "cannot draw templates: " + reason);
    return console::kStatusNormal;
  }

  std::vector<double> stations;
  geometry::placeStations(request.pointsPerSurface, request.spacing, stations);
  drawing.stations = stations;
  geometry::ExactSection section;
  std::string text;
  std::string fileName;
  bool refused = false;
  for (const std::string_view designation : request.designations) {
    if (designation.size() != 4 || !isDigits(designation)) {
      display::writeErrors(
          display, std::string(kPrefix).append(designation) + " is not a four-digit designation\n");
      refused = true;
      continue;
    }
    std::int32_t number = 0;
    std::from_chars(designation.data(), designation.data() + designation.size(), number);
    geometry::ExactShape shape;
    if (!geometry::decodeExactShape(number, request.trailingEdge, shape)) {
      display::writeErrors(display,
                           std::string(kPrefix).append(designation) + " has zero thickness\n");
      refused = true;
      continue;
    }
    // The file's bytes in text: a template, or the coordinates in the format's layout.
    if (format.drawing) {
      const TemplateDrawn drawn = drawTemplate(renderer, number, shape, drawing, text, reason);
      if (drawn == TemplateDrawn::kTooLarge) {
        // Too many pages is the argument's fault; a drawing the library could not make is lost.
        display::writeErrors(display, std::string(kPrefix) + reason + "\n");
        refused = true;
        continue;
      }
      if (drawn == TemplateDrawn::kFailed) {
        reportUnsavedFile(display, std::string(kPrefix) + reason);
        continue;
      }
    } else {
      geometry::computeExactSection(shape, stations, request.chord.length, section);
      coordinates::buildCoordinateText(section, geometry::sectionName(number), format.layout, text);
    }
    if (!request.directory.empty()) {
      fileName.assign("naca").append(designation).append(format.extension);
      if (!files::writeFileInFolder(folder, fileName, text, reason)) {
        std::string written(request.directory);
        if (!written.ends_with('/')) written.push_back('/');
        reportUnsavedFile(
            display, std::string(kPrefix) + "cannot write " + written + fileName + ": " + reason);
      }
    } else if (!request.outputFile.empty()) {
      if (!files::writeFileWhole(request.outputFile, text, reason)) {
        reportUnsavedFile(display, std::string(kPrefix) + "cannot write " +
                                       std::string(request.outputFile) + ": " + reason);
      }
    } else {
      // Standard output: a failed write is the program's lost output, told at its end.
      display::writeText(display, text);
    }
  }
  files::closeFolder(folder);
  return refused ? console::kStatusUsage : console::kStatusNormal;
}

}  // namespace driver
