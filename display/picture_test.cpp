#include "display/picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "display/test_images.h"

namespace display {
namespace {

using Rows = std::vector<std::vector<std::uint8_t>>;

// Every row of the picture as colour indices, top row first.
Rows pictureRows(const ScreenImage& image, const PictureScale& scale) {
  Rows rows(static_cast<std::size_t>(scale.height),
            std::vector<std::uint8_t>(static_cast<std::size_t>(scale.width)));
  for (int y = 0; y < scale.height; ++y) pictureRow(image, scale, y, rows[y]);
  return rows;
}

TEST(Picture, ScreensGetTheProportionsOfAFourToThreeMonitor) {
  struct Case {
    int width, height, pictureWidth, pictureHeight;
  };
  // The heights a 4:3 monitor gave each screen: three quarters of its width.
  const Case cases[] = {
      {640, 200, 640, 480}, {640, 350, 640, 480}, {720, 348, 720, 540},
      {640, 400, 640, 480}, {640, 480, 640, 480},
  };
  const std::vector<std::uint8_t> pixels(720 * 480);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    PictureScale scale;
    fitPicture(imageOf(c.width, c.height, pixels.data(), kTwoColours), 4000, 4000, scale);
    EXPECT_EQ(scale.width, c.pictureWidth);
    EXPECT_EQ(scale.height, c.pictureHeight);
  }
}

TEST(Picture, ShrinksToFitWithItsProportionsKept) {
  struct Case {
    int availableWidth, availableHeight, pictureWidth, pictureHeight;
  };
  const Case cases[] = {
      {640, 480, 640, 480},   // fits exactly
      {320, 1000, 320, 240},  // width-limited: half size
      {1000, 240, 320, 240},  // height-limited: half size
      {800, 460, 613, 460},   // 80x24 cells of 10x20 pixels, one row kept free: 640*460/480
      {1, 1, 1, 1},
  };
  const std::vector<std::uint8_t> pixels(640 * 480);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.availableWidth << "x" << c.availableHeight);
    PictureScale scale;
    fitPicture(imageOf(640, 480, pixels.data(), kTwoColours), c.availableWidth, c.availableHeight,
               scale);
    EXPECT_EQ(scale.width, c.pictureWidth);
    EXPECT_EQ(scale.height, c.pictureHeight);
  }
}

TEST(Picture, StretchesByRepeatingTheNearestRow) {
  // Two rows shown three tall: picture rows 0 and 1 show image row 0, row 2 shows row 1.
  const std::uint8_t pixels[] = {1, 0, 0, 1,  //
                                 0, 1, 1, 0};
  const ScreenImage image = imageOf(4, 2, pixels, kTwoColours);
  PictureScale scale;
  fitPicture(image, 100, 100, scale);
  ASSERT_EQ(scale.width, 4);
  ASSERT_EQ(scale.height, 3);
  EXPECT_EQ(pictureRows(image, scale), (Rows{{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}}));
}

TEST(Picture, AShrunkPixelTakesTheHighestIndexOfItsBlock) {
  // 8x6 shown 4x3: each picture pixel covers a 2x2 block.
  const std::uint8_t pixels[] = {
      0, 0, 0, 0, 0, 0, 0, 0,  //
      0, 1, 0, 0, 0, 0, 0, 0,  //
      0, 0, 2, 0, 0, 0, 0, 0,  //
      0, 0, 0, 1, 0, 0, 0, 0,  //
      0, 0, 0, 0, 0, 0, 0, 0,  //
      0, 0, 0, 0, 0, 0, 0, 1,  //
  };
  const std::array<Rgb, 3> palette{Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{255, 0, 0}};
  const ScreenImage image = imageOf(8, 6, pixels, palette);
  PictureScale scale;
  scalePicture(image, 4, 3, scale);
  EXPECT_EQ(pictureRows(image, scale), (Rows{{1, 0, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 1}}));
}

TEST(Picture, ShrinksUnevenBlocksOfOneAndTwoColumns) {
  // Five columns shown three wide: picture columns cover image columns 0, 1-2 and 3-4.
  const std::uint8_t pixels[] = {0, 0, 1, 0, 2,  //
                                 1, 0, 0, 0, 0};
  const std::array<Rgb, 3> palette{Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{255, 0, 0}};
  const ScreenImage image = imageOf(5, 2, pixels, palette);
  PictureScale scale;
  scalePicture(image, 3, 2, scale);
  EXPECT_EQ(pictureRows(image, scale), (Rows{{0, 1, 2}, {1, 0, 0}}));
  // Both rows in one: the highest of each 1x2 or 2x2 block.
  PictureScale single;
  scalePicture(image, 3, 1, single);
  EXPECT_EQ(pictureRows(image, single), (Rows{{1, 1, 2}}));
}

TEST(Picture, ALitPixelSurvivesAnyShrinking) {
  // One lit pixel in the middle of a 640x480 screen, shown 3x2: its block shows it.
  std::vector<std::uint8_t> pixels(640 * 480);
  pixels[301 * 640 + 333] = 1;
  const ScreenImage image = imageOf(640, 480, pixels.data(), kTwoColours);
  PictureScale scale;
  scalePicture(image, 3, 2, scale);
  // Column 333 is in the second third (213..426), row 301 in the lower half.
  EXPECT_EQ(pictureRows(image, scale), (Rows{{0, 0, 0}, {0, 1, 0}}));
}

TEST(Picture, IndicesPastThePaletteShowItsLastColour) {
  const std::uint8_t pixels[] = {0, 1, 7, 200};
  const ScreenImage image = imageOf(4, 1, pixels, kTwoColours);
  PictureScale scale;
  scalePicture(image, 4, 1, scale);
  EXPECT_EQ(pictureRows(image, scale), (Rows{{0, 1, 1, 1}}));
  EXPECT_EQ(indexColour(image, 7).red, 255);

  const ScreenImage noPalette = imageOf(4, 1, pixels, {});
  EXPECT_EQ(indexColour(noPalette, 0).green, 0);
  EXPECT_EQ(indexColour(noPalette, 3).green, 255);
}

TEST(Picture, MapsTheTextCursorOntoThePicture) {
  const std::vector<std::uint8_t> pixels(640 * 200);
  const ScreenImage image = imageOf(640, 200, pixels.data(), kTwoColours);
  PictureScale scale;
  fitPicture(image, 4000, 4000, scale);  // 640x480
  // Row 8 of 8-pixel cells starts at image row 64, which picture row 64 * 2.4 = 153.6 does not
  // show yet (153 * 200 / 480 = 63.75 is row 63); row 154 is the first to show it.
  EXPECT_EQ(pictureY(scale, 64), 154);
  EXPECT_EQ(pictureY(scale, 0), 0);
  EXPECT_EQ(pictureX(scale, 80), 80);
  PictureScale half;
  scalePicture(image, 320, 240, half);
  EXPECT_EQ(pictureX(half, 80), 40);
  EXPECT_EQ(pictureX(half, 81), 40);
}

}  // namespace
}  // namespace display
