#include "display/save_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace display {
namespace {

// Longest file name added to the directory's: "/pass-NNNNNNNNNN.png.part".
constexpr std::size_t kFileNameRoom = 32;

// Whether snprintf's result fitted a buffer of size bytes.
bool fits(int written, std::size_t size) {
  return written >= 0 && static_cast<std::size_t>(written) < size;
}

void reportDirectory(std::array<char, kMessageLength>& message, const char* directory,
                     const char* reason) {
  std::snprintf(message.data(), message.size(), "zephra: cannot save screens in %s: %s", directory,
                reason);
}

}  // namespace

bool prepareSaveDirectory(std::string_view directory, std::array<char, kPathLength>& prepared,
                          std::array<char, kMessageLength>& message) {
  while (directory.size() > 1 && directory.back() == '/') directory.remove_suffix(1);
  if (directory.empty()) {
    reportDirectory(message, "\"\"", "no directory given");
    return false;
  }
  if (directory.size() + kFileNameRoom >= prepared.size() ||
      directory.find('\0') != std::string_view::npos) {
    std::snprintf(message.data(), message.size(), "zephra: cannot save screens: %s",
                  "the directory's name is too long");
    return false;
  }
  std::array<char, kPathLength> name{};
  std::memcpy(name.data(), directory.data(), directory.size());
  if (mkdir(name.data(), 0777) != 0 && errno != EEXIST) {
    reportDirectory(message, name.data(), std::strerror(errno));
    return false;
  }
  struct stat status {};
  if (stat(name.data(), &status) != 0) {
    reportDirectory(message, name.data(), std::strerror(errno));
    return false;
  }
  if (!S_ISDIR(status.st_mode)) {
    reportDirectory(message, name.data(), "not a directory");
    return false;
  }
  // A probe file says more than the permission bits: a read-only file system, or a full one.
  std::array<char, kPathLength> probe{};
  const bool named = fits(std::snprintf(probe.data(), probe.size(), "%s/.pass-probe-%ld",
                                        name.data(), static_cast<long>(getpid())),
                          probe.size());
  const int fd = named ? open(probe.data(), O_WRONLY | O_CREAT | O_EXCL, 0600) : -1;
  if (fd < 0) {
    reportDirectory(message, name.data(), std::strerror(errno));
    return false;
  }
  close(fd);
  unlink(probe.data());
  prepared = name;
  return true;
}

bool saveSnapshot(const std::array<char, kPathLength>& directory, int number,
                  const ScreenImage& image, std::array<char, kMessageLength>& message) {
  std::array<char, kPathLength> path{};
  std::array<char, kPathLength> part{};
  // A prepared directory leaves room for the file names (kFileNameRoom).
  const bool named =
      fits(std::snprintf(path.data(), path.size(), "%s/pass-%03d.png", directory.data(), number),
           path.size()) &&
      fits(std::snprintf(part.data(), part.size(), "%s/pass-%03d.png.part", directory.data(),
                         number),
           part.size());
  std::array<char, kReasonLength> reason{};
  std::snprintf(reason.data(), reason.size(), "%s", "the file's name is too long");
  bool saved = named && writePng(image, part.data(), reason);
  if (saved && std::rename(part.data(), path.data()) != 0) {
    std::snprintf(reason.data(), reason.size(), "%s", std::strerror(errno));
    saved = false;
  }
  if (!saved) {
    if (named) unlink(part.data());
    std::snprintf(message.data(), message.size(), "zephra: cannot write %s: %s", path.data(),
                  reason.data());
  }
  return saved;
}

}  // namespace display
