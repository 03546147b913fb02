#include "coordinates/coordinate_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "files/testing/scratch_folder.h"

namespace coordinates {
namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

geometry::ExactSection twoPointSection() {
  geometry::ExactSection section;
  section.upper = {{0.0, 0.0}, {1.0, 0.00126}};
  section.lower = {{0.0, 0.0}, {1.0, -0.00126}};
  return section;
}

TEST(CoordinateFile, WritesTheTextWholeAndReplacesAnOldFile) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::filesystem::path folder = scratch.path;
  const std::filesystem::path path = folder / "naca0012.dat";
  std::ofstream(path) << "an older, longer file that must not leave a tail behind\n";
  std::string text;
  std::string reason;
  ASSERT_TRUE(
      writeCoordinateFile(path, twoPointSection(), "NACA 0012", Layout::kSelig, text, reason))
      << reason;
  EXPECT_EQ(contents(path),
            "NACA 0012\n1.000000 0.001260\n0.000000 0.000000\n1.000000 -0.001260\n");
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(CoordinateFile, AFailureSaysWhyAndLeavesNothing) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::filesystem::path folder = scratch.path;
  std::string text;
  std::string reason;
  EXPECT_FALSE(writeCoordinateFile(folder / "missing" / "naca0012.dat", twoPointSection(),
                                   "NACA 0012", Layout::kSelig, text, reason));
  EXPECT_EQ(reason, "No such file or directory");
  // A folder where the file would go stays a folder.
  std::filesystem::create_directory(folder / "taken.dat");
  EXPECT_FALSE(writeCoordinateFile(folder / "taken.dat", twoPointSection(), "NACA 0012",
                                   Layout::kCsv, text, reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.dat"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace coordinates
