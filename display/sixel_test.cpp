#include "display/sixel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "display/test_images.h"

namespace display {
namespace {

std::string sixelOf(const ScreenImage& image, int width, int height) {
  PictureScale scale;
  scalePicture(image, width, height, scale);
  std::string out;
  encodeSixel(image, scale, out);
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
  EXPECT_EQ(sixelOf(imageOf(4, 3, pixels, kTwoColours), 4, 3),
            "\x1bP0;1;0q\"1;1;4;3#0;2;0;0;0#1;2;100;100;100#0?DFE$#1FA?@\x1b\\");
}

TEST(Sixel, CompressesRunsOfFourOrMore) {
  std::vector<std::uint8_t> pixels(8 * 6);
  const std::uint8_t top[] = {1, 1, 1, 0, 0, 0, 0, 1};
  std::copy(top, top + 8, pixels.begin());
  // Colour 0 lights rows 1-5 ('}' = 63 + 62) under a lit top pixel, all six ('~') elsewhere.
  EXPECT_EQ(sixelOf(imageOf(8, 6, pixels.data(), kTwoColours), 8, 6),
            "\x1bP0;1;0q\"1;1;8;6#0;2;0;0;0#1;2;100;100;100#0}}}!4~}$#1@@@!4?@\x1b\\");
}

TEST(Sixel, StartsANewBandEverySixRowsAndDropsTrailingEmptySixels) {
  std::vector<std::uint8_t> pixels(2 * 7);
  pixels[0] = 1;          // row 0, column 0
  pixels[6 * 2 + 1] = 1;  // row 6, column 1
  EXPECT_EQ(sixelOf(imageOf(2, 7, pixels.data(), kTwoColours), 2, 7),
            "\x1bP0;1;0q\"1;1;2;7#0;2;0;0;0#1;2;100;100;100#0}~$#1@-#0@$#1?@\x1b\\");
}

TEST(Sixel, GivesColoursInPercent) {
  // 170 / 255 = 66.7 %, 85 / 255 = 33.3 %.
  const std::array<Rgb, 2> palette{Rgb{0, 0, 0}, Rgb{170, 85, 255}};
  const std::uint8_t pixels[] = {1};
  EXPECT_EQ(sixelOf(imageOf(1, 1, pixels, palette), 1, 1),
            "\x1bP0;1;0q\"1;1;1;1#0;2;0;0;0#1;2;67;33;100#1@\x1b\\");
}

TEST(Sixel, RepeatsRowsOfAStretchedScreen) {
  // Two rows shown three tall: rows 0 and 1 show image row 0, row 2 shows image row 1.
  const std::uint8_t pixels[] = {1, 0,  //
                                 0, 1};
  // Colour 0: column 0 lit in row 2 ('C' = 63 + 4), column 1 in rows 0 and 1 ('B' = 63 + 3).
  EXPECT_EQ(sixelOf(imageOf(2, 2, pixels, kTwoColours), 2, 3),
            "\x1bP0;1;0q\"1;1;2;3#0;2;0;0;0#1;2;100;100;100#0CB$#1BC\x1b\\");
}

// --- Decoding with an independent sixel decoder ---

std::string findOnPath(const char* program) {
  const char* path = std::getenv("PATH");
  std::string directories = path == nullptr ? "" : path;
  std::size_t start = 0;
  while (start <= directories.size()) {
    std::size_t end = directories.find(':', start);
    if (end == std::string::npos) end = directories.size();
    std::string candidate = directories.substr(start, end - start) + "/" + program;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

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
  const ScreenImage image = imageOf(640, 480, pixels.data(), palette);
  const DecodedPng decoded = decodeWithSixel2png(decoder, sixelOf(image, 640, 480));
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

TEST(Sixel, ATwoHundredLineScreenDecodesFourHundredEightyRowsTall) {
  const std::string decoder = findOnPath("sixel2png");
  if (decoder.empty()) GTEST_SKIP() << "sixel2png (libsixel-bin) is not on PATH";
  // Each image row carries its own number in binary in its first eight pixels.
  std::vector<std::uint8_t> pixels(640 * 200);
  for (int y = 0; y < 200; ++y) {
    for (int bit = 0; bit < 8; ++bit) pixels[y * 640 + bit] = (y >> bit) & 1;
  }
  const ScreenImage image = imageOf(640, 200, pixels.data(), kTwoColours);
  PictureScale scale;
  fitPicture(image, 4000, 4000, scale);
  std::string sixel;
  encodeSixel(image, scale, sixel);
  const DecodedPng decoded = decodeWithSixel2png(decoder, sixel);
  ASSERT_TRUE(decoded.good);
  ASSERT_EQ(decoded.width, 640);
  ASSERT_EQ(decoded.height, 480);
  // 480 rows of 200 repeated in order: every image row two or three times (480 / 200 = 2.4).
  std::array<int, 200> shown{};
  int previous = 0;
  for (int y = 0; y < 480; ++y) {
    int number = 0;
    for (int bit = 0; bit < 8; ++bit) {
      if (decoded.rgb[3 * static_cast<std::size_t>(y * 640 + bit)] != 0) number |= 1 << bit;
    }
    ASSERT_LT(number, 200) << "row " << y;
    ASSERT_GE(number, previous) << "row " << y;
    previous = number;
    ++shown[number];
  }
  for (int row = 0; row < 200; ++row) {
    SCOPED_TRACE(row);
    EXPECT_GE(shown[row], 2);
    EXPECT_LE(shown[row], 3);
  }
}

}  // namespace
}  // namespace display
