#include "display/kitty.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "display/base64.h"
#include "display/png_snapshot.h"

namespace display {

bool encodeKitty(const Picture& picture, std::string& packed, std::string& out) {
  out.append(kKittyDelete);
  std::string reason;
  if (!encodePalettePng(picture.width, picture.height, picture.pixels.data(),
                        std::span<const Rgb>(picture.colours.data(),
                                             static_cast<std::size_t>(picture.colourCount)),
                        true, packed, reason)) {
    return false;
  }
  const std::size_t size = packed.size();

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
