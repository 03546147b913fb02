#include "driver/pass_coordinates.h"

#include <array>
#include <charconv>

#include "coordinates/coordinate_file.h"
#include "coordinates/coordinate_text.h"
#include "files/pass_file_name.h"
#include "files/safe_file.h"
#include "geometry/designation.h"

namespace driver {
namespace {

constexpr int kPassPoints = 81;

// The chord as a double with the digits the user typed: the single-precision value read for
// 1000.3 is 1000.29998779..., which would show in the sixth decimal.
double typedChord(float chord) {
  std::array<char, 32> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), chord).ptr;
  double value = chord;
  std::from_chars(digits.data(), end, value);
  return value;
}

}  // namespace

bool startSavingCoordinates(PassCoordinates& saving, std::string_view directory,
                            output::ProgramOutput& output) {
  std::string reason;
  if (!files::makeDirectories(directory, reason) ||
      !files::checkFolderTakesFiles(directory, reason)) {
    output::writeErrors(output, "zephra: cannot save coordinates in " + reason + "\n");
    return false;
  }
  saving.directory = directory;
  geometry::placeStations(kPassPoints, geometry::PointSpacing::kCosine, saving.stations);
  return true;
}

void savePassCoordinates(PassCoordinates& saving, int pass, std::int32_t designation,
                         const report::ScaleChoice& scale, output::ProgramOutput& output) {
  geometry::ExactShape shape;
  if (saving.directory.empty() ||
      !geometry::decodeExactShape(designation, geometry::TrailingEdge::kOpen, shape)) {
    return;
  }
  const double chord = report::isScaled(scale) ? typedChord(scale.chordLength) : 1.0;
  geometry::computeExactSection(shape, saving.stations, chord, saving.section);
  const std::filesystem::path path = saving.directory / files::passFileName(pass, ".dat");
  if (!coordinates::writeCoordinateFile(path, saving.section, geometry::sectionName(designation),
                                        coordinates::Layout::kSelig, saving.text, saving.reason)) {
    output::reportUnsavedFile(output,
                              "zephra: cannot write " + path.string() + ": " + saving.reason);
  }
}

}  // namespace driver
