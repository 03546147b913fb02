#include "driver/pass_saver.h"

#include <array>

#include "coordinates/coordinate_file.h"
#include "display/png_snapshot.h"
#include "files/pass_file_name.h"
#include "files/safe_file.h"
#include "geometry/designation.h"
#include "output/program_output.h"
#include "templates/paper.h"
#include "templates/section_template.h"
#include "templates/template_file.h"

namespace driver {
namespace {

// How the failure to start each kind of saving begins.
constexpr std::string_view kScreensLead = "zephra: cannot save screens in ";
constexpr std::string_view kCoordinatesLead = "zephra: cannot save coordinates in ";
constexpr std::string_view kTemplatesLead = "zephra: cannot save templates: ";

struct TemplateFile {
  std::string_view extension;
  templates::TemplateFormat format;
};
constexpr std::array kTemplateFiles{TemplateFile{".pdf", templates::TemplateFormat::kPdf},
                                    TemplateFile{".svg", templates::TemplateFormat::kSvg}};

// The chord a template is drawn at: the length given, or the templates' own for a length
// without unit (an unscaled pass, 100 mm).
units::Length templateChord(const units::Length& chord) {
  return chord.unit == units::Unit::kNone ? templates::kDefaultTemplateChord : chord;
}

// Why no template is drawn at chord, the unit it was read in named: "chord 1000 in
// (--template-unit in) is over the 10 m a template may be".
std::string refusedChord(const units::Length& chord) {
  const std::string read = "chord " + units::formatLength(chord) + " (--template-unit " +
                           std::string(units::suffixOf(chord.unit)) + ")";
  if (chord.value > 0.0) return read + " is over the 10 m a template may be";
  return read + ": a template's chord must be above 0";
}

bool prepare(std::string_view folder, std::string_view lead, std::filesystem::path& prepared,
             output::ProgramOutput& output) {
  if (folder.empty()) return true;
  std::string message;
  if (prepareSaveFolder(folder, lead, prepared, message)) return true;
  output::writeErrors(output, message + "\n");
  return false;
}

void reportUnsaved(const std::filesystem::path& path, std::string_view reason,
                   output::ProgramOutput& output) {
  output::reportUnsavedFile(output,
                            "zephra: cannot write " + path.string() + ": " + std::string(reason));
}

void saveCoordinates(PassSaver& saver, std::int32_t designation, const geometry::ExactShape& shape,
                     const units::Length& chord, output::ProgramOutput& output) {
  geometry::computeExactSection(shape, saver.stations, chord.value, saver.section);
  const std::filesystem::path path = passPath(saver.coordinates, saver.pass, ".dat");
  if (!coordinates::writeCoordinateFile(path, saver.section, geometry::sectionName(designation),
                                        coordinates::Layout::kSelig, saver.bytes, saver.reason)) {
    reportUnsaved(path, saver.reason, output);
  }
}

void saveTemplates(PassSaver& saver, const geometry::ExactShape& shape, const units::Length& chord,
                   output::ProgramOutput& output) {
  const units::Length drawn = templateChord(chord);
  const bool drawable = templates::templateChordFits(drawn);
  if (drawable) {
    templates::describeSection(shape, saver.stations, drawn, saver.paper, saver.renderer.metrics,
                               saver.drawing);
  }
  for (const TemplateFile& file : kTemplateFiles) {
    const std::filesystem::path path = passPath(saver.templates, saver.pass, file.extension);
    if (!drawable) {
      saver.reason = refusedChord(drawn);
    } else if (templates::writeTemplate(saver.renderer, path, saver.drawing, file.format,
                                        saver.reason)) {
      continue;
    }
    reportUnsaved(path, saver.reason, output);
  }
}

void saveScreen(PassSaver& saver, const display::ScreenImage& screen,
                output::ProgramOutput& output) {
  if (screen.width <= 0 || screen.height <= 0 || screen.pixels == nullptr) return;
  const std::filesystem::path path = passPath(saver.screens, saver.pass, ".png");
  if (!display::encodePng(screen, saver.bytes, saver.reason) ||
      !files::writeFileWhole(path, saver.bytes, saver.reason)) {
    reportUnsaved(path, saver.reason, output);
  }
}

}  // namespace

bool prepareSaveFolder(std::string_view folder, std::string_view lead,
                       std::filesystem::path& prepared, std::string& message) {
  if (folder.empty()) {
    message = std::string(lead) + "\"\": no folder given";
    return false;
  }
  if (folder.find('\0') != std::string_view::npos) {
    message = std::string(lead) + "a folder named with a null character";
    return false;
  }
  std::filesystem::path path(folder);
  while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
  std::string reason;
  if (!files::makeDirectories(path, reason) || !files::checkFolderTakesFiles(path, reason)) {
    message = std::string(lead) + reason;
    return false;
  }
  prepared = path;
  return true;
}

bool startSaving(PassSaver& saver, const SaveFolders& folders, output::ProgramOutput& output) {
  if (!prepare(folders.screens, kScreensLead, saver.screens, output) ||
      !prepare(folders.coordinates, kCoordinatesLead, saver.coordinates, output)) {
    return false;
  }
  if (!folders.templates.empty()) {
    std::string reason;
    if (!templates::loadRenderer(saver.renderer, templates::rendererLocations(), reason)) {
      output::writeErrors(output, std::string(kTemplatesLead) + reason + "\n");
      return false;
    }
    if (!prepare(folders.templates, kTemplatesLead, saver.templates, output)) return false;
    saver.paper = templates::localePaper();
  }
  geometry::placeStations(kPassPoints, geometry::PointSpacing::kCosine, saver.stations);
  return true;
}

void savePass(PassSaver& saver, std::int32_t designation, const report::ScaleChoice& scale,
              const display::ScreenImage& screen, output::ProgramOutput& output) {
  ++saver.pass;
  geometry::ExactShape shape;
  const bool accepted =
      (!saver.coordinates.empty() || !saver.templates.empty()) &&
      geometry::decodeExactShape(designation, geometry::TrailingEdge::kOpen, shape);
  if (accepted) {
    const units::Length chord = report::chordOf(scale, saver.chordUnit);
    if (!saver.coordinates.empty()) saveCoordinates(saver, designation, shape, chord, output);
    if (!saver.templates.empty()) saveTemplates(saver, shape, chord, output);
  }
  if (!saver.screens.empty()) saveScreen(saver, screen, output);
}

std::filesystem::path passPath(const std::filesystem::path& folder, int pass,
                               std::string_view extension) {
  return folder / files::passFileName(pass, extension);
}

}  // namespace driver
