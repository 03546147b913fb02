#include "files/safe_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "files/testing/file_nodes.h"
#include "files/testing/scratch_folder.h"

namespace files {
namespace {

namespace fs = std::filesystem;

// The scratch folder's path. A folder that could not be made fails the test (by an exception)
// before anything is written.
fs::path pathOf(const ScratchFolder& folder) {
  if (folder.path.empty()) throw std::runtime_error("no scratch folder could be made");
  return folder.path;
}

// The tests' shared scratch folder, with its path as a path.
struct Scratch {
  ScratchFolder folder;
  fs::path path = pathOf(folder);
};

std::string contents(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::string> names(const fs::path& folder) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    found.push_back(entry.path().filename().string());
  }
  return found;
}

TEST(SafeFile, WritesAndReplacesAFileWhole) {
  Scratch scratch;
  const fs::path file = scratch.path / "naca2412.dat";
  std::string reason;
  ASSERT_TRUE(writeFileWhole(file, "first\n", reason)) << reason;
  ASSERT_TRUE(writeFileWhole(file, "second\n", reason)) << reason;
  EXPECT_EQ(contents(file), "second\n");
  EXPECT_EQ(names(scratch.path), std::vector<std::string>{"naca2412.dat"});  // no temporary left
}

TEST(SafeFile, CreatesWithTheUmask) {
  Scratch scratch;
  const mode_t previous = umask(027);
  std::string reason;
  const bool written = writeFileWhole(scratch.path / "f", "x", reason);
  umask(previous);
  ASSERT_TRUE(written) << reason;
  struct stat status {};
  ASSERT_EQ(stat((scratch.path / "f").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(SafeFile, ReplacesALinkInsteadOfWritingThroughIt) {
  Scratch scratch;
  const fs::path victim = scratch.path / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, scratch.path / "pass-001.png");
  std::string reason;
  ASSERT_TRUE(writeFileWhole(scratch.path / "pass-001.png", "new", reason)) << reason;
  EXPECT_EQ(contents(victim), "keep me");
  EXPECT_FALSE(fs::is_symlink(scratch.path / "pass-001.png"));
  EXPECT_EQ(contents(scratch.path / "pass-001.png"), "new");
}

// Runs write as the unprivileged user 65534 in a child process when this process is root;
// returns what the write returned and its reason. Not root: runs it here.
bool writeAsAnotherUser(const fs::path& path, const std::string& bytes, std::string& reason) {
  if (geteuid() != 0) return writeFileWhole(path, bytes, reason);
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe");
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    std::string why;
    const bool dropped = setgroups(0, nullptr) == 0 && setresgid(65534, 65534, 65534) == 0 &&
                         setresuid(65534, 65534, 65534) == 0;
    const bool done = dropped && writeFileWhole(path, bytes, why);
    if (!dropped) why = "could not become user 65534";
    if (write(ends[1], why.data(), why.size()) < 0) _exit(3);
    _exit(done ? 0 : 1);
  }
  close(ends[1]);
  char buffer[256];
  reason.clear();
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) reason.append(buffer, n);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder this user may read but not write (as user 65534 where the tests run as root, whom
// permissions do not bind).
TEST(SafeFile, FailsWithTheSystemsReasonAndLeavesNothing) {
  Scratch scratch;
  ASSERT_EQ(chmod(scratch.path.c_str(), 0555), 0);
  std::string reason;
  EXPECT_FALSE(writeAsAnotherUser(scratch.path / "f", "x", reason));
  EXPECT_EQ(reason, "Permission denied");
  EXPECT_TRUE(names(scratch.path).empty());
}

TEST(SafeFile, AFullFileSystemIsAFailureThatLeavesTheOldFile) {
  Scratch scratch;
  const fs::path small = scratch.path / "small";
  fs::create_directories(small);
  if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) {
    GTEST_SKIP() << "no small tmpfs can be mounted here";
  }
  std::string reason;
  const bool oldWritten = writeFileWhole(small / "f", "old", reason);
  const bool bigWritten = writeFileWhole(small / "f", std::string(256 * 1024, 'x'), reason);
  const std::string kept = contents(small / "f");
  const std::vector<std::string> left = names(small);
  umount(small.c_str());
  EXPECT_TRUE(oldWritten);
  EXPECT_FALSE(bigWritten);
  EXPECT_EQ(reason, "No space left on device");
  EXPECT_EQ(kept, "old");
  EXPECT_EQ(left, std::vector<std::string>{"f"});
}

// The probe of a folder is a temporary like the others: a run checking its folder over and
// over, ended by SIGTERM at moments spread over its work, never leaves one behind.
TEST(SafeFile, ASignalDuringTheFolderCheckLeavesNothing) {
  Scratch scratch;
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE(run);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::string reason;
      while (checkFolderTakesFiles(scratch.path, reason)) {
      }
      _exit(1);
    }
    usleep(static_cast<useconds_t>(2000 + run * 173 % 3000));
    ASSERT_EQ(kill(child, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    ASSERT_EQ(names(scratch.path), std::vector<std::string>{});
  }
}

TEST(SafeFile, AMissingFolderIsAFailure) {
  Scratch scratch;
  std::string reason;
  EXPECT_FALSE(writeFileWhole(scratch.path / "missing" / "f", "x", reason));
  EXPECT_EQ(reason, "No such file or directory");
}

TEST(SafeFile, ConcurrentWritersNeverShareATemporary) {
  Scratch scratch;
  const std::string payload(64 * 1024, 'z');
  std::vector<std::thread> writers;
  writers.reserve(8);
  std::vector<int> failures(8, 0);
  for (int w = 0; w < 8; ++w) {
    writers.emplace_back([&, w] {
      for (int k = 0; k < 50; ++k) {
        std::string reason;
        if (!writeFileWhole(scratch.path / "shared.png", payload, reason)) ++failures[w];
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  for (int w = 0; w < 8; ++w) EXPECT_EQ(failures[w], 0) << "writer " << w;
  EXPECT_EQ(contents(scratch.path / "shared.png"), payload);
  EXPECT_EQ(names(scratch.path), std::vector<std::string>{"shared.png"});
}

TEST(SafeFile, AnOpenFolderTakesItsFilesWhereverItMoves) {
  Scratch scratch;
  fs::create_directories(scratch.path / "sections");
  OpenFolder folder;
  std::string reason;
  ASSERT_TRUE(openFolder(scratch.path / "sections", folder, reason)) << reason;
  ASSERT_TRUE(writeFileInFolder(folder, "naca0012.dat", "first\n", reason)) << reason;
  ASSERT_TRUE(writeFileInFolder(folder, "naca0012.dat", "second\n", reason)) << reason;
  // The folder is renamed and a link to another folder takes its old name.
  fs::rename(scratch.path / "sections", scratch.path / "moved");
  fs::create_directories(scratch.path / "elsewhere");
  fs::create_directory_symlink(scratch.path / "elsewhere", scratch.path / "sections");
  EXPECT_TRUE(writeFileInFolder(folder, "naca2412.dat", "third\n", reason)) << reason;
  EXPECT_FALSE(writeFileInFolder(folder, "sub/naca4412.dat", "x", reason));
  EXPECT_EQ(reason, "Invalid argument");
  fs::create_directory(scratch.path / "moved" / "taken.dat");
  EXPECT_FALSE(writeFileInFolder(folder, "taken.dat", "x", reason));
  EXPECT_EQ(reason, "Is a directory");
  closeFolder(folder);
  EXPECT_EQ(folder.fd, -1);
  EXPECT_EQ(contents(scratch.path / "moved" / "naca0012.dat"), "second\n");
  EXPECT_EQ(contents(scratch.path / "moved" / "naca2412.dat"), "third\n");
  std::vector<std::string> moved = names(scratch.path / "moved");
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::string>{"naca0012.dat", "naca2412.dat", "taken.dat"}));
  EXPECT_TRUE(names(scratch.path / "elsewhere").empty());

  EXPECT_FALSE(openFolder(scratch.path / "missing", folder, reason));
  EXPECT_EQ(reason, (scratch.path / "missing").string() + ": No such file or directory");
}

// What a path can name for the table below: nothing, or one of the test nodes.
struct Node {
  bool nothing = false;
  TestNode node = TestNode::kFile0640;
};
constexpr Node kNothing{true};
constexpr Node kFile0640{false, TestNode::kFile0640};
constexpr Node kFifo{false, TestNode::kFifo};
constexpr Node kNullDevice{false, TestNode::kNullDevice};
constexpr Node kFullDevice{false, TestNode::kFullDevice};
constexpr Node kDirectory{false, TestNode::kDirectory};
constexpr Node kSocket{false, TestNode::kSocket};
constexpr Node kBlockDevice{false, TestNode::kBlockDevice};

mode_t typeOf(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? (status.st_mode & S_IFMT) : 0;
}

mode_t permissionsOf(const fs::path& path) {
  struct stat status {};
  return lstat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// Every kind of node at the path, directly and behind a symbolic link, with both link rules:
// what is written, what is refused, and what each node is afterwards.
TEST(SafeFile, WhatThePathNamesDecidesHowItIsWritten) {
  const struct Row {
    const char* what;
    Node node;
    bool behindLink;  // the path is a link to the node
    Links links;
    const char* reason;  // nullptr: written
  } rows[] = {
      {"nothing", kNothing, false, Links::kReplace, nullptr},
      {"a 0640 file", kFile0640, false, Links::kReplace, nullptr},
      {"a FIFO", kFifo, false, Links::kReplace, nullptr},
      {"a device taking everything", kNullDevice, false, Links::kReplace, nullptr},
      {"a full device", kFullDevice, false, Links::kReplace, "No space left on device"},
      {"a directory", kDirectory, false, Links::kReplace, "Is a directory"},
      {"a socket", kSocket, false, Links::kReplace, "Is a socket"},
      {"a block device", kBlockDevice, false, Links::kReplace, "Is a block device"},
      // Replaced: the link itself becomes the file, what it names is untouched.
      {"a link to a file, replaced", kFile0640, true, Links::kReplace, nullptr},
      {"a link to a FIFO, replaced", kFifo, true, Links::kReplace, nullptr},
      {"a link to nothing, replaced", kNothing, true, Links::kReplace, nullptr},
      // Followed: the rules hold for what the link names.
      {"a link to a file, followed", kFile0640, true, Links::kFollow, nullptr},
      {"a link to a FIFO, followed", kFifo, true, Links::kFollow, nullptr},
      {"a link to a full device, followed", kFullDevice, true, Links::kFollow,
       "No space left on device"},
      {"a link to a directory, followed", kDirectory, true, Links::kFollow, "Is a directory"},
      {"a link to a socket, followed", kSocket, true, Links::kFollow, "Is a socket"},
      {"a link to nothing, followed", kNothing, true, Links::kFollow,
       "Is a symbolic link to nothing"},
  };
  const std::string bytes = "NACA 2412\n1.000000 0.001257\n";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Scratch scratch;
    const fs::path path = scratch.path / "naca2412.dat";
    const fs::path named = row.behindLink ? scratch.path / "named" : path;
    if (!row.node.nothing && !makeTestNode(row.node.node, named)) {
      std::cout << "skipped (cannot make the node here): " << row.what << "\n";
      continue;
    }
    if (row.behindLink) fs::create_symlink(named, path);
    const mode_t typeBefore = typeOf(named);
    const bool fifo = !row.node.nothing && row.node.node == TestNode::kFifo;
    const bool intoFifo = fifo && (!row.behindLink || row.links == Links::kFollow);
    std::string received;
    std::atomic<bool> finished = false;
    std::thread reader;
    if (intoFifo) reader = std::thread([&] { received = readTestFifo(named, finished); });
    std::string reason;
    const bool written = writeFileWhole(path, bytes, reason, row.links);
    finished = true;
    if (reader.joinable()) reader.join();
    if (row.reason == nullptr) {
      EXPECT_TRUE(written) << reason;
    } else {
      EXPECT_FALSE(written);
      EXPECT_EQ(reason, row.reason);
    }
    const bool replacesTheLink = row.behindLink && row.links == Links::kReplace;
    const bool file = !row.node.nothing && row.node.node == TestNode::kFile0640;
    if (row.node.nothing || replacesTheLink) {
      if (row.reason == nullptr) {
        EXPECT_EQ(typeOf(path), S_IFREG);
        EXPECT_EQ(contents(path), bytes);
      }
      if (replacesTheLink && file) {
        EXPECT_EQ(contents(named), "old\n");
      }
    } else if (file) {
      EXPECT_EQ(typeOf(named), S_IFREG);
      EXPECT_EQ(permissionsOf(named), 0640u);
      EXPECT_EQ(contents(named), bytes);
    } else {
      EXPECT_EQ(typeOf(named), typeBefore);  // the node stays what it was
    }
    if (row.behindLink && !replacesTheLink) {
      EXPECT_EQ(typeOf(path), S_IFLNK);
    }
    if (intoFifo) {
      EXPECT_EQ(received, bytes);
    }
    // Nothing else is left: no temporary beside the path, nor beside what the link names.
    std::vector<std::string> left = names(scratch.path);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected{"naca2412.dat"};
    if (row.behindLink && !row.node.nothing) expected = {"naca2412.dat", "named"};
    EXPECT_EQ(left, expected);
  }
}

// A FIFO whose reader reads a little and leaves refuses the rest: a file not written, with the
// system's reason, and the run goes on (SIGPIPE neither ends it nor is left pending). A
// SIGPIPE that was pending before stays for its owner.
TEST(SafeFile, AFifoWhoseReaderLeavesIsAFileNotWritten) {
  for (const bool pendingBefore : {false, true}) {
    SCOPED_TRACE(pendingBefore ? "a SIGPIPE already pending" : "no SIGPIPE pending");
    Scratch scratch;
    const fs::path fifo = scratch.path / "naca2412.dat";
    ASSERT_TRUE(makeTestNode(TestNode::kFifo, fifo));
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t previous;
    if (pendingBefore) {
      ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous), 0);
      ASSERT_EQ(pthread_kill(pthread_self(), SIGPIPE), 0);
    }
    std::thread reader([&] { readALittleOfTestFifo(fifo); });
    std::string reason;
    const bool written = writeFileWhole(fifo, std::string(1024 * 1024, 'x'), reason);
    // A writer that never came would leave the reader waiting: one comes and goes.
    const int late = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (late >= 0) close(late);
    reader.join();
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "Broken pipe");
    EXPECT_EQ(typeOf(fifo), S_IFIFO);
    sigset_t pending;
    sigemptyset(&pending);
    ASSERT_EQ(sigpending(&pending), 0);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), pendingBefore ? 1 : 0);
    if (pendingBefore) {
      const timespec now{};
      EXPECT_EQ(sigtimedwait(&pipeSignal, nullptr, &now), SIGPIPE);
      ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &previous, nullptr), 0);
    }
  }
}

