#include "output/program_end.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

namespace output {
namespace {

// The status a run asks for, against what its output went through: lost output outranks an
// unsaved file, which outranks only the normal end.
TEST(ProgramEnd, LostOutputOutranksUnsavedFilesWhichOutrankOnlyTheNormalEnd) {
  const struct {
    const char* what;
    bool lost;
    int unsaved;
    int asked;
    int expected;
  } cases[] = {
      {"a good end", false, 0, kStatusNormal, kStatusNormal},
      {"a good end with an unsaved file", false, 1, kStatusNormal, kStatusUnsaved},
      {"an input error with an unsaved file", false, 2, kStatusInputError, kStatusInputError},
      {"a wrong command line with an unsaved file", false, 1, kStatusUsage, kStatusUsage},
      {"a good end with lost output", true, 0, kStatusNormal, kStatusOutputLost},
      {"lost output and an unsaved file", true, 3, kStatusNormal, kStatusOutputLost},
      {"an input error with lost output", true, 0, kStatusInputError, kStatusOutputLost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ostringstream out;
    std::ostringstream errors;
    std::ostream broken(nullptr);
    ProgramOutput output;
    bindStreams(output, c.lost ? broken : out, errors);
    writeOutput(output.standardOutput, "text");
    output.unsavedFiles = c.unsaved;
    EXPECT_EQ(finalStatus(output, c.asked), c.expected);
  }
}

// A death test sees the child's standard error: the run's streams are bound to it and to
// /dev/full, opened here as a descriptor. Lost output ends the run with 3 even after an unsaved
// file; lost standard output is named on standard error, lost standard error cannot be.
TEST(ProgramEndDeathTest, LostOutputEndsWithThreeNamedWhereItCanBe) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const struct {
    const char* name;
    int outputFd;
    int errorFd;
    const char* seen;
  } cases[] = {
      {"standard output lost", full, STDERR_FILENO,
       "zephra: cannot write pass-001.dat: Permission denied\n"
       "zephra: standard output: No space left on device\n"},
      {"standard error lost", STDERR_FILENO, full, "TABLE\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramOutput output;
    bindDescriptors(output, c.outputFd, c.errorFd);
    EXPECT_EXIT(
        {
          writeOutput(output.standardOutput, "TABLE\r\n");
          reportUnsavedFile(output, "zephra: cannot write pass-001.dat: Permission denied");
          endProgram(output, kStatusNormal);
        },
        testing::ExitedWithCode(kStatusOutputLost), testing::StrEq(c.seen));
  }
  close(full);
}

// An unsaved file is named at once, flushed before anything else the run still writes.
TEST(ProgramEndDeathTest, AnUnsavedFileIsNamedAndTurnsAGoodEndIntoFour) {
  ProgramOutput output;
  bindDescriptors(output, STDERR_FILENO, STDERR_FILENO);
  EXPECT_EXIT(
      {
        writeOutput(output.standardOutput, "before ");
        reportUnsavedFile(output, "zephra: cannot write x.dat: No space left on device");
        endProgram(output, kStatusNormal);
      },
      testing::ExitedWithCode(kStatusUnsaved),
      testing::StrEq("zephra: cannot write x.dat: No space left on device\nbefore "));
}

}  // namespace
}  // namespace output
