#include "display/kitty.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <span>

#include "display/base64.h"

namespace display {
namespace {

void appendNumber(int value, std::string& out) {
  std::array<char, 16> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  out.append(digits.data(), result.ptr);
}

// Packs the picture's RGB rows into packed with zlib; false if zlib fails.
bool packPicture(const ScreenImage& image, const PictureScale& scale, std::string& packed) {
  const uLong rawSize = static_cast<uLong>(scale.width) * static_cast<uLong>(scale.height) * 3;
  z_stream stream{};
  // Runs of one colour are what a screen is made of: run-length matching is enough.
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return false;
  packed.resize(deflateBound(&stream, rawSize));
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  std::array<std::uint8_t, kMaxPictureWidth> indices{};
  std::array<std::uint8_t, kMaxPictureWidth * 3> rgb{};
  std::array<Rgb, 256> colours{};
  for (int index = 0; index <= scale.lastIndex; ++index) colours[index] = indexColour(image, index);
  bool good = true;
  for (int y = 0; y < scale.height && good; ++y) {
    pictureRow(image, scale, y, indices);
    for (int x = 0; x < scale.width; ++x) {
      const Rgb colour = colours[indices[x]];
      rgb[3 * x] = colour.red;
      rgb[3 * x + 1] = colour.green;
      rgb[3 * x + 2] = colour.blue;
    }
    stream.next_in = rgb.data();
    stream.avail_in = static_cast<uInt>(scale.width * 3);
    const int flush = y + 1 == scale.height ? Z_FINISH : Z_NO_FLUSH;
    const int status = deflate(&stream, flush);
    good = flush == Z_FINISH ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
  }
  packed.resize(good ? stream.total_out : 0);
  deflateEnd(&stream);
  return good;
}

}  // namespace

bool encodeKitty(const ScreenImage& image, const PictureScale& scale, std::string& packed,
                 std::string& out) {
  out.append(kKittyDelete);
  if (!packPicture(image, scale, packed)) return false;

  // Base64 digits come in groups of four for three bytes, so a chunk of kKittyChunk digits
  // holds kKittyChunk / 4 * 3 bytes and every chunk but the last is a whole number of groups.
  constexpr std::size_t kChunkBytes = kKittyChunk / 4 * 3;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(packed.data());
  const std::size_t size = packed.size();
  std::size_t offset = 0;
  do {
    const std::size_t length = std::min(kChunkBytes, size - offset);
    const bool last = offset + length == size;
    out.append("\x1b_G");
    if (offset == 0) {
      out.append("a=T,f=24,o=z,s=");
      appendNumber(scale.width, out);
      out.append(",v=");
      appendNumber(scale.height, out);
      out.append(",i=");
      appendNumber(kKittyImageId, out);
      out.append(",C=1,");
    }
    out.append(last ? "q=2,m=0;" : "q=2,m=1;");
    appendBase64(std::span<const std::uint8_t>(bytes + offset, length), out);
    out.append("\x1b\\");
    offset += length;
  } while (offset < size);
  return true;
}

}  // namespace display
