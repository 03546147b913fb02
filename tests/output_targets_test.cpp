// What zephra export -o does with whatever the path names, as root and as an unprivileged user:
// device nodes and FIFOs made in a scratch folder take the bytes and stay what they were, a
// directory, socket or block device is refused, a file is replaced whole with its mode kept, a
// file the user may not write is refused and kept. Then the paths: "-" for standard output, a
// name ending in '/', and the longest names the file system takes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "files/testing/file_nodes.h"
#include "tests/program_run.h"

namespace {

namespace fs = std::filesystem;
using tests::namesIn;
using tests::ProgramRun;
using tests::readFile;
using tests::runZephra;

// The unprivileged user the permission cases run as.
constexpr int kNobody = 65534;

// What -o names for the table below: one of the test nodes, or a link to a FIFO, as
// /dev/stdout is a link to what standard output is.
struct Node {
  bool linkToFifo = false;
  files::TestNode node = files::TestNode::kFile0640;
};
constexpr Node kFile0640{false, files::TestNode::kFile0640};
constexpr Node kReadOnly{false, files::TestNode::kReadOnly};
constexpr Node kFifo{false, files::TestNode::kFifo};
constexpr Node kLinkToFifo{true, files::TestNode::kFifo};
constexpr Node kNullDevice{false, files::TestNode::kNullDevice};
constexpr Node kFullDevice{false, files::TestNode::kFullDevice};
constexpr Node kDirectory{false, files::TestNode::kDirectory};
constexpr Node kSocket{false, files::TestNode::kSocket};
constexpr Node kBlockDevice{false, files::TestNode::kBlockDevice};

bool makeNode(Node node, const std::string& path) {
  if (!node.linkToFifo) return files::makeTestNode(node.node, path);
  return files::makeTestNode(files::TestNode::kFifo, path + ".fifo") &&
         symlink((path + ".fifo").c_str(), path.c_str()) == 0;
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
      {"a 0640 file", kFile0640, false, 0, nullptr},
      {"another user's 0640 file", kFile0640, true, 4, "Permission denied"},
      {"a file this user may not write", kReadOnly, true, 4, "Permission denied"},
      {"a FIFO", kFifo, false, 0, nullptr},
      {"a FIFO, unprivileged", kFifo, true, 0, nullptr},
      {"a link to a FIFO", kLinkToFifo, false, 0, nullptr},
      {"a device taking everything", kNullDevice, false, 0, nullptr},
      {"a device taking everything, unprivileged", kNullDevice, true, 0, nullptr},
      {"a full device", kFullDevice, false, 4, "No space left on device"},
      {"a full device, unprivileged", kFullDevice, true, 4, "No space left on device"},
      {"a directory", kDirectory, false, 4, "Is a directory"},
      {"a socket", kSocket, false, 4, "Is a socket"},
      {"a block device", kBlockDevice, false, 4, "Is a block device"},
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
    const std::string named = row.node.linkToFifo ? path + ".fifo" : path;
    const bool fifo = row.node.node == files::TestNode::kFifo;
    const NodeState before = stateOf(named);
    std::string received;
    std::atomic<bool> finished = false;
    std::thread reader;
    if (fifo) {
      reader = std::thread([&] { received = files::readTestFifo(named, finished); });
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
    if (fifo) {
      EXPECT_EQ(received, bytes);  // the reader gets the whole file
    }
    // No temporary is left beside the path.
    std::set<std::string> expected{"naca2412.dat"};
    if (row.node.linkToFifo) expected.insert("naca2412.dat.fifo");
    EXPECT_EQ(namesIn(folder.path), expected);
  }
}

// A FIFO whose reader reads a little and leaves refuses the rest of the bytes, as a full device
// does: that file is named as not written, the run goes on to the next section and ends with
// status 4, not by SIGPIPE.
TEST(OutputTargets, AFifoWhoseReaderLeavesIsAFileNotWritten) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string fifo = folder.path + "/naca0012.dat";
  ASSERT_TRUE(files::makeTestNode(files::TestNode::kFifo, fifo));
  // 10000 points a surface: far more than a pipe holds, so the writer meets the reader's leaving.
  const std::vector<std::string> arguments{"export", "0012", "2412",     "--points",
                                           "10000",  "-d",   folder.path};
  std::thread reader([&] { files::readALittleOfTestFifo(fifo); });
  const ProgramRun run = runZephra(arguments, "");
  // A writer that never came would leave the reader waiting: one comes and goes.
  const int late = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
  if (late >= 0) close(late);
  reader.join();
  EXPECT_EQ(run.endingSignal, 0);
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "zephra: export: cannot write " + fifo + ": Broken pipe\n");
  EXPECT_TRUE(readFile(folder.path + "/naca2412.dat") ==
              runZephra({"export", "2412", "--points", "10000"}, "").out)
      << "naca2412.dat is not the whole section";
  EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"naca0012.dat", "naca2412.dat"}));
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

// A file that the run's standard output already writes is written through standard output,
// not replaced: appended to (>>), it keeps what it held, whether -o names it or a link to it
// (as /dev/stdout is a link to what standard output is).
TEST(OutputTargets, TheFileStandardOutputWritesIsWrittenThroughIt) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string log = folder.path + "/log";
  const std::string link = folder.path + "/stdout";
  ASSERT_TRUE(std::ofstream(log) << "before\n");
  ASSERT_EQ(symlink(log.c_str(), link.c_str()), 0);
  struct stat before {};
  ASSERT_EQ(stat(log.c_str(), &before), 0);
  tests::RunSetup setup;
  setup.outFile = log;
  setup.appendOut = true;
  for (const std::string& named : {log, link}) {
    SCOPED_TRACE(named);
    const ProgramRun run = runZephraWith({"export", "2412", "-o", named}, "", setup);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
  const std::string section = runZephra({"export", "2412"}, "").out;
  ASSERT_FALSE(section.empty());
  EXPECT_EQ(readFile(log), "before\n" + section + section);
  struct stat after {};
  ASSERT_EQ(stat(log.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the log was replaced";
  EXPECT_EQ(namesIn(folder.path), (std::set<std::string>{"log", "stdout"}));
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
