#include "driver/pass_saver.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "display/testing/images.h"
#include "files/testing/full_file_system.h"
#include "files/testing/locked_folder.h"
#include "files/testing/scratch_folder.h"
#include "output/program_output.h"

namespace driver {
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

const std::array<display::Rgb, 2> kPalette{display::Rgb{0, 0, 0}, display::Rgb{255, 255, 255}};
const std::uint8_t kPixels[] = {0, 1, 1, 0,  //
                                1, 0, 0, 1};

// A 4x2 screen, as the plot's wait would hand it up.
display::ScreenImage smallScreen() { return display::imageOf(4, 2, kPixels, kPalette); }

// A saver and the run's output on string streams.
struct Saving {
  std::ostringstream out;
  std::ostringstream errors;
  output::ProgramOutput output;
  PassSaver saver;
  Saving() { output::bindStreams(output, out, errors); }
  bool start(const SaveFolders& folders) { return startSaving(saver, folders, output); }
  // One pass of designation, unscaled unless a chord is given.
  void pass(std::int32_t designation, float chord = 0.0f) {
    report::ScaleChoice scale;
    if (chord != 0.0f) scale = {1, chord};
    savePass(saver, designation, scale, smallScreen(), output);
  }
};

TEST(PassSaver, MakesTheFolderWithItsParentsAndNumbersThePasses) {
  files::ScratchFolder scratch;
  const std::string directory = scratch.path + "/runs/today/plots";
  Saving saving;
  ASSERT_TRUE(saving.start({directory + "//", "", ""})) << saving.errors.str();
  EXPECT_EQ(saving.saver.screens.string(), directory);
  struct stat status {};
  ASSERT_EQ(stat(directory.c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_TRUE(entries(directory).empty());  // the probe is gone

  saving.pass(2412);
  saving.pass(12);
  saving.saver.pass = 998;
  saving.pass(2412);
  saving.pass(2412);
  EXPECT_EQ(saving.errors.str(), "");
  EXPECT_EQ(entries(directory), (std::set<std::string>{"pass-001.png", "pass-002.png",
                                                       "pass-999.png", "pass-1000.png"}));
  const display::DecodedPng png = display::readPngFile(directory + "/pass-1000.png");
  ASSERT_TRUE(png.good);
  EXPECT_EQ(png.width, 4);
  EXPECT_EQ(png.height, 2);
  EXPECT_EQ(png.rgb[3], 255);  // pixel (1, 0) is lit
  EXPECT_EQ(png.rgb[0], 0);
}

// One number for every file of a pass; a designation without thickness gets a screen but no
// section, and its number stays unused for the others.
TEST(PassSaver, OneNumberNamesEveryFileOfAPass) {
  files::ScratchFolder scratch;
  Saving saving;
  ASSERT_TRUE(saving.start({scratch.path, scratch.path, ""}));
  saving.pass(12);
  saving.pass(2400);
  saving.pass(12, 1000.3f);
  EXPECT_EQ(saving.errors.str(), "");
  EXPECT_EQ(entries(scratch.path),
            (std::set<std::string>{"pass-001.png", "pass-001.dat", "pass-002.png", "pass-003.png",
                                   "pass-003.dat"}));
  // 0012's upper trailing edge by hand: x = 1, y = 5 x 0.12 x (0.2969 - 0.1260 - 0.3516 +
  // 0.2843 - 0.1015) = 0.00126 of the chord.
  const std::string unscaled = contents(scratch.path + "/pass-001.dat");
  EXPECT_EQ(unscaled.substr(0, unscaled.find('\n', 10) + 1), "NACA 0012\n1.000000 0.001260\n");
  // Scaled by the chord as typed, 1000.3 inches, not the float read of it (1000.29998779...).
  const std::string scaled = contents(scratch.path + "/pass-003.dat");
  EXPECT_EQ(scaled.substr(0, scaled.find('\n', 10) + 1), "NACA 0012\n1000.300000 1.260378\n");
}

TEST(PassSaver, ReplacesAFileOfTheSameNameWhole) {
  files::ScratchFolder scratch;
  std::ofstream(scratch.path + "/pass-001.png") << "not a picture";
  Saving saving;
  ASSERT_TRUE(saving.start({scratch.path, "", ""}));
  saving.pass(2412);
  EXPECT_TRUE(display::readPngFile(scratch.path + "/pass-001.png").good);
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"pass-001.png"}));
}

