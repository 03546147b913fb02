// The numbered names that the saving options give the files of each section pass, so that a
// pass's snapshot, coordinates and templates pair up by name: pass-001.png, pass-001.dat,
// pass-001.pdf, ...
#pragma once

#include <string>
#include <string_view>

namespace files {

// "pass-" and pass with at least three digits (pass-001, pass-999, pass-1000), then extension
// (".png"). Requires: pass >= 1.
std::string passFileName(int pass, std::string_view extension);

}  // namespace files
