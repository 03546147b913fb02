#include "display/sixel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display/testing/images.h"

namespace display {
namespace {

// A picture of width x height indices with the given colours, as the presentations make it.
Picture pictureOf(int width, int height, const std::uint8_t* pixels, std::span<const Rgb> colours) {
  Picture picture;
  picture.width = width;
  picture.height = height;
  picture.colourCount = static_cast<int>(colours.size());
  std::copy(colours.begin(), colours.end(), picture.colours.begin());
  picture.pixels.assign(pixels, pixels + width * height);
  picture.pixels.resize(picture.pixels.size() + kPictureSlack);
  return picture;
}

std::string sixelOf(const Picture& picture) {
  std::string out;
  encodeSixel(picture, out);
  return out;
}

// Expected strings are worked out by hand: a sixel is '?' (63) plus six bits, the band's top
// row in bit 0; '$' returns to the band's start, '-' starts the next band, '!n' repeats.
TEST(Sixel, EncodesEachColourOfABand) {
  const std::uint8_t pixels[] = {1, 0, 0, 1,  //
                                 1, 1, 0, 0,  //
                                 1, 0, 0, 0};
  // Colour 0: columns with bits none, 0+2, 0+1+2, 1+2 = '?', 'D', 'F', 'E'.
  // Colour 1: bits 0+1+2, 1, none, 0 = 'F', 'A', '?', '@'.
  EXPECT_EQ(sixelOf(pictureOf(4, 3, pixels, kTwoColours)),
            "\x1bP0;1;0q\"1;1;4;3#0;2;0;0;0#1;2;100;100;100#0?DFE$#1FA?@\x1b\\");
}

TEST(Sixel, CompressesRunsOfFourOrMore) {
  std::vector<std::uint8_t> pixels(8 * 6);
  const std::uint8_t top[] = {1, 1, 1, 0, 0, 0, 0, 1};
  std::copy(top, top + 8, pixels.begin());
  // Colour 0 lights rows 1-5 ('}' = 63 + 62) under a lit top pixel, all six ('~') elsewhere.
  EXPECT_EQ(sixelOf(pictureOf(8, 6, pixels.data(), kTwoColours)),
            "\x1bP0;1;0q\"1;1;8;6#0;2;0;0;0#1;2;100;100;100#0}}}!4~}$#1@@@!4?@\x1b\\");
}

TEST(Sixel, StartsANewBandEverySixRowsAndDropsTrailingEmptySixels) {
  std::vector<std::uint8_t> pixels(2 * 7);
  pixels[0] = 1;          // row 0, column 0
  pixels[6 * 2 + 1] = 1;  // row 6, column 1
  EXPECT_EQ(sixelOf(pictureOf(2, 7, pixels.data(), kTwoColours)),
            "\x1bP0;1;0q\"1;1;2;7#0;2;0;0;0#1;2;100;100;100#0}~$#1@-#0@$#1?@\x1b\\");
}

TEST(Sixel, GivesColoursInPercent) {
  // 170 / 255 = 66.7 %, 85 / 255 = 33.3 %.
  const std::array<Rgb, 2> palette{Rgb{0, 0, 0}, Rgb{170, 85, 255}};
  const std::uint8_t pixels[] = {1};
  EXPECT_EQ(sixelOf(pictureOf(1, 1, pixels, palette)),
            "\x1bP0;1;0q\"1;1;1;1#0;2;0;0;0#1;2;67;33;100#1@\x1b\\");
}

TEST(Sixel, GivesEachGreyLevelARegister) {
  // Three columns into two: greys 15 and 5 (a third lit), each in its own register.
  const std::uint8_t pixels[] = {1, 1, 0};
  Picture picture;
  const ScreenImage image = imageOf(3, 1, pixels, kTwoColours);
  PictureLayout layout = layoutPictureAt(image, 2, 1);
  layout.margin = 0;
  makePicture(image, layout, picture);
  const std::string sixel = sixelOf(picture);
  // Level k is 17k of 255: 33 % for 5 (85), 40 % for 6 (102).
  EXPECT_NE(sixel.find("#5;2;33;33;33#6;2;40;40;40"), std::string::npos) << sixel;
  EXPECT_TRUE(sixel.ends_with("#5?@$#15@\x1b\\")) << sixel;
}

// --- Decoding with an independent sixel decoder ---

// The sixel turned into a PNG by the decoder program and read back; not good when any step
// fails.
DecodedPng decodeWithSixel2png(const std::string& decoder, const std::string& sixel) {
  const ScratchDirectory scratch;
  if (scratch.path.empty()) return {};
  const std::string input = scratch.path + "/screen.six";
  const std::string output = scratch.path + "/screen.png";
  std::ofstream(input, std::ios::binary) << sixel;
  const std::string command = decoder + " -i " + input + " -o " + output;
  if (std::system(command.c_str()) != 0) return {};
  return readPngFile(output);
}

TEST(Sixel, AFullScreenDecodesToItsFramebuffer) {
  const std::string decoder = findOnPath("sixel2png");
  if (decoder.empty()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not on PATH";
  // Four colours whose components survive the trip through percentages exactly.
  const std::array<Rgb, 4> palette{Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{255, 0, 0},
                                   Rgb{0, 0, 255}};
  std::vector<std::uint8_t> pixels(640 * 480);
  unsigned state = 2412;
  for (std::uint8_t& pixel : pixels) {
    state = state * 1103515245u + 12345u;
    // Mostly dark with runs, like a plot: a quarter of the pixels lit in one of three colours.
    pixel = (state >> 16) % 4 == 0 ? static_cast<std::uint8_t>(1 + (state >> 20) % 3) : 0;
  }
  for (int x = 0; x < 480; ++x) pixels[240 * 640 + x] = 1;  // a line, a long run
  const DecodedPng decoded =
      decodeWithSixel2png(decoder, sixelOf(pictureOf(640, 480, pixels.data(), palette)));
  ASSERT_TRUE(decoded.good);
  ASSERT_EQ(decoded.width, 640);
  ASSERT_EQ(decoded.height, 480);
  int wrong = 0;
  for (int i = 0; i < 640 * 480; ++i) {
    const Rgb expected = palette[pixels[i]];
    const std::uint8_t* got = &decoded.rgb[3 * static_cast<std::size_t>(i)];
    if (got[0] != expected.red || got[1] != expected.green || got[2] != expected.blue) {
      if (++wrong <= 5) ADD_FAILURE() << "pixel " << i % 640 << "," << i / 640;
    }
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Sixel, AShrunkScreenDecodesToItsGreys) {
  const std::string decoder = findOnPath("sixel2png");
  if (decoder.empty()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not on PATH";
  // A CGA-sized screen of vertical stripes of one, two and three lit columns, at 80x24 cells
  // of 6x13 pixels: every grey level the decoder shows is one of the sixteen, and the stripes
  // come out as the share of their area that is lit. Registers are in whole percent, so a
  // decoded grey may be 2 off its level's 17k.
  std::vector<std::uint8_t> pixels(640 * 200);
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 640; ++x) pixels[y * 640 + x] = x % 8 < 1 + (x / 8) % 3 ? 1 : 0;
  }
  const ScreenImage image = imageOf(640, 200, pixels.data(), kTwoColours);
  const PictureLayout layout = layoutPicture(image, 480, 299);
  Picture picture;
  makePicture(image, layout, picture);
  const DecodedPng decoded = decodeWithSixel2png(decoder, sixelOf(picture));
  ASSERT_TRUE(decoded.good);
  ASSERT_EQ(decoded.width, 396);  // 388 + 2 * 4
  ASSERT_EQ(decoded.height, 299);
  // The mean brightness of a row is the lit share of the screen: (1 + 2 + 3) / 24 = 1 / 4.
  const int y = 150;
  long long sum = 0;
  for (int x = 4; x < 4 + 388; ++x) {
    const std::uint8_t grey = decoded.rgb[3 * static_cast<std::size_t>(y * decoded.width + x)];
    EXPECT_LE(std::min(grey % 17, 17 - grey % 17), 2) << "column " << x << " is no grey level";
    sum += grey;
  }
  EXPECT_NEAR(static_cast<double>(sum) / 388, 255.0 / 4, 2.0);
  // The margin is black.
  for (int x = 0; x < decoded.width; ++x)
    EXPECT_EQ(decoded.rgb[3 * static_cast<std::size_t>(x)], 0);
}

}  // namespace
}  // namespace display
