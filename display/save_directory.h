// Where --save-screens keeps the screen of every plot: DIR/pass-001.png, pass-002.png, ...
// The directory is prepared once; each snapshot is written to a temporary file inside it and
// renamed into place, so a file of the same name is replaced whole and nothing outside the
// directory is ever written.
#pragma once

#include <array>
#include <string_view>

#include "display/display.h"
#include "display/png_snapshot.h"

namespace display {

// Room for a message about a snapshot: a path and a reason.
constexpr int kMessageLength = kPathLength + kReasonLength + 64;

// Creates directory when it does not exist (one level, mode 0777 less the umask) and checks
// that files can be created in it. On success the name (trailing slashes dropped) is in
// prepared; else message holds the one line to report.
bool prepareSaveDirectory(std::string_view directory, std::array<char, kPathLength>& prepared,
                          std::array<char, kMessageLength>& message);

// Writes snapshot number (1 for the first) of image as directory/pass-NNN.png (three digits,
// more past 999). On failure message holds the one line to report.
// Requires: directory was prepared; image.width > 0, image.height > 0.
bool saveSnapshot(const std::array<char, kPathLength>& directory, int number,
                  const ScreenImage& image, std::array<char, kMessageLength>& message);

}  // namespace display
