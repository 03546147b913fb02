#include "display/save_directory.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "display/png_snapshot.h"
#include "display/test_images.h"

namespace display {
namespace {

std::set<std::string> entries(const std::string& directory) {
  std::set<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.insert(name);
  }
  closedir(dir);
  return names;
}

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::array<Rgb, 3> kPalette{Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{170, 0, 85}};

// 4x3: every palette index, and 9, past the palette's end.
const std::uint8_t kPixels[] = {0, 1, 2, 9,  //
                                1, 1, 0, 0,  //
                                2, 0, 0, 1};

ScreenImage smallScreen() { return imageOf(4, 3, kPixels, kPalette); }

TEST(PngSnapshot, EncodesTheScreenInItsPaletteColours) {
  std::string bytes = "left from before";
  std::string reason;
  ASSERT_TRUE(encodePng(smallScreen(), bytes, reason)) << reason;
  const DecodedPng decoded =
      readPngBytes(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  ASSERT_TRUE(decoded.good);
  EXPECT_TRUE(decoded.colourMapped);
  ASSERT_EQ(decoded.width, 4);
  ASSERT_EQ(decoded.height, 3);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    const Rgb expected = kPalette[std::min<int>(kPixels[i], 2)];  // 9 shows the last colour
    EXPECT_EQ(decoded.rgb[3 * i], expected.red);
    EXPECT_EQ(decoded.rgb[3 * i + 1], expected.green);
    EXPECT_EQ(decoded.rgb[3 * i + 2], expected.blue);
  }
}

TEST(SaveDirectory, MakesTheFolderWithItsParentsAndNumbersTheSnapshots) {
  ScratchDirectory scratch;
  const std::string directory = scratch.path + "/runs/today/plots";
  std::filesystem::path prepared;
  std::string message;
  ASSERT_TRUE(prepareSaveDirectory(directory + "//", prepared, message)) << message;
  EXPECT_EQ(prepared.string(), directory);
  struct stat status {};
  ASSERT_EQ(stat(directory.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_TRUE(entries(directory).empty());  // the probe is gone

  for (const int number : {1, 2, 999, 1000}) {
    SCOPED_TRACE(number);
    std::string encoded;
    EXPECT_TRUE(saveSnapshot(prepared, number, smallScreen(), encoded, message)) << message;
  }
  EXPECT_EQ(entries(directory), (std::set<std::string>{"pass-001.png", "pass-002.png",
                                                       "pass-999.png", "pass-1000.png"}));
  EXPECT_TRUE(readPngFile(directory + "/pass-1000.png").good);
}

TEST(SaveDirectory, ReplacesASnapshotOfTheSameNameWhole) {
  ScratchDirectory scratch;
  std::ofstream(scratch.path + "/pass-001.png") << "not a picture";
  std::filesystem::path prepared;
  std::string message;
  ASSERT_TRUE(prepareSaveDirectory(scratch.path, prepared, message));
  std::string encoded;
  ASSERT_TRUE(saveSnapshot(prepared, 1, smallScreen(), encoded, message));
  const DecodedPng decoded = readPngFile(scratch.path + "/pass-001.png");
  EXPECT_TRUE(decoded.good);
  EXPECT_EQ(decoded.width, 4);
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"pass-001.png"}));
}

