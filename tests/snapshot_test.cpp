// Whole-program tests of --save-screens: the pictures a scripted run keeps are decoded and hold
// the plot where the screen mapping puts it, and the text the run writes is unchanged by them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "display/testing/images.h"
#include "files/testing/full_file_system.h"
#include "files/testing/scratch_folder.h"
#include "tests/program_run.h"

namespace {

using tests::readFile;
using tests::runZephra;

const std::string kSessionsDir = ZEPHRA_SESSIONS_DIR;

bool lit(const display::DecodedPng& png, int x, int y) {
  const auto at = static_cast<std::size_t>((y * png.width + x) * 3);
  return png.rgb[at] != 0 || png.rgb[at + 1] != 0 || png.rgb[at + 2] != 0;
}

struct Pixel {
  const char* what;
  int x;
  int y;
};

// Two passes, 2412 and then 0012, each kept as it stands at the wait after its plot.
TEST(SaveScreens, KeepsEveryPassWithItsPlot) {
  const files::ScratchFolder directory;
  ASSERT_FALSE(directory.path.empty());
  const std::string plots = directory.path + "/plots";
  const tests::ProgramRun run =
      runZephra({"--save-screens", plots}, "\n2412\n2\n\n1\n2\n12\n2\n\n2\n\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");

  // Physical pixels worked out by hand: x = w 0.479 + 0.5 truncated, y = 240 - (the same for
  // the ordinate's world value), world values truncated toward zero from 10 x percent.
  const std::vector<Pixel> frameAndChord = {
      {"frame top-left", 0, 0},     {"frame bottom-right", 479, 479}, {"frame top-right", 479, 0},
      {"chord line start", 0, 240}, {"chord line middle", 200, 240},  {"chord line end", 479, 240}};
  const struct {
    const char* file;
    std::vector<Pixel> points;
  } passes[] = {
      {"/pass-001.png",
       {{"2412 upper at 50 % (7.2425)", 240, 206},
        {"2412 lower at 50 % (-3.3462)", 240, 255},
        {"2412 mean line at 50 % (1.9444)", 240, 231},
        {"2412 upper at 30 % (7.8786)", 144, 203},
        {"2412 lower at 30 % (-4.1286)", 144, 259}}},
      // The lower surface lands one pixel nearer the chord than the mirror of the upper:
      // world 52 maps to 25, world -52 to -24.
      {"/pass-002.png",
       {{"0012 upper at 50 % (5.294)", 240, 215}, {"0012 lower at 50 % (-5.294)", 240, 264}}},
  };
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.file);
    const display::DecodedPng png = display::readPngFile(plots + pass.file);
    ASSERT_TRUE(png.good);
    EXPECT_EQ(png.width, 640);
    EXPECT_EQ(png.height, 480);
    for (const Pixel& pixel : frameAndChord) EXPECT_TRUE(lit(png, pixel.x, pixel.y)) << pixel.what;
    for (const Pixel& pixel : pass.points) EXPECT_TRUE(lit(png, pixel.x, pixel.y)) << pixel.what;
    // Right of the frame, below the report's last line: nothing.
    EXPECT_FALSE(lit(png, 600, 470));
  }
  struct stat third {};
  EXPECT_NE(stat((plots + "/pass-003.png").c_str(), &third), 0);
}

TEST(SaveScreens, TextOutputStaysByteForByte) {
  const files::ScratchFolder directory;
  ASSERT_FALSE(directory.path.empty());
  const std::string input = readFile(kSessionsDir + "/2412-unscaled.in");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--save-screens", directory.path},
        std::vector<std::string>{"--display", "text", "--save-screens", directory.path},
        std::vector<std::string>{"--display", "sixel"}}) {
    SCOPED_TRACE(arguments[1]);
    const tests::ProgramRun run = runZephra(arguments, input);
    EXPECT_EQ(run.out, readFile(kSessionsDir + "/2412-unscaled.out"));
    EXPECT_EQ(run.status, 0);
  }
}

// Snapshots that cannot be written are each named with the reason; the dialogue's text is
// unchanged, and the run ends with status 4.
TEST(SaveScreens, AFullFileSystemNamesEveryLostSnapshotAndEndsWithFour) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const files::FullFileSystem full(scratch.path + "/full");
  if (!full.mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  const std::string plots = full.folder + "/plots";
  const std::string input = "\n2412\n2\n\n1\n1\n2\n\n2\n\n";  // two passes
  const tests::ProgramRun run = runZephra({"--save-screens", plots}, input);
  EXPECT_EQ(run.out, runZephra({}, input).out);
  EXPECT_EQ(run.err, "zephra: cannot write " + plots + "/pass-001.png: No space left on device\n" +
                         "zephra: cannot write " + plots +
                         "/pass-002.png: No space left on device\n");
  EXPECT_EQ(run.status, 4);
}

