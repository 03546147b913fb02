// --save-coordinates DIR: the section of every accepted pass as DIR/pass-001.dat,
// pass-002.dat, ... (Selig, 81 points a surface), numbered by the pass as --save-screens
// numbers its pictures, so that a picture and its coordinates pair up. A scaled pass is
// multiplied by the chord the user gave. A file that cannot be written is named on standard
// error and counted as unsaved, as a snapshot is; the dialogue goes on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/exact_section.h"
#include "output/program_output.h"
#include "report/scale_dialogue.h"

namespace driver {

struct PassCoordinates {
  std::filesystem::path directory;  // empty: not saving
  // Storage reused from pass to pass.
  std::vector<double> stations;
  geometry::ExactSection section;
  std::string text;
  std::string reason;
};

// Creates the folder as mkdir -p does, checks that files can be created in it and starts
// saving into it. Returns false, with a line on the standard error, when not.
bool startSavingCoordinates(PassCoordinates& saving, std::string_view directory,
                            output::ProgramOutput& output);

// Writes pass number pass (1 for the first) of designation as directory/pass-NNN.dat (three
// digits, more past 999); nothing when not saving or when the designation has no thickness.
// A file that cannot be written is named on the standard error and counted as
// unsaved.
void savePassCoordinates(PassCoordinates& saving, int pass, std::int32_t designation,
                         const report::ScaleChoice& scale, output::ProgramOutput& output);

}  // namespace driver
