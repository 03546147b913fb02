// One section's coordinate file on disk: the text built in a reused buffer and written whole
// (a unique temporary beside the file, no link followed, renamed into place), or not at all;
// by its path, or by its name in a folder opened for many.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "coordinates/coordinate_text.h"
#include "files/safe_file.h"
#include "geometry/exact_section.h"

namespace coordinates {

// Builds the file's text in text (any previous content is replaced) and writes it as path.
// On failure path is as it was and reason holds the system's reason.
bool writeCoordinateFile(const std::filesystem::path& path, const geometry::ExactSection& section,
                         std::string_view name, Layout layout, std::string& text,
                         std::string& reason);

// The same as fileName inside a folder opened once for many files (files::openFolder).
bool writeCoordinateFileIn(files::OpenFolder& folder, std::string_view fileName,
                           const geometry::ExactSection& section, std::string_view name,
                           Layout layout, std::string& text, std::string& reason);

}  // namespace coordinates