// A link planted at a pass file's name, dangling or not, or at the temporary name the program
// once used, is never written through: the file replaces the link itself.
TEST(PassSaver, NeverWritesThroughAPlantedLink) {
  files::ScratchFolder scratch;
  const std::string victim = scratch.path + "/victim";
  std::ofstream(victim) << "keep me";
  const std::string plots = scratch.path + "/plots";
  ASSERT_EQ(mkdir(plots.c_str(), 0700), 0);
  ASSERT_EQ(symlink(victim.c_str(), (plots + "/pass-001.png").c_str()), 0);
  ASSERT_EQ(symlink(victim.c_str(), (plots + "/pass-001.png.part").c_str()), 0);
  ASSERT_EQ(symlink((scratch.path + "/made").c_str(), (plots + "/pass-002.dat").c_str()), 0);
  Saving saving;
  ASSERT_TRUE(saving.start({plots, plots, ""}));
  saving.pass(2412);
  saving.pass(2412);
  EXPECT_EQ(saving.errors.str(), "");
  for (const char* name : {"/pass-001.png", "/pass-002.dat"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(std::filesystem::is_symlink(plots + name));
  }
  EXPECT_TRUE(display::readPngFile(plots + "/pass-001.png").good);
  EXPECT_EQ(contents(victim), "keep me");
  EXPECT_FALSE(std::filesystem::exists(scratch.path + "/made"));
}

// Each kind's folder is refused in one line that names the kind, the folder and the reason.
TEST(PassSaver, RefusesWhatIsNoFolderForFiles) {
  files::ScratchFolder scratch;
  const std::string file = scratch.path + "/file";
  std::ofstream(file) << "in the way";
  struct Case {
    std::string screens;
    std::string coordinates;
    std::string message;
  };
  // A path under a regular file cannot be made even by root.
  const Case cases[] = {
      {file, "", "zephra: cannot save screens in " + file + ": Not a directory\n"},
      {"", file + "/plots",
       "zephra: cannot save coordinates in " + file + "/plots: Not a directory\n"},
      {scratch.path, file, "zephra: cannot save coordinates in " + file + ": Not a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Saving saving;
    EXPECT_FALSE(saving.start({c.screens, c.coordinates, ""}));
    EXPECT_EQ(saving.errors.str(), c.message);
  }
  std::filesystem::path prepared;
  std::string message;
  EXPECT_FALSE(prepareSaveFolder("", "zephra: cannot save templates: ", prepared, message));
  EXPECT_EQ(message, "zephra: cannot save templates: \"\": no folder given");
  EXPECT_EQ(entries(scratch.path), (std::set<std::string>{"file"}));
}

// A folder that takes no new file is refused at start, whichever kind it is for: read-only
// for root too when it is a read-only file system.
TEST(PassSaver, RefusesAFolderThatTakesNoFile) {
  files::ScratchFolder scratch;
  const files::LockedFolder locked(scratch.path + "/locked");
  if (!locked.locked) GTEST_SKIP() << "no folder can be locked here";
  std::filesystem::path prepared;
  std::string message;
  EXPECT_FALSE(
      prepareSaveFolder(locked.folder, "zephra: cannot save templates: ", prepared, message));
  EXPECT_EQ(message, "zephra: cannot save templates: " + locked.folder + ": " + locked.reason);
  Saving saving;
  EXPECT_FALSE(saving.start({locked.folder, "", ""}));
  EXPECT_EQ(saving.errors.str(),
            "zephra: cannot save screens in " + locked.folder + ": " + locked.reason + "\n");
}

TEST(PassSaver, NamesEveryFileThatCannotTakeItsNameAndCountsIt) {
  files::ScratchFolder scratch;
  // A folder of a file's name cannot be replaced by a file.
  ASSERT_EQ(mkdir((scratch.path + "/pass-002.png").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((scratch.path + "/pass-003.dat").c_str(), 0700), 0);
  Saving saving;
  ASSERT_TRUE(saving.start({scratch.path, scratch.path, ""}));
  for (int pass = 0; pass < 4; ++pass) saving.pass(2412);
  EXPECT_EQ(saving.errors.str(), "zephra: cannot write " + scratch.path +
                                     "/pass-002.png: Is a directory\n"
                                     "zephra: cannot write " +
                                     scratch.path + "/pass-003.dat: Is a directory\n");
  EXPECT_EQ(saving.output.unsavedFiles, 2);
  EXPECT_EQ(saving.out.str(), "");
  EXPECT_EQ(entries(scratch.path),
            (std::set<std::string>{"pass-001.png", "pass-001.dat", "pass-002.png", "pass-002.dat",
                                   "pass-003.png", "pass-003.dat", "pass-004.png",
                                   "pass-004.dat"}));  // and no leftovers
}

TEST(PassSaver, AFullFileSystemFailsEachFileAndLeavesNothing) {
  files::ScratchFolder scratch;
  const files::FullFileSystem full(scratch.path + "/small");
  if (!full.mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  // A full file system still takes a new name: the folder is accepted, the files fail.
  Saving saving;
  ASSERT_TRUE(saving.start({full.folder, full.folder, ""})) << saving.errors.str();
  saving.pass(2412);
  EXPECT_EQ(saving.errors.str(),
            "zephra: cannot write " + full.folder + "/pass-001.dat: No space left on device\n" +
                "zephra: cannot write " + full.folder + "/pass-001.png: No space left on device\n");
  EXPECT_EQ(saving.output.unsavedFiles, 2);
  EXPECT_EQ(entries(full.folder), (std::set<std::string>{"filler"}));
  full.makeRoom();
  saving.pass(2412);
  EXPECT_EQ(saving.output.unsavedFiles, 2);
  EXPECT_EQ(entries(full.folder), (std::set<std::string>{"pass-002.png", "pass-002.dat"}));
}

// Nothing to keep, nothing written: a saver started without folders, and a screen without
// pixels (the text mode's).
TEST(PassSaver, SavesNothingNotAskedFor) {
  files::ScratchFolder scratch;
  Saving idle;
  ASSERT_TRUE(idle.start({"", "", ""}));
  idle.pass(2412);
  EXPECT_EQ(idle.saver.pass, 1);
  Saving saving;
  ASSERT_TRUE(saving.start({scratch.path, "", ""}));
  savePass(saving.saver, 2412, report::ScaleChoice{}, display::ScreenImage{}, saving.output);
  EXPECT_TRUE(entries(scratch.path).empty());
  EXPECT_EQ(idle.errors.str() + saving.errors.str(), "");
}

}  // namespace
}  // namespace driver
