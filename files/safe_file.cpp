#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

namespace files {
namespace {

constexpr int kNameAttempts = 100;

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

// What a temporary's name adds to the name it stands for: "." before it, then ".", six letters
// and ".part" after it.
constexpr long kTemporaryAdditions = 13;

// The name limit assumed where the file system does not say (Linux's NAME_MAX).
constexpr long kUsualNameLimit = 255;

// The signals whose default action ends the process, held off while a temporary exists.
constexpr std::array kEndingSignals{SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                                    SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};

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

// Why a node of this type is never written.
std::string refusedKind(mode_t mode) {
  if (S_ISDIR(mode)) return systemReason(EISDIR);
  if (S_ISSOCK(mode)) return "Is a socket";
  if (S_ISBLK(mode)) return "Is a block device";
  return "Is not a regular file";
}

// The longest name the file system of folderFd takes.
long nameLimitOf(int folderFd) {
  const long limit = fpathconf(folderFd, _PC_NAME_MAX);
  return limit > 0 ? limit : kUsualNameLimit;
}

// The start of name that a temporary's name carries within nameLimit: all of it where there is
// room, else as much as fits, cut before a UTF-8 continuation byte so that no character is split.
std::string_view keptInTemporary(std::string_view name, long nameLimit) {
  const long room = std::max(nameLimit - kTemporaryAdditions, 0L);
  std::size_t kept = std::min(name.size(), static_cast<std::size_t>(room));
  while (kept > 0 && kept < name.size() &&
         (static_cast<unsigned char>(name[kept]) & 0xc0) == 0x80) {
    --kept;
  }
  return name.substr(0, kept);
}

// Creates a new temporary for name in folderFd: "." + name (or its start) + "." + six letters
// from nextBits() + ".part", never through a link and never an existing file. Returns its
// descriptor, or -1 with errno set.
template <typename NextBits>
int createTemporary(int folderFd, std::string_view name, long nameLimit, NextBits nextBits,
                    std::string& temporary) {
  const std::string_view kept = keptInTemporary(name, nameLimit);
  int fd = -1;
  for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
    temporary.assign(".").append(kept).append(".");
    appendSuffix(nextBits(), temporary);
    temporary.append(".part");
    fd = openat(folderFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  return fd;
}

// Holds off the ending signals in this thread, keeping the mask they replace in previous; one
// that comes meanwhile waits until releaseSignals.
void holdEndingSignals(sigset_t& previous) {
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signalNumber : kEndingSignals) sigaddset(&ending, signalNumber);
  pthread_sigmask(SIG_BLOCK, &ending, &previous);
}

// Restores the mask holdEndingSignals replaced: a signal held off meanwhile takes effect now.
void releaseSignals(const sigset_t& previous) { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }

// Gives the new file fd the permission bits of the file it replaces, and its owner and group
// where the system lets this user give them (root may, others only a group they belong to).
// Returns false, with errno set, when the bits could not be given.
bool takeOverFrom(int fd, const struct stat& replaced) {
  struct stat made {};
  const bool otherOwner =
      fstat(fd, &made) == 0 && (made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid);
  if (otherOwner && fchown(fd, replaced.st_uid, replaced.st_gid) != 0 &&
      fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
    errno = 0;  // neither could be given: the new file keeps this user's owner and group
  }
  // The bits are set after any change of owner, and where the umask gave others.
  const bool setBits = otherOwner || (made.st_mode & 0777) != (replaced.st_mode & 0777);
  return !setBits || fchmod(fd, replaced.st_mode & 0777) == 0;
}

// Writes bytes as the new file name in folderFd through a temporary beside it, with the ending
// signals held off from before the temporary is made until it is renamed or removed. replaced
// is the regular file the new one replaces, nullptr for none.
template <typename NextBits>
bool replaceWhole(int folderFd, const std::string& name, long nameLimit, NextBits nextBits,
                  std::string_view bytes, const struct stat* replaced, std::string& reason) {
  sigset_t previous;
  holdEndingSignals(previous);
  std::string temporary;
  int error = 0;
  const int fd = createTemporary(folderFd, name, nameLimit, nextBits, temporary);
  if (fd < 0) {
    error = errno;
  } else {
    if (replaced != nullptr && !takeOverFrom(fd, *replaced)) error = errno;
    if (error == 0 && !writeAll(fd, bytes)) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && renameat(folderFd, temporary.c_str(), folderFd, name.c_str()) != 0) {
      error = errno;
    }
    if (error != 0) unlinkat(folderFd, temporary.c_str(), 0);
  }
  releaseSignals(previous);
  if (error != 0) reason = systemReason(error);
  return error == 0;
}

// writeAll into a stream with SIGPIPE held off, so that a FIFO whose reader has gone is a write
// that fails ("Broken pipe"), as a full device's does, and not the end of the whole run. The
// signal the failed write raised is taken back before the mask is restored; one that was
// already pending stays.
bool writeAllIntoStream(int fd, std::string_view bytes) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  sigset_t pending;
  sigemptyset(&pending);
  const bool pendingBefore = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
  const bool written = writeAll(fd, bytes);
  const int error = errno;
  if (!written && error == EPIPE && !pendingBefore) {
    const timespec now{};
    while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return written;
}

// Writes bytes into fd, just opened onto a character device or a FIFO, and closes it.
bool writeIntoStream(int fd, std::string_view bytes, std::string& reason) {
  if (fd < 0) {
    reason = systemReason(errno);
    return false;
  }
  struct stat opened {};
  const bool stream =
      fstat(fd, &opened) == 0 && (S_ISCHR(opened.st_mode) || S_ISFIFO(opened.st_mode));
  if (!stream) {
    reason = "changed into another kind of file while it was opened";
    close(fd);
    return false;
  }
  int error = writeAllIntoStream(fd, bytes) ? 0 : errno;
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) reason = systemReason(error);
  return error == 0;
}

