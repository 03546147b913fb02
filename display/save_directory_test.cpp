#include "display/save_directory.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <set>
#include <sstream>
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

const std::array<Rgb, 3> kPalette{Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{170, 0, 85}};

// 4x3: every palette index, and 9, past the palette's end.
const std::uint8_t kPixels[] = {0, 1, 2, 9,  //
                                1, 1, 0, 0,  //
                                2, 0, 0, 1};

ScreenImage smallScreen() { return imageOf(4, 3, kPixels, kPalette); }

TEST(PngSnapshot, WritesTheScreenInItsPaletteColours) {
  ScratchDirectory scratch;
  const std::string path = scratch.path + "/screen.png";
  std::array<char, kReasonLength> reason{};
  ASSERT_TRUE(writePng(smallScreen(), path.c_str(), reason)) << reason.data();
  const DecodedPng decoded = readPngFile(path);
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

TEST(PngSnapshot, ReportsAFileThatCannotBeCreated) {
  std::array<char, kReasonLength> reason{};
  EXPECT_FALSE(writePng(smallScreen(), "/nonexistent-zephra-directory/screen.png", reason));
  EXPECT_STREQ(reason.data(), "No such file or directory");
}

TEST(SaveDirectory, CreatesAMissingDirectoryAndNumbersTheSnapshots) {
  ScratchDirectory scratch;
  const std::string directory = scratch.path + "/plots";
  std::array<char, kPathLength> prepared{};
  std::array<char, kMessageLength> message{};
  ASSERT_TRUE(prepareSaveDirectory(directory + "/", prepared, message)) << message.data();
  EXPECT_EQ(std::string(prepared.data()), directory);
  struct stat status {};
  ASSERT_EQ(stat(directory.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_TRUE(entries(directory).empty());  // the probe file is gone

  for (const int number : {1, 2, 999, 1000}) {
    SCOPED_TRACE(number);
    EXPECT_TRUE(saveSnapshot(prepared, number, smallScreen(), message)) << message.data();
  }
  EXPECT_EQ(entries(directory), (std::set<std::string>{"pass-001.png", "pass-002.png",
                                                       "pass-999.png", "pass-1000.png"}));
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"plots"}));
  EXPECT_TRUE(readPngFile(directory + "/pass-1000.png").good);
}

TEST(SaveDirectory, ReplacesASnapshotOfTheSameName) {
  ScratchDirectory scratch;
  std::ofstream(scratch.path + "/pass-001.png") << "not a picture";
  std::array<char, kPathLength> prepared{};
  std::array<char, kMessageLength> message{};
  ASSERT_TRUE(prepareSaveDirectory(scratch.path, prepared, message));
  ASSERT_TRUE(saveSnapshot(prepared, 1, smallScreen(), message));
  const DecodedPng decoded = readPngFile(scratch.path + "/pass-001.png");
  EXPECT_TRUE(decoded.good);
  EXPECT_EQ(decoded.width, 4);
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"pass-001.png"}));
}

TEST(SaveDirectory, RefusesWhatIsNoWritableDirectory) {
  ScratchDirectory scratch;
  const std::string file = scratch.path + "/file";
  std::ofstream(file) << "in the way";
  struct Case {
    std::string directory;
    std::string message;
  };
  // A path under a regular file cannot be created even by root.
  const Case cases[] = {
      {file, "zephra: cannot save screens in " + file + ": not a directory"},
      {file + "/plots", "zephra: cannot save screens in " + file + "/plots: Not a directory"},
      {scratch.path + "/a/b",
       "zephra: cannot save screens in " + scratch.path + "/a/b: No such file or directory"},
      {"", "zephra: cannot save screens in \"\": no directory given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    std::array<char, kPathLength> prepared{};
    std::array<char, kMessageLength> message{};
    EXPECT_FALSE(prepareSaveDirectory(c.directory, prepared, message));
    EXPECT_EQ(std::string(message.data()), c.message);
  }
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"file"}));
}

TEST(SaveDirectory, RefusesADirectoryWithoutWritePermission) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  ScratchDirectory scratch;
  const std::string directory = scratch.path + "/locked";
  ASSERT_EQ(mkdir(directory.c_str(), 0500), 0);
  std::array<char, kPathLength> prepared{};
  std::array<char, kMessageLength> message{};
  EXPECT_FALSE(prepareSaveDirectory(directory, prepared, message));
  EXPECT_EQ(std::string(message.data()),
            "zephra: cannot save screens in " + directory + ": Permission denied");
  chmod(directory.c_str(), 0700);
}

TEST(SaveDirectory, ReportsASnapshotThatCannotTakeItsName) {
  ScratchDirectory scratch;
  std::array<char, kPathLength> prepared{};
  std::array<char, kMessageLength> message{};
  ASSERT_TRUE(prepareSaveDirectory(scratch.path, prepared, message));
  // A directory of the snapshot's name cannot be replaced by a file.
  ASSERT_EQ(mkdir((scratch.path + "/pass-004.png").c_str(), 0700), 0);
  EXPECT_FALSE(saveSnapshot(prepared, 4, smallScreen(), message));
  EXPECT_EQ(std::string(message.data()),
            "zephra: cannot write " + scratch.path + "/pass-004.png: Is a directory");
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"pass-004.png"}));  // no leftovers
}

}  // namespace
}  // namespace display
