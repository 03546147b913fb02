#include "driver/pass_templates.h"

#include <array>

#include "driver/unsaved_file.h"
#include "files/pass_file_name.h"
#include "files/safe_file.h"
#include "geometry/exact_section.h"
#include "templates/paper.h"
#include "templates/section_template.h"
#include "templates/template_file.h"

namespace driver {
namespace {

constexpr int kPassPoints = 81;

struct PassFile {
  std::string_view extension;
  templates::TemplateFormat format;
};
constexpr std::array kPassFiles{PassFile{".pdf", templates::TemplateFormat::kPdf},
                                PassFile{".svg", templates::TemplateFormat::kSvg}};

}  // namespace

bool startSavingTemplates(PassTemplates& saving, std::string_view directory,
                          display::Display& display) {
  std::string reason;
  if (!templates::loadRenderer(saving.renderer, templates::rendererLocations(), reason)) {
    display::writeErrors(display, "zephra: cannot save templates: " + reason + "\n");
    return false;
  }
  if (!files::makeDirectories(directory, reason)) {
    display::writeErrors(display, "zephra: cannot save templates: " + reason + "\n");
    return false;
  }
  saving.directory = directory;
  saving.paper = templates::localePaper();
  geometry::placeStations(kPassPoints, geometry::PointSpacing::kCosine, saving.stations);
  return true;
}

void savePassTemplates(PassTemplates& saving, int pass, std::int32_t designation,
                       const report::ScaleChoice& scale, display::Display& display) {
  geometry::ExactShape shape;
  if (saving.directory.empty() ||
      !geometry::decodeExactShape(designation, geometry::TrailingEdge::kOpen, shape)) {
    return;
  }
  // A scaled pass's chord is in inches, as the chord question asks.
  units::Length chord = templates::kDefaultTemplateChord;
  if (report::isScaled(scale)) chord = {scale.chordLength, units::Unit::kInch};
  const bool drawable = templates::templateChordFits(chord);
  if (drawable) {
    templates::describeSection(designation, shape, saving.stations, chord, saving.paper,
                               saving.renderer.metrics, saving.drawing);
  }
  for (const PassFile& file : kPassFiles) {
    const std::filesystem::path path = saving.directory / files::passFileName(pass, file.extension);
    if (!drawable) {
      saving.reason = "a template's chord must be above 0 and at most 10 m";
    } else if (templates::writeTemplate(saving.renderer, path, saving.drawing, file.format,
                                        saving.reason)) {
      continue;
    }
    reportUnsavedFile(display, "zephra: cannot write " + path.string() + ": " + saving.reason);
  }
}

}  // namespace driver