// Whether user may write the regular file found as name in folderFd. Root and an owner with
// the owner's write bit may, without asking the system again.
bool mayWrite(int folderFd, const std::string& name, const struct stat& found, uid_t user) {
  if (user == 0 || (found.st_uid == user && (found.st_mode & S_IWUSR) != 0)) return true;
  return faccessat(folderFd, name.c_str(), W_OK, AT_EACCESS) == 0;
}

// Writes bytes as name in folderFd by what name is there now (a link is not followed), for
// user, the process's effective user.
template <typename NextBits>
bool writeAt(int folderFd, const std::string& name, long nameLimit, NextBits nextBits, uid_t user,
             std::string_view bytes, std::string& reason) {
  struct stat found {};
  if (fstatat(folderFd, name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT) {
      reason = systemReason(errno);
      return false;
    }
    return replaceWhole(folderFd, name, nameLimit, nextBits, bytes, nullptr, reason);
  }
  if (S_ISLNK(found.st_mode)) {
    return replaceWhole(folderFd, name, nameLimit, nextBits, bytes, nullptr, reason);
  }
  if (S_ISREG(found.st_mode)) {
    // The rename would replace the file whatever its mode: it is asked first whether this user
    // may write it.
    if (!mayWrite(folderFd, name, found, user)) {
      reason = systemReason(errno);
      return false;
    }
    return replaceWhole(folderFd, name, nameLimit, nextBits, bytes, &found, reason);
  }
  if (S_ISCHR(found.st_mode) || S_ISFIFO(found.st_mode)) {
    return writeIntoStream(
        openat(folderFd, name.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW), bytes,
        reason);
  }
  reason = refusedKind(found.st_mode);
  return false;
}

// writeFileWhole for a path that is a symbolic link, followed.
bool writeThroughLink(const std::filesystem::path& link, std::string_view bytes,
                      std::string& reason) {
  struct stat named {};
  if (stat(link.c_str(), &named) != 0) {
    reason = errno == ENOENT ? "Is a symbolic link to nothing" : systemReason(errno);
    return false;
  }
  if (S_ISCHR(named.st_mode) || S_ISFIFO(named.st_mode)) {
    return writeIntoStream(open(link.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC), bytes, reason);
  }
  if (!S_ISREG(named.st_mode)) {
    reason = refusedKind(named.st_mode);
    return false;
  }
  std::error_code error;
  const std::filesystem::path target = std::filesystem::canonical(link, error);
  if (error) {
    reason = error.message();
    return false;
  }
  return writeFileWhole(target, bytes, reason, Links::kReplace);
}

// The folder part of a path as written ("." for a bare name) and the name after it.
struct PathParts {
  std::string folder;
  std::string name;
};

PathParts partsOf(const std::string& full) {
  const std::size_t slash = full.rfind('/');
  if (slash == std::string::npos) return {".", full};
  return {full.substr(0, slash + 1), full.substr(slash + 1)};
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
  const int folderFd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    reason = folder.string() + ": " + systemReason(errno);
    return false;
  }
  // The probe is a temporary like any other: no signal leaves it behind.
  sigset_t previous;
  holdEndingSignals(previous);
  std::string temporary;
  const int fd = createTemporary(folderFd, "probe", nameLimitOf(folderFd), randomBits, temporary);
  const int error = errno;
  if (fd >= 0) {
    close(fd);
    unlinkat(folderFd, temporary.c_str(), 0);
  }
  releaseSignals(previous);
  close(folderFd);
  if (fd < 0) reason = folder.string() + ": " + systemReason(error);
  return fd >= 0;
}

bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string& reason,
                    Links links) {
  struct stat found {};
  if (links == Links::kFollow && lstat(path.c_str(), &found) == 0 && S_ISLNK(found.st_mode)) {
    return writeThroughLink(path, bytes, reason);
  }
  const PathParts parts = partsOf(path.native());
  const int folderFd = open(parts.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) {
    reason = systemReason(errno);
    return false;
  }
  bool written = false;
  if (parts.name.empty()) {
    reason = systemReason(EISDIR);  // a path ending in '/' names the folder itself
  } else {
    written =
        writeAt(folderFd, parts.name, nameLimitOf(folderFd), randomBits, geteuid(), bytes, reason);
  }
  close(folderFd);
  return written;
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
  opened.nameLimit = nameLimitOf(fd);
  opened.user = geteuid();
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
  if (name.empty()) {
    reason = systemReason(EISDIR);
    return false;
  }
  return writeAt(
      folder.fd, std::string(name), folder.nameLimit,
      [&folder] { return mixed(folder.stem, folder.files++); }, folder.user, bytes, reason);
}

}  // namespace files
