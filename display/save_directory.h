// Where --save-screens keeps the screen of every plot: FOLDER/pass-001.png, pass-002.png, ...
// The folder is made once, with any missing parents, and checked for room to create files.
// Each snapshot is written whole under a temporary name of its own and renamed into place, so
// a file of the same name is replaced whole, no link is followed, nothing is left
// half-written, and runs sharing the folder never meet on a temporary.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "display/screen_image.h"

namespace display {

// Makes folder as mkdir -p does (mode 0777 less the umask) and checks that files can be
// created in it. On success prepared holds it (trailing slashes dropped); else message holds
// the one line to report ("zephra: cannot save screens in FOLDER: REASON").
bool prepareSaveDirectory(std::string_view folder, std::filesystem::path& prepared,
                          std::string& message);

// The file of snapshot number (1 for the first): folder/pass-NNN.png, three digits, more past
// 999. Requires: number >= 1.
std::filesystem::path snapshotPath(const std::filesystem::path& folder, int number);

// Encodes image into encoded (its room kept from snapshot to snapshot) and writes it whole as
// snapshotPath(folder, number). On failure message holds the one line to report
// ("zephra: cannot write PATH: REASON").
// Requires: image.width > 0, image.height > 0.
bool saveSnapshot(const std::filesystem::path& folder, int number, const ScreenImage& image,
                  std::string& encoded, std::string& message);

}  // namespace display
