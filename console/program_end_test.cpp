#include "console/program_end.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "console/free_form_read.h"
#include "console/record_output.h"
#include "console/testing/in_memory_console.h"

namespace console {
namespace {

// A console whose screen and error reports both go to standard error, where a death test can
// see them in the order they were written.
std::unique_ptr<InMemoryConsole> makeConsoleOnStandardError(std::string_view input) {
  std::unique_ptr<InMemoryConsole> console = std::make_unique<InMemoryConsole>();
  bindInMemory(*console, input);
  output::bindStreams(console->output, std::cerr, std::cerr);
  return console;
}

TEST(ProgramEndDeathTest, ReportsEveryInputErrorWithItsMessage) {
  struct Case {
    InputError error;
    const char* report;
  };
  const Case cases[] = {
      {InputError::kIntegerOverflow,
       "\r\nrun-time error F6100: READ(CON)\r\n- INTEGER overflow on input\r\n"},
      {InputError::kInvalidInteger, "\r\nrun-time error F6101: READ(CON)\r\n- invalid INTEGER\r\n"},
      {InputError::kRealIndefinite,
       "\r\nrun-time error F6102: READ(CON)\r\n"
       "- REAL indefinite ( uninitialized or previous error )\r\n"},
      {InputError::kInvalidReal, "\r\nrun-time error F6103: READ(CON)\r\n- invalid REAL\r\n"},
      {InputError::kRealOverflow,
       "\r\nrun-time error F6104: READ(CON)\r\n- REAL math overflow\r\n"},
      {InputError::kMultipleRadix,
       "\r\nrun-time error F6302: READ(CON)\r\n- multiple radix specifiers\r\n"},
      {InputError::kIllegalRadix,
       "\r\nrun-time error F6303: READ(CON)\r\n- illegal radix specifier\r\n"},
      {InputError::kBufferOverflow,
       "\r\nrun-time error F6407: READ(CON)\r\n- terminal buffer overflow\r\n"},
      {InputError::kReadRefused,
       "\r\nrun-time error F6500: READ(CON)\r\n- file not open for reading or file locked\r\n"},
      {InputError::kEndOfFile,
       "\r\nrun-time error F6501: READ(CON)\r\n- end of file encountered\r\n"},
      {InputError::kRepeatCount,
       "\r\nrun-time error F6502: READ(CON)\r\n- positive integer expected in repeat field\r\n"},
      {InputError::kMultipleRepeat,
       "\r\nrun-time error F6503: READ(CON)\r\n- multiple repeat field\r\n"},
      {InputError::kInvalidNumber,
       "\r\nrun-time error F6504: READ(CON)\r\n- invalid number in input\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.error));
    std::unique_ptr<InMemoryConsole> console = makeConsoleOnStandardError("");
    EXPECT_EXIT(failRead(console->channel, c.error), testing::ExitedWithCode(1),
                testing::StrEq(c.report));
  }
}

TEST(ProgramEndDeathTest, EndsAFailedReadAfterTheQuestion) {
  // Only what the child writes is seen, so the question is written inside the statement.
  std::unique_ptr<InMemoryConsole> console = makeConsoleOnStandardError("abc\n");
  std::int32_t answer = 0;
  EXPECT_EXIT(
      {
        writeTextLine(console->channel, "QUESTION");
        readInteger(console->channel, answer);
      },
      testing::ExitedWithCode(1),
      testing::StrEq("QUESTION\r\n\r\nrun-time error F6101: READ(CON)\r\n- invalid INTEGER\r\n"));
}

TEST(ProgramEndDeathTest, EveryReadEndsTheProgramAtTheEndOfTheInput) {
  const char* const report = "\r\nrun-time error F6501: READ(CON)\r\n- end of file encountered\r\n";
  std::unique_ptr<InMemoryConsole> console = makeConsoleOnStandardError("\x1a\n");
  std::int32_t integer = 0;
  EXPECT_EXIT(readInteger(console->channel, integer), testing::ExitedWithCode(1),
              testing::StrEq(report));
  float real = 0.0f;
  EXPECT_EXIT(readReal(console->channel, real), testing::ExitedWithCode(1), testing::StrEq(report));
  EXPECT_EXIT(waitForLine(console->channel), testing::ExitedWithCode(1), testing::StrEq(report));
  console = makeConsoleOnStandardError("");
  EXPECT_EXIT(waitForLine(console->channel), testing::ExitedWithCode(1), testing::StrEq(report));
}

TEST(ProgramEndDeathTest, ReportsARealOverflowAtARealRead) {
  std::unique_ptr<InMemoryConsole> console = makeConsoleOnStandardError("1E39\n");
  float real = 0.0f;
  EXPECT_EXIT(readReal(console->channel, real), testing::ExitedWithCode(1),
              testing::StrEq("\r\nrun-time error F6104: READ(CON)\r\n- REAL math overflow\r\n"));
}

TEST(ProgramEndDeathTest, StopsWithAMessageAndStatusZero) {
  std::unique_ptr<InMemoryConsole> console = makeConsoleOnStandardError("\n");
  EXPECT_EXIT(
      {
        writeTextLine(console->channel, "TITLE");
        stopWithMessage(console->channel, "ERROR:  CANNOT SET GRAPHICS MODE");
      },
      testing::ExitedWithCode(0), testing::StrEq("TITLE\r\nERROR:  CANNOT SET GRAPHICS MODE\r\n"));
  // After a read no line end is owed.
  EXPECT_EXIT(
      {
        writeTextLine(console->channel, "TITLE");
        waitForLine(console->channel);
        stopWithMessage(console->channel, "STOP");
      },
      testing::ExitedWithCode(0), testing::StrEq("TITLE\r\nSTOP\r\n"));
}

TEST(ProgramEndDeathTest, EndsWithTheStatusGiven) {
  std::unique_ptr<InMemoryConsole> console = makeConsoleOnStandardError("");
  EXPECT_EXIT(
      {
        writeTextLine(console->channel, "LAST");
        endProgram(console->channel, 0);
      },
      testing::ExitedWithCode(0), testing::StrEq("LAST"));
  EXPECT_EXIT(endProgram(console->channel, 3), testing::ExitedWithCode(3), testing::StrEq(""));
}

// A console whose screen goes to the descriptor outputFd and whose reports go to standard
// error, where a death test sees them.
std::unique_ptr<InMemoryConsole> makeConsoleOnDescriptors(std::string_view input, int outputFd,
                                                          int errorFd = STDERR_FILENO) {
  std::unique_ptr<InMemoryConsole> console = std::make_unique<InMemoryConsole>();
  bindInMemory(*console, input);
  output::bindDescriptors(console->output, outputFd, errorFd);
  return console;
}

// Lost output ends the run before the next read, with the stream and the reason named.
TEST(ProgramEndDeathTest, LostOutputEndsTheRunWithStatusThree) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  std::unique_ptr<InMemoryConsole> console = makeConsoleOnDescriptors("2412\n", full);
  std::int32_t answer = 0;
  EXPECT_EXIT(
      {
        writeTextLine(console->channel, "QUESTION");
        readInteger(console->channel, answer);
        std::fputs("read on", stderr);  // never reached
      },
      testing::ExitedWithCode(output::kStatusOutputLost),
      testing::StrEq("zephra: standard output: No space left on device\n"));
  close(full);
}

// When standard error is what failed, nothing can be said, and the status is still 3.
TEST(ProgramEndDeathTest, ALostErrorStreamStillEndsWithStatusThree) {
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  std::unique_ptr<InMemoryConsole> console = makeConsoleOnDescriptors("abc\n", STDERR_FILENO, full);
  std::int32_t answer = 0;
  EXPECT_EXIT(readInteger(console->channel, answer),
              testing::ExitedWithCode(output::kStatusOutputLost), testing::StrEq(""));
  close(full);
}

// A file the run could not save turns a good end into status 4; other ends keep theirs.
TEST(ProgramEndDeathTest, AnUnsavedFileMakesAGoodEndStatusFour) {
  std::unique_ptr<InMemoryConsole> console = makeConsoleOnStandardError("abc\n");
  console->output.unsavedFiles = 1;
  EXPECT_EXIT(endProgram(console->channel, output::kStatusNormal),
              testing::ExitedWithCode(output::kStatusUnsaved), testing::StrEq(""));
  EXPECT_EXIT(stopWithMessage(console->channel, "ERROR:  CANNOT SET GRAPHICS MODE"),
              testing::ExitedWithCode(output::kStatusUnsaved), testing::_);
  std::int32_t answer = 0;
  EXPECT_EXIT(readInteger(console->channel, answer),
              testing::ExitedWithCode(output::kStatusInputError), testing::HasSubstr("F6101"));
  EXPECT_EXIT(endProgram(console->channel, output::kStatusUsage),
              testing::ExitedWithCode(output::kStatusUsage), testing::StrEq(""));
}

}  // namespace
}  // namespace console
