#include "templates/text_metrics.h"

namespace templates {

double textWidth(const TextMetrics& metrics, std::string_view text, double size, bool bold) {
  const std::array<double, kZephraCharacterCount>& advances = bold ? metrics.bold : metrics.regular;
  const double wide = advances['M' - kZephraFirstCharacter];
  double width = 0.0;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    unsigned codePoint = byte;
    std::size_t length = 1;
    // Two-byte sequences reach 255; anything longer is past the table.
    if (byte >= 0xC0 && byte < 0xE0 && i + 1 < text.size()) {
      codePoint = ((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
      length = 2;
    } else if (byte >= 0xE0) {
      codePoint = 0x10000;
      length = byte >= 0xF0 ? 4 : 3;
    }
    i += length;
    const long index = static_cast<long>(codePoint) - kZephraFirstCharacter;
    width += index >= 0 && index < kZephraCharacterCount ? advances[static_cast<std::size_t>(index)]
                                                         : wide;
  }
  return width * size;
}

}  // namespace templates
