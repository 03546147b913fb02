#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

namespace files {
namespace {

constexpr int kNameAttempts = 100;

// A six-letter suffix from the system's random source, so that processes and threads writing
// into one folder at once never pick the same temporary.
std::string uniqueSuffix() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) | random();
  std::string suffix;
  for (int k = 0; k < 6; ++k) {
    suffix.push_back(kLetters[bits % kLetters.size()]);
    bits /= kLetters.size();
  }
  return suffix;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string systemReason(int error) { return std::strerror(error); }

// Creates a new temporary beside name in folder: ".NAME.XXXXXX.part", never through a link
// and never an existing file. Returns its descriptor, or -1 with errno set.
int createTemporary(const std::filesystem::path& folder, const std::string& name,
                    std::filesystem::path& temporary) {
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary = folder / ("." + name + "." + uniqueSuffix() + ".part");
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

}  // namespace

bool makeDirectories(const std::filesystem::path& folder, std::string& reason) {
  if (folder.empty()) {
    reason = "no folder given";
    return false;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    reason = folder.string() + ": " + error.message();
    return false;
  }
  if (!std::filesystem::is_directory(folder, error)) {
    reason = folder.string() + ": " + systemReason(ENOTDIR);
    return false;
  }
  return true;
}

bool checkFolderTakesFiles(const std::filesystem::path& folder, std::string& reason) {
  std::filesystem::path temporary;
  const int fd = createTemporary(folder, "probe", temporary);
  if (fd < 0) {
    reason = folder.string() + ": " + systemReason(errno);
    return false;
  }
  close(fd);
  unlink(temporary.c_str());
  return true;
}

bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes,
                    std::string& reason) {
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string name = path.filename().string();
  if (name.empty() || name == "." || name == "..") {
    reason = systemReason(EISDIR);
    return false;
  }
  std::filesystem::path temporary;
  const int fd = createTemporary(folder, name, temporary);
  if (fd < 0) {
    reason = systemReason(errno);
    return false;
  }
  bool good = writeAll(fd, bytes);
  int error = good ? 0 : errno;
  if (close(fd) != 0 && good) {
    good = false;
    error = errno;
  }
  if (good && std::rename(temporary.c_str(), path.c_str()) != 0) {
    good = false;
    error = errno;
  }
  if (!good) {
    unlink(temporary.c_str());
    reason = systemReason(error);
  }
  return good;
}

}  // namespace files
