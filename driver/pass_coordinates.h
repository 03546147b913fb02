// --save-coordinates DIR: the section of every accepted pass as DIR/pass-001.dat,
// pass-002.dat, ... (Selig, 81 points a surface), numbered by the pass as --save-screens
// numbers its pictures, so that a picture and its coordinates pair up. A scaled pass is
// multiplied by the chord the user gave. A file that cannot be written is named on standard
// error, the dialogue goes on, and the run ends with kCoordinatesFailedStatus.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/exact_section.h"
#include "report/scale_dialogue.h"

namespace driver {

// The exit status of a run whose every other way out would have been status 0.
constexpr int kCoordinatesFailedStatus = 3;

struct PassCoordinates {
  std::filesystem::path directory;  // empty: not saving
  bool failed = false;              // some pass's file could not be written
  // Storage reused from pass to pass.
  std::vector<double> stations;
  geometry::ExactSection section;
  std::string text;
  std::string reason;
};

// Creates the folder as mkdir -p does and starts saving into it. Returns false, with a line
// on errors, when it cannot be made.
bool startSavingCoordinates(PassCoordinates& saving, std::string_view directory,
                            std::ostream& errors);

// Writes pass number pass (1 for the first) of designation as directory/pass-NNN.dat (three
// digits, more past 999); nothing when not saving or when the designation has no thickness.
void savePassCoordinates(PassCoordinates& saving, int pass, std::int32_t designation,
                         const report::ScaleChoice& scale, std::ostream& errors);

}  // namespace driver
