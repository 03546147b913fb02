// For the benchmarks that write files: a fresh folder on /dev/shm, so that what they time is the
// program's own work and the file system's calls, not a disk.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// Made as /dev/shm/zephra-bench-NAME-XXXXXX and removed with everything in it at the end of the
// scope; path is empty when it could not be made.
struct MemoryFolder {
  std::string path;
  explicit MemoryFolder(const char* name) {
    std::string pattern = std::string("/dev/shm/zephra-bench-") + name + "-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~MemoryFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  MemoryFolder(const MemoryFolder&) = delete;
  MemoryFolder& operator=(const MemoryFolder&) = delete;
};

}  // namespace bench
