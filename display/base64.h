// Base64 (the standard alphabet, '=' padding), the text form of the kitty presentation's
// picture data.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace display {

// Appends the base64 text of bytes: four characters for every three bytes, the last group
// padded with '='.
void appendBase64(std::span<const std::uint8_t> bytes, std::string& out);

}  // namespace display
