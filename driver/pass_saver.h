// The files the dialogue keeps of every section pass, when asked: --save-screens keeps the
// graphics screen as the user sees it at the wait (DIR/pass-001.png, ...), --save-coordinates
// the exact section (DIR/pass-001.dat, Selig, 81 points a surface, as the export verb writes
// them) and --save-templates a full-size template (DIR/pass-001.pdf and pass-001.svg). One pass
// number names the files of a pass, the designation is decoded once and the typed chord
// converted once for all of them, and every folder is made and checked in the same way at
// start. A file that cannot be written is named on standard error and counted as unsaved; the
// dialogue goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "display/screen_image.h"
#include "geometry/exact_section.h"
#include "output/program_output.h"
#include "report/scale_dialogue.h"
#include "templates/paper.h"
#include "templates/part_set.h"
#include "templates/template_renderer.h"
#include "units/length.h"

namespace driver {

// The points on each surface of a pass's coordinates and templates.
constexpr int kPassPoints = 81;

// The folders the command line gave; empty: that kind is not saved.
struct SaveFolders {
  std::string_view screens;
  std::string_view coordinates;
  std::string_view templates;
};

struct PassSaver {
  std::filesystem::path screens;  // empty: not saving that kind
  std::filesystem::path coordinates;
  std::filesystem::path templates;
  templates::TemplateRenderer renderer;  // loaded when templates are saved
  templates::Paper paper = templates::Paper::kA4;
  // The unit the chord question's answer is read in (--template-unit; the question says
  // inches).
  units::Unit chordUnit = units::Unit::kInch;
  int pass = 0;  // section passes so far: the number of the last pass's files
  // Storage reused from pass to pass.
  std::vector<double> stations;  // kPassPoints cosine-spaced stations
  geometry::ExactSection section;
  templates::PartSet drawing;
  std::string bytes;
  std::string reason;
};

// Makes folder as mkdir -p does (mode 0777 less the umask) and checks that files can be
// created in it. On success prepared holds it (trailing slashes dropped); else message holds
// the one line to report: lead (such as "zephra: cannot save screens in "), then the folder and
// the reason.
bool prepareSaveFolder(std::string_view folder, std::string_view lead,
                       std::filesystem::path& prepared, std::string& message);

// Starts saving into the folders given: each is prepared (prepareSaveFolder), and the template
// module is loaded first when templates are asked for, on the locale's paper. Returns false,
// with a line on standard error, at the first that fails (the run then ends with status 2
// before the dialogue).
bool startSaving(PassSaver& saver, const SaveFolders& folders, output::ProgramOutput& output);

// Saves one section pass as the next pass number (1 for the first): its coordinates and
// templates, unless the designation has no thickness (its number is then unused), in the
// chord the user gave, read in saver.chordUnit (report::chordOf; an unscaled template is drawn
// at 100 mm), then the screen. Nothing for the kinds not being saved. A chord no template can
// be drawn at is named with its unit in the message of each template not written.
void savePass(PassSaver& saver, std::int32_t designation, const report::ScaleChoice& scale,
              const display::ScreenImage& screen, output::ProgramOutput& output);

// The file of pass number pass (1 for the first) in folder: folder/pass-NNN and extension,
// three digits, more past 999. Requires: pass >= 1.
std::filesystem::path passPath(const std::filesystem::path& folder, int pass,
                               std::string_view extension);

}  // namespace driver