// A file that this user may not write, in a folder anyone may write to: the rename would
// replace it all the same, so it is refused and keeps its content and mode.
TEST(SafeFile, AFileThisUserMayNotWriteIsRefusedAndKept) {
  Scratch scratch;
  ASSERT_EQ(chmod(scratch.path.c_str(), 0777), 0);
  const fs::path file = scratch.path / "precious.dat";
  std::ofstream(file) << "keep me\n";
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  std::string reason;
  EXPECT_FALSE(writeAsAnotherUser(file, "replaced\n", reason));
  EXPECT_EQ(reason, "Permission denied");
  EXPECT_EQ(contents(file), "keep me\n");
  EXPECT_EQ(permissionsOf(file), 0444u);
  EXPECT_EQ(names(scratch.path), std::vector<std::string>{"precious.dat"});
  // A file of its own that it may write is replaced, the folder notwithstanding.
  const fs::path own = scratch.path / "own.dat";
  EXPECT_TRUE(writeAsAnotherUser(own, "first\n", reason)) << reason;
  EXPECT_TRUE(writeAsAnotherUser(own, "second\n", reason)) << reason;
  EXPECT_EQ(contents(own), "second\n");
}

// Root replacing another user's file gives the new file that user and the old mode, as if the
// file had been written in place.
TEST(SafeFile, ReplacingAnotherUsersFileKeepsItsOwnerAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  Scratch scratch;
  const fs::path file = scratch.path / "theirs.dat";
  std::ofstream(file) << "old\n";
  ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  ASSERT_EQ(chmod(file.c_str(), 0604), 0);
  std::string reason;
  ASSERT_TRUE(writeFileWhole(file, "new\n", reason)) << reason;
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  EXPECT_EQ(contents(file), "new\n");
}

