// Whole-program tests of --save-screens: the pictures a scripted run keeps are decoded and hold
// the plot where the screen mapping puts it, and the text the run writes is unchanged by them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "display/test_images.h"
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
  const display::ScratchDirectory directory;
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
  const display::ScratchDirectory directory;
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

TEST(SaveScreens, UnwritableDirectoryStopsBeforeTheDialogue) {
  const display::ScratchDirectory directory;
  ASSERT_FALSE(directory.path.empty());
  const std::string file = directory.path + "/file";
  std::ofstream(file) << "not a directory";
  const tests::ProgramRun run = runZephra({"--save-screens", file + "/plots"}, "\n2412\n");
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("cannot save screens in"), std::string::npos);
  EXPECT_EQ(run.status, 2);
}

}  // namespace
