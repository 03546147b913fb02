// For tests: a file system without room for one more byte, to see what a program's files do
// when the disk is full.
#pragma once

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>
#include <utility>

namespace files {

// A small tmpfs mounted on folder (made if missing) and filled up by the file "filler", which
// makeRoom removes. mounted is false where the system refuses the mount (it needs root); a
// test then skips.
struct FullFileSystem {
  std::string folder;
  bool mounted = false;
  explicit FullFileSystem(std::string where) : folder(std::move(where)) {
    mkdir(folder.c_str(), 0700);
    mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted) return;
    const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::array<char, 4096> block{};
    while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) close(fd);
  }
  void makeRoom() const { unlink((folder + "/filler").c_str()); }
  ~FullFileSystem() {
    if (mounted) umount2(folder.c_str(), MNT_DETACH);
  }
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;
};

}  // namespace files
