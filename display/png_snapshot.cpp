#include "display/png_snapshot.h"

#include <png.h>

#include <algorithm>
#include <array>

#include "display/picture.h"

namespace display {
namespace {

constexpr int kColourMapEntries = 256;

}  // namespace

bool encodePng(const ScreenImage& image, std::string& bytes, std::string& reason) {
  // Every index a pixel can hold has an entry, so that no pixel falls outside the map.
  int highest = 0;
  const std::size_t count =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  for (std::size_t i = 0; i < count; ++i) highest = std::max<int>(highest, image.pixels[i]);
  const int paletteSize = static_cast<int>(std::min<std::size_t>(image.palette.size(), 256));
  const int entries = std::max({highest + 1, paletteSize, 2});
  std::array<png_byte, kColourMapEntries * 3> colourMap{};
  for (int index = 0; index < entries; ++index) {
    const Rgb colour = indexColour(image, index);
    colourMap[3 * index] = colour.red;
    colourMap[3 * index + 1] = colour.green;
    colourMap[3 * index + 2] = colour.blue;
  }

  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(entries);
  // The bound is what the image takes uncompressed and the chunks around it, so the one
  // encoding always has room.
  bytes.resize(PNG_IMAGE_PNG_SIZE_MAX(png));
  png_alloc_size_t size = bytes.size();
  const bool written = png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels,
                                                 image.width, colourMap.data()) != 0;
  bytes.resize(written ? size : 0);
  if (!written) reason = png.message[0] != '\0' ? png.message : "the picture could not be made";
  png_image_free(&png);
  return written;
}

}  // namespace display
