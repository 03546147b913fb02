// The kitty presentation: a picture sent through the kitty graphics protocol as a palette PNG
// in base64 chunks. One image id is used for every picture, and the previous picture is
// deleted first, so pictures never pile up in the terminal.
#pragma once

#include <string>
#include <string_view>

#include "display/picture.h"

namespace display {

// The id of the one image the display keeps in the terminal.
constexpr int kKittyImageId = 2;
// Largest base64 payload of one escape sequence.
constexpr int kKittyChunk = 4096;

// Deletes the display's image and frees its data, quietly.
constexpr std::string_view kKittyDelete = "\x1b_Ga=d,d=I,i=2,q=2\x1b\\";  // i= kKittyImageId

// Appends the delete of the previous picture, then the picture, placed at the cursor without
// moving it (C=1) and with every reply suppressed (q=2, on every chunk). The terminal shows it
// pixel for pixel: the picture is already made at the size that fits. packed is the caller's
// buffer for its PNG. Returns false (and appends only the delete) if the PNG cannot be made.
bool encodeKitty(const Picture& picture, std::string& packed, std::string& out);

}  // namespace display
