// For tests: a fresh folder in the temporary directory (TMPDIR, else /tmp), removed with
// everything in it at the end of the scope. Every folder's tests use this one.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace files {

struct ScratchFolder {
  std::string path;  // empty when the folder could not be made

  ScratchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp") + "/zephra-scratch-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchFolder() {
    if (path.empty()) return;
    std::error_code ignored;
    // A test may have taken the write permission away: give it back to remove the folder.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace files
