// --save-templates DIR: a full-size template of every accepted pass as DIR/pass-001.pdf and
// pass-001.svg, numbered by the pass as --save-screens numbers its pictures. A scaled pass is
// drawn at the chord the user gave, in inches as the chord question asks; an unscaled pass at
// 100 mm. The PDF is tiled over the locale's paper. A file that cannot be written is named on
// standard error and counted among the display's unsaved files; the dialogue goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "report/scale_dialogue.h"
#include "templates/paper.h"
#include "templates/part_set.h"
#include "templates/template_renderer.h"

namespace driver {

struct PassTemplates {
  std::filesystem::path directory;       // empty: not saving
  templates::TemplateRenderer renderer;  // loaded when saving starts
  templates::Paper paper = templates::Paper::kA4;
  // Storage reused from pass to pass.
  std::vector<double> stations;
  templates::PartSet drawing;
  std::string bytes;
  std::string reason;
};

// Loads the template renderers, creates the folder as mkdir -p does and starts saving into
// it, on the locale's paper. Returns false, with a line on standard error, when the renderers
// cannot be loaded or the folder cannot be made.
bool startSavingTemplates(PassTemplates& saving, std::string_view directory,
                          display::Display& display);

// Writes pass number pass (1 for the first) of designation as directory/pass-NNN.pdf and
// pass-NNN.svg (three digits, more past 999); nothing when not saving or when the designation
// has no thickness. A scaled pass whose chord is not above 0 or longer than a template's
// largest is named as a failure, its files not written.
void savePassTemplates(PassTemplates& saving, int pass, std::int32_t designation,
                       const report::ScaleChoice& scale, display::Display& display);

}  // namespace driver
