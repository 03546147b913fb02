#include "display/png_snapshot.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "display/picture.h"

namespace display {
namespace {

constexpr int kColourMapEntries = 256;

void setReason(std::array<char, kReasonLength>& reason, const char* text) {
  std::snprintf(reason.data(), reason.size(), "%s", text);
}

}  // namespace

bool writePng(const ScreenImage& image, const char* path, std::array<char, kReasonLength>& reason) {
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

  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) {
    setReason(reason, std::strerror(errno));
    return false;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(entries);
  const bool written =
      png_image_write_to_stdio(&png, file, 0, image.pixels, image.width, colourMap.data()) != 0;
  if (!written) setReason(reason, png.message);
  errno = 0;
  const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
  if (written && !flushed) setReason(reason, errno != 0 ? std::strerror(errno) : "write error");
  const bool closed = std::fclose(file) == 0;
  if (written && flushed && !closed) setReason(reason, std::strerror(errno));
  png_image_free(&png);
  return written && flushed && closed;
}

}  // namespace display
