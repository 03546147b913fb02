#include "display/kitty.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "display/base64.h"
#include "display/testing/images.h"

namespace display {
namespace {

TEST(Base64, EncodesTheStandardTestVectors) {
  // The test vectors of RFC 4648, section 10.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    const std::string_view bytes(text);
    std::string out;
    appendBase64(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), out);
    EXPECT_EQ(out, expected);
  }
  const std::uint8_t high[] = {0xFB, 0xFF, 0xBF};  // the digits '+' and '/'
  std::string out;
  appendBase64(high, out);
  EXPECT_EQ(out, "+/+/");
}

// A decoder of the test's own, to read back what the display sent.
std::vector<std::uint8_t> decodeBase64(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  unsigned group = 0;
  int digits = 0;
  for (const char c : text) {
    int value = -1;
    if (c >= 'A' && c <= 'Z') value = c - 'A';
    if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
    if (c >= '0' && c <= '9') value = c - '0' + 52;
    if (c == '+') value = 62;
    if (c == '/') value = 63;
    if (value < 0) continue;
    group = (group << 6) | static_cast<unsigned>(value);
    if (++digits == 4) {
      bytes.push_back(static_cast<std::uint8_t>(group >> 16));
      bytes.push_back(static_cast<std::uint8_t>(group >> 8));
      bytes.push_back(static_cast<std::uint8_t>(group));
      group = 0;
      digits = 0;
    }
  }
  if (digits == 3) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 10));
    bytes.push_back(static_cast<std::uint8_t>(group >> 2));
  } else if (digits == 2) {
    bytes.push_back(static_cast<std::uint8_t>(group >> 4));
  }
  return bytes;
}

struct Chunk {
  std::string keys;
  std::string payload;
};

// Splits the escape sequences ESC _ G keys ; payload ESC \ of out.
std::vector<Chunk> chunksOf(const std::string& out) {
  std::vector<Chunk> chunks;
  std::size_t at = 0;
  while ((at = out.find("\x1b_G", at)) != std::string::npos) {
    const std::size_t end = out.find("\x1b\\", at);
    const std::string body = out.substr(at + 3, end - at - 3);
    const std::size_t semicolon = body.find(';');
    chunks.push_back({body.substr(0, semicolon),
                      semicolon == std::string::npos ? "" : body.substr(semicolon + 1)});
    at = end + 2;
  }
  return chunks;
}

// The picture sent, decoded as RGB by the PNG library.
DecodedPng unpack(const std::vector<Chunk>& chunks) {
  std::string text;
  for (std::size_t i = 1; i < chunks.size(); ++i) text += chunks[i].payload;
  return readPngBytes(decodeBase64(text));
}

// What encodeKitty writes for the image shown at width x height without a margin; false when
// it refuses.
bool sendKitty(const ScreenImage& image, int width, int height, std::string& out) {
  PictureLayout layout = layoutPictureAt(image, width, height);
  layout.margin = 0;
  Picture picture;
  makePicture(image, layout, picture);
  std::string packed;
  return encodeKitty(picture, packed, out);
}

TEST(Kitty, DeletesThePreviousPictureAndSendsTheNewOneAsAPng) {
  const std::array<Rgb, 3> palette{Rgb{0, 0, 0}, Rgb{255, 255, 255}, Rgb{10, 20, 30}};
  const std::uint8_t pixels[] = {0, 1, 2, 1,  //
                                 2, 0, 0, 0,  //
                                 0, 0, 0, 1};
  std::string out;
  ASSERT_TRUE(sendKitty(imageOf(4, 3, pixels, palette), 4, 3, out));
  const std::vector<Chunk> chunks = chunksOf(out);
  ASSERT_EQ(chunks.size(), 2u);
  EXPECT_TRUE(out.starts_with("\x1b_Ga=d,d=I,i=2,q=2\x1b\\\x1b_Ga=T,"));
  EXPECT_EQ(chunks[0].keys, "a=d,d=I,i=2,q=2");
  EXPECT_EQ(chunks[1].keys, "a=T,f=100,i=2,C=1,q=2,m=0");
  const DecodedPng picture = unpack(chunks);
  EXPECT_EQ(picture.width, 4);
  EXPECT_EQ(picture.height, 3);
  const std::vector<std::uint8_t> expected = {
      0,  0,  0,  255, 255, 255, 10, 20, 30, 255, 255, 255,  //
      10, 20, 30, 0,   0,   0,   0,  0,  0,  0,   0,   0,    //
      0,  0,  0,  0,   0,   0,   0,  0,  0,  255, 255, 255,
  };
  EXPECT_EQ(picture.rgb, expected);
}

