// For tests: the kinds of node a path can name, made in a scratch folder, for the tables of
// what writing a file does to each. Device nodes need root; the others any user.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace files {

enum class TestNode {
  kFile0640,     // holding "old\n", mode 0640
  kReadOnly,     // holding "old\n", mode 0444
  kFifo,         // mode 0666
  kNullDevice,   // character device 1,3, mode 0666: takes every byte
  kFullDevice,   // character device 1,7, mode 0666: every write fails for want of room
  kDirectory,    // mode 0777
  kSocket,       // a bound Unix socket's node
  kBlockDevice,  // 7,250, mode 0600: never to be opened
};

// Makes node at path, its mode whatever the umask; false when this process may not.
inline bool makeTestNode(TestNode node, const std::string& path) {
  switch (node) {
    case TestNode::kFile0640:
    case TestNode::kReadOnly:
      std::ofstream(path) << "old\n";
      return chmod(path.c_str(), node == TestNode::kReadOnly ? 0444 : 0640) == 0;
    case TestNode::kFifo:
      return mkfifo(path.c_str(), 0666) == 0 && chmod(path.c_str(), 0666) == 0;
    case TestNode::kNullDevice:
    case TestNode::kFullDevice:
      return mknod(path.c_str(), S_IFCHR | 0666,
                   makedev(1, node == TestNode::kNullDevice ? 3 : 7)) == 0 &&
             chmod(path.c_str(), 0666) == 0;
    case TestNode::kDirectory:
      return mkdir(path.c_str(), 0777) == 0 && chmod(path.c_str(), 0777) == 0;
    case TestNode::kSocket: {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      const bool bound =
          fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) close(fd);
      return bound;
    }
    case TestNode::kBlockDevice:
      return mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 250)) == 0;
  }
  return false;
}

// Everything written into the FIFO at path until its writer closes it; nothing more once
// finished is set and no writer holds it (so a run that never opens it cannot hang the test).
inline std::string readTestFifo(const std::string& path, const std::atomic<bool>& finished) {
  std::string received;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return received;
  bool written = false;
  for (;;) {
    char buffer[4096];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      received.append(buffer, static_cast<std::size_t>(n));
      written = true;
    } else if (n == 0 && (written || finished)) {
      break;  // the writer closed it, or there never was one
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  close(fd);
  return received;
}

// A reader that leaves early: opens the FIFO at path (waiting for a writer), reads a few bytes
// and closes it, so that the writer's further bytes have nowhere to go.
inline void readALittleOfTestFifo(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return;
  char start[10];
  static_cast<void>(read(fd, start, sizeof start));
  close(fd);
}

}  // namespace files