// Every name the file system takes works, though the temporary's name is longer: up to 255
// bytes, a multibyte character at the cut included; 256 is the system's refusal.
TEST(SafeFile, EveryNameTheSystemTakesWorks) {
  Scratch scratch;
  const std::string e = "\xc3\xa9";  // é, two bytes
  std::string twoHundredFiftyFive;
  while (twoHundredFiftyFive.size() + 2 <= 255) twoHundredFiftyFive += e;
  twoHundredFiftyFive += "x";  // 127 characters of two bytes and one of one: 255 bytes
  ASSERT_EQ(twoHundredFiftyFive.size(), 255u);
  for (const std::string& name :
       {std::string(242, 'a'), std::string(243, 'b'), std::string(250, 'c'), std::string(255, 'd'),
        twoHundredFiftyFive}) {
    SCOPED_TRACE(name.size());
    std::string reason;
    EXPECT_TRUE(writeFileWhole(scratch.path / name, "x", reason)) << reason;
    EXPECT_EQ(contents(scratch.path / name), "x");
    OpenFolder folder;
    ASSERT_TRUE(openFolder(scratch.path, folder, reason)) << reason;
    EXPECT_TRUE(writeFileInFolder(folder, name, "y", reason)) << reason;
    closeFolder(folder);
    EXPECT_EQ(contents(scratch.path / name), "y");
  }
  std::string reason;
  EXPECT_FALSE(writeFileWhole(scratch.path / std::string(256, 'e'), "x", reason));
  EXPECT_EQ(reason, "File name too long");
  EXPECT_EQ(names(scratch.path).size(), 5u);  // the five files, no temporary
}

// A path ending in '/' names a folder: the reason says whether it is there.
TEST(SafeFile, APathEndingInASlashNamesAFolder) {
  Scratch scratch;
  std::string reason;
  EXPECT_FALSE(writeFileWhole(scratch.path.string() + "/", "x", reason));
  EXPECT_EQ(reason, "Is a directory");
  EXPECT_FALSE(writeFileWhole(scratch.path.string() + "/missing/", "x", reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_TRUE(names(scratch.path).empty());
}

TEST(SafeFile, MakesMissingParentsAndRefusesAFileInTheWay) {
  Scratch scratch;
  std::string reason;
  EXPECT_TRUE(makeDirectories(scratch.path / "a" / "b" / "c", reason)) << reason;
  EXPECT_TRUE(fs::is_directory(scratch.path / "a" / "b" / "c"));
  EXPECT_TRUE(makeDirectories(scratch.path / "a" / "b", reason)) << reason;  // exists: fine
  std::ofstream(scratch.path / "plain") << "x";
  EXPECT_FALSE(makeDirectories(scratch.path / "plain" / "d", reason));
  EXPECT_NE(reason.find("plain"), std::string::npos) << reason;
}

}  // namespace
}  // namespace files
