// For tests: a folder that exists but takes no new file, for root too: a read-only tmpfs
// mounted on it where the process may mount (root), else a folder without write permission.
#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace files {

struct LockedFolder {
  std::string folder;
  bool locked = false;  // false where neither way works; a test then skips
  std::string reason;   // what the system says to a file created in it
  bool mounted = false;

  explicit LockedFolder(std::string where) : folder(std::move(where)) {
    if (mkdir(folder.c_str(), 0700) != 0) return;
    if (geteuid() == 0) {
      mounted = mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0;
      locked = mounted;
      reason = "Read-only file system";
    } else {
      locked = chmod(folder.c_str(), 0500) == 0;
      reason = "Permission denied";
    }
  }
  ~LockedFolder() {
    if (mounted) umount2(folder.c_str(), MNT_DETACH);
    chmod(folder.c_str(), 0700);
  }
  LockedFolder(const LockedFolder&) = delete;
  LockedFolder& operator=(const LockedFolder&) = delete;
};

}  // namespace files
