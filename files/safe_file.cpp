#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/random.h>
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

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

// 64 bits from the system's random source. getrandom is one system call; a
// std::random_device costs tens of microseconds where it reads the processor's seed
// instruction, more than the whole write of a small file.
std::uint64_t randomBits() {
  std::uint64_t bits = 0;
  if (getrandom(&bits, sizeof bits, 0) != static_cast<ssize_t>(sizeof bits)) {
    std::random_device random;
    bits = (static_cast<std::uint64_t>(random()) << 32) | random();
  }
  return bits;
}

// Six letters and digits from bits.
void appendSuffix(std::uint64_t bits, std::string& name) {
  for (int k = 0; k < 6; ++k) {
    name.push_back(kLetters[bits % kLetters.size()]);
    bits /= kLetters.size();
  }
}

// The k-th of a sequence of well-mixed values from stem (the splitmix64 finaliser), so that
// a folder's temporaries differ from file to file without a system call each.
std::uint64_t mixed(std::uint64_t stem, std::uint64_t k) {
  std::uint64_t z = stem + 0x9e3779b97f4a7c15u * (k + 1);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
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

// Creates a new temporary for name beside it, relative to folderFd (AT_FDCWD: the working
// folder): folderPart + "." + name + "." + six letters from nextBits() + ".part", never
// through a link and never an existing file. Returns its descriptor, or -1 with errno set.
template <typename NextBits>
int createTemporary(int folderFd, std::string_view folderPart, std::string_view name,
                    NextBits nextBits, std::string& temporary) {
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary.assign(folderPart).append(".").append(name).append(".");
    appendSuffix(nextBits(), temporary);
    temporary.append(".part");
    fd = openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

// Writes bytes as folderPart + name relative to folderFd through a temporary beside it.
template <typename NextBits>
bool writeWholeAt(int folderFd, std::string_view folderPart, std::string_view name,
                  std::string_view bytes, NextBits nextBits, std::string& reason) {
  if (name.empty() || name == "." || name == "..") {
    reason = systemReason(EISDIR);
    return false;
  }
  std::string final;
  final.reserve(folderPart.size() + name.size());
  final.append(folderPart).append(name);
  std::string temporary;
  const int fd = createTemporary(folderFd, folderPart, name, nextBits, temporary);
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
  if (good && renameat(folderFd, temporary.c_str(), folderFd, final.c_str()) != 0) {
    good = false;
    error = errno;
  }
  if (!good) {
    unlinkat(folderFd, temporary.c_str(), 0);
    reason = systemReason(error);
  }
  return good;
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
  std::string folderPart = folder.native();
  if (!folderPart.empty() && !folderPart.ends_with('/')) folderPart.push_back('/');
  std::string temporary;
  const int fd = createTemporary(AT_FDCWD, folderPart, "probe", randomBits, temporary);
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
  // The temporary goes beside the file: its folder part as written (nothing for a bare name),
  // "." and the name, the suffix. Made from the path's text, without taking it apart.
  const std::string& full = path.native();
  const std::size_t slash = full.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  return writeWholeAt(AT_FDCWD, std::string_view(full).substr(0, nameStart),
                      std::string_view(full).substr(nameStart), bytes, randomBits, reason);
}

bool openFolder(const std::filesystem::path& folder, OpenFolder& opened, std::string& reason) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    reason = folder.string() + ": " + systemReason(errno);
    return false;
  }
  closeFolder(opened);
  opened.fd = fd;
  opened.stem = randomBits();
  opened.files = 0;
  return true;
}

void closeFolder(OpenFolder& folder) {
  if (folder.fd >= 0) close(folder.fd);
  folder.fd = -1;
}

bool writeFileInFolder(OpenFolder& folder, std::string_view name, std::string_view bytes,
                       std::string& reason) {
  if (name.find('/') != std::string_view::npos) {
    reason = systemReason(EINVAL);
    return false;
  }
  return writeWholeAt(
      folder.fd, "", name, bytes, [&folder] { return mixed(folder.stem, folder.files++); }, reason);
}

}  // namespace files