// Room lost in the middle of a run: the snapshots before are kept whole, each one after is
// named, and the dialogue goes on to its end.
TEST(SaveScreens, RoomLostWhileSavingIsReportedForEachSnapshotAfter) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const struct {
    const char* name;
    const char* command;  // run between the first pass and the second; %s is the folder
    const char* reason;
  } cases[] = {
      {"disk-full", "head -c 1M /dev/zero > '%s/filler' 2>/dev/null; true",
       "No space left on device"},
      {"read-only", "mount -o remount,ro '%s'", "Read-only file system"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const files::FullFileSystem small(scratch.path + "/" + c.name);
    if (!small.mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    small.makeRoom();
    tests::RunningProgram running = tests::startZephra({"--save-screens", small.folder}, {});
    tests::feed(running, "\n2412\n2\n");
    // The first snapshot is written when the plot waits for Enter.
    const std::string first = small.folder + "/pass-001.png";
    for (int tries = 0; tries < 1000 && !display::readPngFile(first).good; ++tries) {
      usleep(10000);
    }
    ASSERT_TRUE(display::readPngFile(first).good);
    std::array<char, 512> command{};
    std::snprintf(command.data(), command.size(), c.command, small.folder.c_str());
    ASSERT_EQ(std::system(command.data()), 0);
    tests::feed(running, "\n1\n1\n2\n\n1\n1\n2\n\n2\n\n");  // two more passes
    tests::closeInput(running);
    const tests::ProgramRun run = tests::waitForZephra(running);
    EXPECT_EQ(run.err, "zephra: cannot write " + small.folder + "/pass-002.png: " + c.reason +
                           "\n" + "zephra: cannot write " + small.folder +
                           "/pass-003.png: " + c.reason + "\n");
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.out.find(" DO YOU WANT TO CONTINUE? 1) YES 2) NO\r\n             PROGRAM"),
              std::string::npos);  // the closing screen came
    EXPECT_TRUE(display::readPngFile(first).good);
  }
}

// Links planted at the names a run writes (the snapshot's, and the temporary name once used)
// are never followed: the file they point at keeps its content.
TEST(SaveScreens, APlantedLinkIsNeverFollowed) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::string victim = scratch.path + "/victim";
  std::ofstream(victim) << "keep me";
  const std::string plots = scratch.path + "/plots";
  ASSERT_EQ(mkdir(plots.c_str(), 0700), 0);
  for (const char* name : {"/pass-001.png", "/pass-001.png.part", "/.pass-001.png.part"}) {
    ASSERT_EQ(symlink(victim.c_str(), (plots + name).c_str()), 0) << name;
  }
  const tests::ProgramRun run = runZephra({"--save-screens", plots}, "\n2412\n2\n\n2\n\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(readFile(victim), "keep me");
  struct stat status {};
  ASSERT_EQ(lstat((plots + "/pass-001.png").c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_TRUE(display::readPngFile(plots + "/pass-001.png").good);
}

// Three runs saving into one folder at once: each ends well, every picture is whole and no
// temporary is left behind.
TEST(SaveScreens, RunsSharingAFolderEachEndWellWithEveryPictureWhole) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::string plots = scratch.path + "/shared/plots";  // made by whichever run is first
  std::string input = "\n2412\n2\n\n";
  for (int pass = 0; pass < 40; ++pass) input += "1\n1\n2\n\n";
  input += "2\n\n";
  std::vector<tests::RunningProgram> runs;
  runs.reserve(3);
  for (int k = 0; k < 3; ++k) runs.push_back(tests::startZephra({"--save-screens", plots}, {}));
  for (tests::RunningProgram& running : runs) {
    tests::feed(running, input);
    tests::closeInput(running);
  }
  for (tests::RunningProgram& running : runs) {
    const tests::ProgramRun run = tests::waitForZephra(running);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
  const std::set<std::string> names = tests::namesIn(plots);
  EXPECT_EQ(names.size(), 41u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_EQ(name.size(), std::string("pass-001.png").size());
    const display::DecodedPng png = display::readPngFile(plots + "/" + name);
    EXPECT_TRUE(png.good);
    EXPECT_EQ(png.width, 640);
  }
}

}  // namespace
