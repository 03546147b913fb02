// One section's coordinate file on disk: the text built in a reused buffer and written whole
// (a unique temporary beside the file, no link followed, renamed into place), or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "coordinates/coordinate_text.h"
#include "geometry/exact_section.h"

namespace coordinates {

// Builds the file's text in text (any previous content is replaced), with six decimals or as
// many more as its chord and its neighbouring points need (chordDecimals, then
// buildDistinctCoordinateText), and writes it as path. On failure path is as it was and reason
// holds why: the system's reason, or that even kMostDecimals cannot tell the points apart.
bool writeCoordinateFile(const std::filesystem::path& path, const geometry::ExactSection& section,
                         std::string_view name, Layout layout, std::string& text,
                         std::string& reason);

}  // namespace coordinates
