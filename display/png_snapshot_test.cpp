#include "display/png_snapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "display/testing/images.h"

namespace display {
namespace {

const std::array<Rgb, 3> kPalette{Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{170, 0, 85}};

// 4x3: every palette index, and 9, past the palette's end.
const std::uint8_t kPixels[] = {0, 1, 2, 9,  //
                                1, 1, 0, 0,  //
                                2, 0, 0, 1};

TEST(PngSnapshot, EncodesTheScreenInItsPaletteColours) {
  std::string bytes = "left from before";
  std::string reason;
  ASSERT_TRUE(encodePng(imageOf(4, 3, kPixels, kPalette), bytes, reason)) << reason;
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

}  // namespace
}  // namespace display
