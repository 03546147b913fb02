#include "display/kitty.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "display/base64.h"

namespace display {
namespace {

// The picture as a palette PNG in packed; false if the PNG library fails.
bool packPicture(const Picture& picture, std::string& packed, std::size_t& pngSize) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(picture.width);
  png.height = static_cast<png_uint_32>(picture.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(picture.colourCount);
  png.flags = PNG_IMAGE_FLAG_FAST;
  std::array<png_byte, 256 * 3> colourMap{};
  for (int index = 0; index < picture.colourCount; ++index) {
    const Rgb colour = picture.colours[index];
    colourMap[3 * index] = colour.red;
    colourMap[3 * index + 1] = colour.green;
    colourMap[3 * index + 2] = colour.blue;
  }
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  packed.resize(size);
  const bool good = png_image_write_to_memory(&png, packed.data(), &size, 0, picture.pixels.data(),
                                              picture.width, colourMap.data()) != 0;
  png_image_free(&png);
  pngSize = good ? size : 0;
  return good;
}

}  // namespace

bool encodeKitty(const Picture& picture, std::string& packed, std::string& out) {
  out.append(kKittyDelete);
  std::size_t size = 0;
  if (!packPicture(picture, packed, size)) return false;

  // Base64 digits come in groups of four for three bytes, so a chunk of kKittyChunk digits
  // holds kKittyChunk / 4 * 3 bytes and every chunk but the last is a whole number of groups.
  constexpr std::size_t kChunkBytes = kKittyChunk / 4 * 3;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(packed.data());
  std::size_t offset = 0;
  do {
    const std::size_t length = std::min(kChunkBytes, size - offset);
    const bool last = offset + length == size;
    out.append("\x1b_G");
    if (offset == 0) out.append("a=T,f=100,i=2,C=1,");  // i= kKittyImageId
    out.append(last ? "q=2,m=0;" : "q=2,m=1;");
    appendBase64(std::span<const std::uint8_t>(bytes + offset, length), out);
    out.append("\x1b\\");
    offset += length;
  } while (offset < size);
  return true;
}

}  // namespace display
