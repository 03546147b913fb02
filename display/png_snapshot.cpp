#include "display/png_snapshot.h"

#include <png.h>

#include <algorithm>
#include <array>

#include "display/picture.h"

namespace display {
namespace {

constexpr int kColourMapEntries = 256;

}  // namespace

bool encodePalettePng(int width, int height, const std::uint8_t* pixels,
                      std::span<const Rgb> colours, bool fast, std::string& bytes,
                      std::string& reason) {
  std::array<png_byte, kColourMapEntries * 3> colourMap{};
  for (std::size_t index = 0; index < colours.size(); ++index) {
    colourMap[3 * index] = colours[index].red;
    colourMap[3 * index + 1] = colours[index].green;
    colourMap[3 * index + 2] = colours[index].blue;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(colours.size());
  if (fast) png.flags = PNG_IMAGE_FLAG_FAST;
  // The bound is what the image takes uncompressed and the chunks around it, so the one
  // encoding always has room.
  bytes.resize(PNG_IMAGE_PNG_SIZE_MAX(png));
  png_alloc_size_t size = bytes.size();
  const bool written =
      png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, width, colourMap.data()) != 0;
  bytes.resize(written ? size : 0);
  if (!written) reason = png.message[0] != '\0' ? png.message : "the picture could not be made";
  png_image_free(&png);
  return written;
}

bool encodePng(const ScreenImage& image, std::string& bytes, std::string& reason) {
  // Every index a pixel can hold has an entry, so that no pixel falls outside the map.
  int highest = 0;
  const std::size_t count =
      static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
  for (std::size_t i = 0; i < count; ++i) highest = std::max<int>(highest, image.pixels[i]);
  const int paletteSize = static_cast<int>(std::min<std::size_t>(image.palette.size(), 256));
  const int entries = std::max({highest + 1, paletteSize, 2});
  std::array<Rgb, kColourMapEntries> colours{};
  for (int index = 0; index < entries; ++index) colours[index] = indexColour(image, index);
  return encodePalettePng(image.width, image.height, image.pixels,
                          std::span<const Rgb>(colours.data(), static_cast<std::size_t>(entries)),
                          false, bytes, reason);
}

}  // namespace display
