// What zephra export -o does with whatever the path names, as root and as an unprivileged user:
// device nodes and FIFOs made in a scratch folder take the bytes and stay what they were, a
// directory, socket or block device is refused, a file is replaced whole with its mode kept, a
// file the user may not write is refused and kept. Then the paths: "-" for standard output, a
// name ending in '/', and the longest names the file system takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/program_run.h"

namespace {

namespace fs = std::filesystem;
using tests::namesIn;
using tests::ProgramRun;
using tests::readFile;
using tests::runZephra;

// The unprivileged user the permission cases run as.
constexpr int kNobody = 65534;

enum class Node {
  kFile0640,    // holding "old\n", mode 0640
  kReadOnly,    // root's, holding "old\n", mode 0444
  kFifo,        // read whole by the test
  kLinkToFifo,  // as /dev/stdout is a link to what standard output is
  kNullDevice,  // character device 1,3, mode 0666: takes every byte
  kFullDevice,  // character device 1,7, mode 0666: every write fails for want of room
  kDirectory,
  kSocket,
  kBlockDevice,  // 7,250: never opened
};

bool makeNode(Node node, const std::string& path) {
  switch (node) {
    case Node::kFile0640:
    case Node::kReadOnly:
      std::ofstream(path) << "old\n";
      return chmod(path.c_str(), node == Node::kReadOnly ? 0444 : 0640) == 0;
    case Node::kFifo:
      return mkfifo(path.c_str(), 0666) == 0 && chmod(path.c_str(), 0666) == 0;
    case Node::kLinkToFifo:
      return makeNode(Node::kFifo, path + ".fifo") &&
             symlink((path + ".fifo").c_str(), path.c_str()) == 0;
    case Node::kNullDevice:
      return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
             chmod(path.c_str(), 0666) == 0;
    case Node::kFullDevice:
      return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0 &&
             chmod(path.c_str(), 0666) == 0;
    case Node::kDirectory:
      return mkdir(path.c_str(), 0777) == 0;
    case Node::kSocket: {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
      const bool bound =
          fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) close(fd);
      return bound;
    }
    case Node::kBlockDevice:
      return mknod(path.c_str(), S_IFBLK | 0600, makedev(7, 250)) == 0;
  }
  return false;
}

// Everything written into the FIFO at path until its writer closes it; nothing more once
// finished is set and no writer holds it (so a run that never opens it cannot hang the test).
std::string readFifo(const std::string& path, const std::atomic<bool>& finished) {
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

struct NodeState {
  mode_t type = 0;
  mode_t permissions = 0;
  std::string content;  // a regular file's
};

NodeState stateOf(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) return {};
  NodeState state{status.st_mode & S_IFMT, status.st_mode & 07777, ""};
  if (S_ISREG(status.st_mode)) state.content = readFile(path);
  return state;
}

// zephra export 2412 -o path, as root or as the unprivileged user (through setpriv).
ProgramRun exportTo(const std::string& path, bool unprivileged) {
  if (!unprivileged) return runZephra({"export", "2412", "-o", path}, "");
  return tests::runTool("setpriv",
                        {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                         "--clear-groups", tests::zephraPath(), "export", "2412", "-o", path},
                        "");
}

// Whether this process can run zephra as the unprivileged user; else why not.
std::string whyNoUnprivilegedRun() {
  if (geteuid() != 0) return "not root: no other user to become";
  const ProgramRun probe =
      tests::runTool("setpriv",
                     {"--reuid=" + std::to_string(kNobody), "--regid=" + std::to_string(kNobody),
                      "--clear-groups", tests::zephraPath(), "--version"},
                     "");
  return probe.status == 0 ? "" : "setpriv cannot run zephra as user 65534: " + probe.err;
}

