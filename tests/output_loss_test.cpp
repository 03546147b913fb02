// Whole-program tests of lost output: when standard output or standard error cannot be
// written (no room, a closed descriptor, a pipe whose reader has gone), the run ends at once
// with status 3 and one line on standard error naming the stream and the system's reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/testing/images.h"
#include "files/testing/full_file_system.h"
#include "files/testing/scratch_folder.h"
#include "tests/program_run.h"

namespace {

using tests::ProgramRun;
using tests::RunSetup;
using tests::Sink;

const std::string kSessionsDir = ZEPHRA_SESSIONS_DIR;

RunSetup sinks(Sink out, Sink err) {
  RunSetup setup;
  setup.out = out;
  setup.err = err;
  return setup;
}

TEST(OutputLoss, EveryLostStreamEndsTheRunWithStatusThree) {
  const std::string session = tests::readFile(kSessionsDir + "/2412-unscaled.in");
  const std::string introduction =
      tests::readFile(kSessionsDir + "/2412-unscaled.out").substr(0, 100);  // the run's first bytes
  const struct {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    Sink out;
    Sink err;
    std::string errors;  // what standard error holds, when it is a file
  } cases[] = {
      {"output on /dev/full",
       {},
       session,
       Sink::kFull,
       Sink::kFile,
       "zephra: standard output: No space left on device\n"},
      {"output closed",
       {},
       session,
       Sink::kClosed,
       Sink::kFile,
       "zephra: standard output: Bad file descriptor\n"},
      {"output into a pipe whose reader has gone",
       {},
       session,
       Sink::kBrokenPipe,
       Sink::kFile,
       "zephra: standard output: Broken pipe\n"},
      {"help on /dev/full",
       {"--help"},
       "",
       Sink::kFull,
       Sink::kFile,
       "zephra: standard output: No space left on device\n"},
      {"version closed",
       {"-V"},
       "",
       Sink::kClosed,
       Sink::kFile,
       "zephra: standard output: Bad file descriptor\n"},
      {"input error report on /dev/full", {}, "\nabc\n", Sink::kFile, Sink::kFull, ""},
      {"input error report into a broken pipe", {}, "\nabc\n", Sink::kFile, Sink::kBrokenPipe, ""},
      {"usage error with standard error closed", {"--bogus"}, "", Sink::kFile, Sink::kClosed, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = tests::runZephraWith(c.arguments, c.input, sinks(c.out, c.err));
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.errors);
    if (c.out == Sink::kFile && !c.input.empty()) {
      EXPECT_EQ(run.out.substr(0, 100), introduction);
    }
  }
}

// A stream the run never writes is not lost, even closed or full: the recorded session
// writes nothing on standard error.
TEST(OutputLoss, AStreamNeverWrittenIsNoLoss) {
  const std::string session = tests::readFile(kSessionsDir + "/2412-unscaled.in");
  for (const Sink err : {Sink::kClosed, Sink::kFull}) {
    SCOPED_TRACE(static_cast<int>(err));
    const ProgramRun run = tests::runZephraWith({}, session, sinks(Sink::kFile, err));
    EXPECT_EQ(run.out, tests::readFile(kSessionsDir + "/2412-unscaled.out"));
    EXPECT_EQ(run.status, 0);
  }
}

// The loss ends the run before it waits for the user: with standard input left open and
// nothing typed, the run still ends.
TEST(OutputLoss, TheRunEndsWithoutWaitingForInput) {
  tests::RunningProgram running = tests::startZephra({}, sinks(Sink::kFull, Sink::kFile));
  const ProgramRun run = tests::waitForZephra(running);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "zephra: standard output: No space left on device\n");
}

// A file system that fills up in the middle of a run: what was written is the run's output
// as far as it went, and the run ends there.
TEST(OutputLoss, AFileSystemThatFillsUpEndsTheRunWhereItWas) {
  std::string input = "\n2412\n2\n\n";
  for (int pass = 0; pass < 100; ++pass) input += "1\n1\n2\n\n";  // the same section again
  input += "2\n\n";
  const ProgramRun whole = tests::runZephra({}, input);
  ASSERT_EQ(whole.status, 0);
  ASSERT_GT(whole.out.size(), 128u * 1024u);  // more than the file system below can take

  const files::ScratchFolder scratch;
  const files::FullFileSystem small(scratch.path + "/small");
  if (!small.mounted) GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
  small.makeRoom();  // 64 KiB of room
  RunSetup setup;
  setup.outFile = small.folder + "/table.txt";
  const ProgramRun run = tests::runZephraWith({}, input, setup);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "zephra: standard output: No space left on device\n");
  const std::string kept = tests::readFile(setup.outFile);
  EXPECT_GT(kept.size(), 32u * 1024u);
  EXPECT_LT(kept.size(), whole.out.size());
  EXPECT_EQ(kept, whole.out.substr(0, kept.size()));
}

}  // namespace
