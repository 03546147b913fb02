#include "files/safe_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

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

TEST(SafeFile, FailsWithTheSystemsReasonAndLeavesNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Scratch scratch;
  fs::permissions(scratch.path, fs::perms::owner_read | fs::perms::owner_exec);
  std::string reason;
  EXPECT_FALSE(writeFileWhole(scratch.path / "f", "x", reason));
  EXPECT_EQ(reason, "Permission denied");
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