TEST(OutputTargets, WhatThePathNamesDecidesWhatIsWritten) {
  const std::string bytes = runZephra({"export", "2412"}, "").out;
  ASSERT_EQ(bytes.rfind("NACA 2412\n", 0), 0u);
  const struct Row {
    const char* what;
    Node node;
    bool unprivileged;
    int status;
    const char* reason;  // after "cannot write PATH: "; nullptr: nothing on standard error
  } rows[] = {
      {"a 0640 file", Node::kFile0640, false, 0, nullptr},
      {"another user's 0640 file", Node::kFile0640, true, 4, "Permission denied"},
      {"a file this user may not write", Node::kReadOnly, true, 4, "Permission denied"},
      {"a FIFO", Node::kFifo, false, 0, nullptr},
      {"a FIFO, unprivileged", Node::kFifo, true, 0, nullptr},
      {"a link to a FIFO", Node::kLinkToFifo, false, 0, nullptr},
      {"a device taking everything", Node::kNullDevice, false, 0, nullptr},
      {"a device taking everything, unprivileged", Node::kNullDevice, true, 0, nullptr},
      {"a full device", Node::kFullDevice, false, 4, "No space left on device"},
      {"a full device, unprivileged", Node::kFullDevice, true, 4, "No space left on device"},
      {"a directory", Node::kDirectory, false, 4, "Is a directory"},
      {"a socket", Node::kSocket, false, 4, "Is a socket"},
      {"a block device", Node::kBlockDevice, false, 4, "Is a block device"},
  };
  const std::string unprivilegedSkip = whyNoUnprivilegedRun();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.unprivileged && !unprivilegedSkip.empty()) {
      std::cout << "skipped (" << unprivilegedSkip << "): " << row.what << "\n";
      continue;
    }
    const tests::ScratchFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // A folder anyone may write to, so that the rename alone would let anyone replace the file.
    ASSERT_EQ(chmod(folder.path.c_str(), 0777), 0);
    const std::string path = folder.path + "/naca2412.dat";
    if (!makeNode(row.node, path)) {
      if (geteuid() == 0) FAIL() << "cannot make the node as root";
      std::cout << "skipped (device nodes need root): " << row.what << "\n";
      continue;
    }
    const std::string named = row.node == Node::kLinkToFifo ? path + ".fifo" : path;
    const NodeState before = stateOf(named);
    std::string received;
    std::atomic<bool> finished = false;
    std::thread reader;
    if (row.node == Node::kFifo || row.node == Node::kLinkToFifo) {
      reader = std::thread([&] { received = readFifo(named, finished); });
    }
    const ProgramRun run = exportTo(path, row.unprivileged);
    finished = true;
    if (reader.joinable()) reader.join();
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, row.reason == nullptr
                           ? std::string()
                           : "zephra: export: cannot write " + path + ": " + row.reason + "\n");
    const NodeState after = stateOf(named);
    EXPECT_EQ(after.type, before.type);  // the node stays what it was
    EXPECT_EQ(after.permissions, before.permissions);
    if (before.type == S_IFREG) {
      EXPECT_EQ(after.content, row.status == 0 ? bytes : before.content);
    }
    if (row.node == Node::kFifo || row.node == Node::kLinkToFifo) {
      EXPECT_EQ(received, bytes);  // the reader gets the whole file
    }
    // No temporary is left beside the path.
    std::set<std::string> expected{"naca2412.dat"};
    if (row.node == Node::kLinkToFifo) expected.insert("naca2412.dat.fifo");
    EXPECT_EQ(namesIn(folder.path), expected);
  }
}

// "-" is standard output, as everywhere: no file of that name is made.
TEST(OutputTargets, ADashIsStandardOutput) {
  const std::string here = fs::current_path().string() + "/-";
  ASSERT_FALSE(fs::exists(here));
  for (const char* format : {"selig", "csv"}) {
    SCOPED_TRACE(format);
    const ProgramRun run = runZephra({"export", "2412", "--format", format, "-o", "-"}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, runZephra({"export", "2412", "--format", format}, "").out);
  }
  EXPECT_FALSE(fs::exists(here));
}

// A name ending in '/' is a folder; the message says whether it is there, and how to write
// into one.
TEST(OutputTargets, ANameEndingInASlashIsAFolder) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string missing = folder.path + "/newdir/";
  ProgramRun run = runZephra({"export", "2412", "-o", missing}, "");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: export: cannot write " + missing +
                         ": No such file or directory (-d " + missing + " writes into a folder)\n");
  const std::string existing = folder.path + "/";
  run = runZephra({"export", "2412", "-o", existing}, "");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: export: cannot write " + existing + ": Is a directory (-d " +
                         existing + " writes into a folder)\n");
  EXPECT_TRUE(namesIn(folder.path).empty());
}

// Every name the file system takes, up to its 255 bytes, though the temporary is longer; one
// byte more is the system's own refusal.
TEST(OutputTargets, TheLongestNamesWork) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string bytes = runZephra({"export", "2412"}, "").out;
  for (const std::size_t length : {250u, 255u}) {
    SCOPED_TRACE(length);
    const std::string path = folder.path + "/" + std::string(length - 4, 'n') + ".dat";
    const ProgramRun run = runZephra({"export", "2412", "-o", path}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(readFile(path), bytes);
  }
  const std::string tooLong = folder.path + "/" + std::string(252, 'n') + ".dat";
  const ProgramRun run = runZephra({"export", "2412", "-o", tooLong}, "");
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: export: cannot write " + tooLong + ": File name too long\n");
  EXPECT_EQ(namesIn(folder.path).size(), 2u);
}

}  // namespace