TEST(Kitty, SendsAShrunkScreenInGreysAndIndicesPastThePaletteInItsLastColour) {
  const std::array<Rgb, 2> palette{Rgb{0, 0, 0}, Rgb{0, 255, 0}};
  // 4x2 shown 2x1: a quarter of the left 2x2 block is lit with green, brightness 150 (0.587 of
  // 255): 150 / 4 / 255 * 15 = 2.2, grey level 2 (34); the right block is dark.
  const std::uint8_t pixels[] = {0, 0, 0, 0,  //
                                 0, 1, 0, 0};
  const std::uint8_t beyond[] = {9, 0};  // 2x1 at its own size, index 9 past the palette
  const struct {
    const std::uint8_t* pixels;
    int width, height;
    std::vector<std::uint8_t> rgb;
  } cases[] = {
      {pixels, 4, 2, {34, 34, 34, 0, 0, 0}},
      {beyond, 2, 1, {0, 255, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    std::string out;
    ASSERT_TRUE(sendKitty(imageOf(c.width, c.height, c.pixels, palette), 2, 1, out));
    const DecodedPng picture = unpack(chunksOf(out));
    EXPECT_EQ(picture.rgb, c.rgb);
    EXPECT_EQ(picture.width, 2);
    EXPECT_EQ(picture.height, 1);
  }
}

TEST(Kitty, SplitsLargePicturesIntoChunksOfAtMost4096Bytes) {
  // Noise packs badly, so 640x480 takes many chunks.
  std::vector<std::uint8_t> pixels(640 * 480);
  unsigned state = 1;
  for (std::uint8_t& pixel : pixels) {
    state = state * 1103515245u + 12345u;
    pixel = static_cast<std::uint8_t>((state >> 16) & 1);
  }
  std::string out;
  ASSERT_TRUE(sendKitty(imageOf(640, 480, pixels.data(), kTwoColours), 640, 480, out));
  const std::vector<Chunk> chunks = chunksOf(out);
  ASSERT_GT(chunks.size(), 3u);
  EXPECT_EQ(chunks[1].keys, "a=T,f=100,i=2,C=1,q=2,m=1");
  for (std::size_t i = 1; i < chunks.size(); ++i) {
    SCOPED_TRACE(i);
    const bool last = i + 1 == chunks.size();
    EXPECT_LE(chunks[i].payload.size(), 4096u);
    if (!last) {
      EXPECT_EQ(chunks[i].payload.size() % 4, 0u);
    }
    if (i > 1) {
      EXPECT_EQ(chunks[i].keys, last ? "q=2,m=0" : "q=2,m=1");
    }
  }
  const DecodedPng picture = unpack(chunks);
  ASSERT_EQ(picture.width, 640);
  ASSERT_EQ(picture.height, 480);
  const std::vector<std::uint8_t>& rgb = picture.rgb;
  ASSERT_EQ(rgb.size(), 640u * 480 * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t value = pixels[i] ? 255 : 0;
    if (rgb[3 * i] != value || rgb[3 * i + 1] != value || rgb[3 * i + 2] != value) {
      FAIL() << "pixel " << i % 640 << "," << i / 640;
    }
  }
}

}  // namespace
}  // namespace display