// A link planted at the snapshot's name, dangling or not, or at the temporary name the
// program once used, is never written through: the snapshot replaces the link itself.
TEST(SaveDirectory, NeverWritesThroughAPlantedLink) {
  ScratchDirectory scratch;
  const std::string victim = scratch.path + "/victim";
  std::ofstream(victim) << "keep me";
  const std::string plots = scratch.path + "/plots";
  ASSERT_EQ(mkdir(plots.c_str(), 0700), 0);
  ASSERT_EQ(symlink(victim.c_str(), (plots + "/pass-001.png").c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), (plots + "/pass-001.png.part").c_str()), 0);
  ASSERT_EQ(symlink((scratch.path + "/made").c_str(), (plots + "/pass-002.png").c_str()), 0);
  std::filesystem::path prepared;
  std::string message;
  ASSERT_TRUE(prepareSaveDirectory(plots, prepared, message)) << message;
  for (const int number : {1, 2}) {
    SCOPED_TRACE(number);
    std::string encoded;
    ASSERT_TRUE(saveSnapshot(prepared, number, smallScreen(), encoded, message)) << message;
    const std::string path = snapshotPath(prepared, number).string();
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(readPngFile(path).good);
  }
  EXPECT_EQ(contents(victim), "keep me");
  EXPECT_FALSE(std::filesystem::exists(scratch.path + "/made"));
  EXPECT_EQ(entries(plots),
            (std::set<std::string>{"pass-001.png", "pass-001.png.part", "pass-002.png"}));
}

TEST(SaveDirectory, RefusesWhatIsNoWritableDirectory) {
  ScratchDirectory scratch;
  const std::string file = scratch.path + "/file";
  std::ofstream(file) << "in the way";
  struct Case {
    std::string directory;
    std::string message;
  };
  // A path under a regular file cannot be made even by root.
  const Case cases[] = {
      {file, "zephra: cannot save screens in " + file + ": Not a directory"},
      {file + "/plots", "zephra: cannot save screens in " + file + "/plots: Not a directory"},
      {"", "zephra: cannot save screens in \"\": no folder given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    std::filesystem::path prepared;
    std::string message;
    EXPECT_FALSE(prepareSaveDirectory(c.directory, prepared, message));
    EXPECT_EQ(message, c.message);
  }
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"file"}));
}

TEST(SaveDirectory, RefusesADirectoryWithoutWritePermission) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  ScratchDirectory scratch;
  const std::string directory = scratch.path + "/locked";
  ASSERT_EQ(mkdir(directory.c_str(), 0500), 0);
  std::filesystem::path prepared;
  std::string message;
  EXPECT_FALSE(prepareSaveDirectory(directory, prepared, message));
  EXPECT_EQ(message, "zephra: cannot save screens in " + directory + ": Permission denied");
  chmod(directory.c_str(), 0700);
}

TEST(SaveDirectory, ReportsASnapshotThatCannotTakeItsName) {
  ScratchDirectory scratch;
  std::filesystem::path prepared;
  std::string message;
  ASSERT_TRUE(prepareSaveDirectory(scratch.path, prepared, message));
  // A directory of the snapshot's name cannot be replaced by a file.
  ASSERT_EQ(mkdir((scratch.path + "/pass-004.png").c_str(), 0700), 0);
  std::string encoded;
  EXPECT_FALSE(saveSnapshot(prepared, 4, smallScreen(), encoded, message));
  EXPECT_EQ(message, "zephra: cannot write " + scratch.path + "/pass-004.png: Is a directory");
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"pass-004.png"}));  // no leftovers
}

TEST(SaveDirectory, AFullFileSystemFailsEachSnapshotAndLeavesNothing) {
  ScratchDirectory scratch;
  const FullFileSystem full(scratch.path + "/small");
  if (!full.mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  std::filesystem::path prepared;
  std::string message;
  // A full file system still takes a new name: the folder is accepted, the snapshots fail.
  ASSERT_TRUE(prepareSaveDirectory(full.folder, prepared, message)) << message;
  std::string encoded;
  EXPECT_FALSE(saveSnapshot(prepared, 1, smallScreen(), encoded, message));
  EXPECT_EQ(message,
            "zephra: cannot write " + full.folder + "/pass-001.png: No space left on device");
  EXPECT_EQ(entries(full.folder), (std::set<std::string>{"filler"}));
  full.makeRoom();
  EXPECT_TRUE(saveSnapshot(prepared, 2, smallScreen(), encoded, message)) << message;
  EXPECT_EQ(entries(full.folder), (std::set<std::string>{"pass-002.png"}));
}

}  // namespace
}  // namespace display
