#include "console/record_output.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "console/free_form_read.h"
#include "console/testing/in_memory_console.h"

namespace console {
namespace {

TEST(RecordOutput, ShowsEachRecordAfterTheLineEndThePreviousOneOwes) {
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("");
  ConsoleChannel& channel = console->channel;
  EXPECT_FALSE(channel.lineOpen);
  writeTextLine(channel, "HELLO");
  EXPECT_TRUE(channel.lineOpen);
  EXPECT_EQ(console->screen.str(), "HELLO");  // the last line stays open
  writeTextLine(channel, " ");
  writeEmptyLine(channel);
  writeIntegerLine(channel, -5);
  writeIntegerLine(channel, 2412);
  writeTextLine(channel, "  a\tb");
  EXPECT_EQ(console->screen.str(), "HELLO\r\n \r\n\r\n         -5\r\n       2412\r\n  a\tb");
  EXPECT_TRUE(channel.lineOpen);
}

TEST(RecordOutput, WritesIntegerLinesInElevenColumns) {
  struct Case {
    std::int32_t value;
    const char* expected;
  };
  const Case cases[] = {
      {2412, "       2412"},
      {-5, "         -5"},
      {0, "          0"},
      {2147483647, " 2147483647"},
      {-2147483647 - 1, "-2147483648"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("");
    writeIntegerLine(console->channel, c.value);
    EXPECT_EQ(console->screen.str(), c.expected);
  }
}

TEST(RecordOutput, NeverWritesPastTheRecord) {
  // 131 characters fill the record after the control column; a 132nd is cut off.
  const std::string full(131, 'x');
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("");
  writeTextLine(console->channel, full);
  EXPECT_EQ(console->screen.str(), full);
  console = makeInMemoryConsole("");
  writeTextLine(console->channel, full + "y");
  EXPECT_EQ(console->screen.str(), full);
}

TEST(RecordOutput, AnswerIsTypedOnTheLineBelowTheQuestion) {
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("2412\n");
  ConsoleChannel& channel = console->channel;
  writeTextLine(channel, "QUESTION");
  std::int32_t answer = 0;
  EXPECT_EQ(scanInteger(channel, answer), InputError::kNone);
  EXPECT_EQ(answer, 2412);
  EXPECT_FALSE(channel.lineOpen);
  EXPECT_EQ(console->screen.str(), "QUESTION\r\n");
  // The keyboard's echo ended the answer's line: the next line follows at once.
  writeTextLine(channel, "NEXT");
  EXPECT_EQ(console->screen.str(), "QUESTION\r\nNEXT");
}

TEST(RecordOutput, EmptyLineBeforeAReadLeavesExactlyOneEmptyLine) {
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("2412\n");
  ConsoleChannel& channel = console->channel;
  writeTextLine(channel, "QUESTION");
  writeEmptyLine(channel);
  std::int32_t answer = 0;
  EXPECT_EQ(scanInteger(channel, answer), InputError::kNone);
  writeIntegerLine(channel, answer);
  EXPECT_EQ(console->screen.str(), "QUESTION\r\n\r\n       2412");
}

TEST(RecordOutput, StartingAReadEmitsTheOwedLineEndOnce) {
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("\n");
  ConsoleChannel& channel = console->channel;
  writeTextLine(channel, "PLOT");
  startRead(channel);
  EXPECT_FALSE(channel.lineOpen);
  EXPECT_EQ(console->screen.str(), "PLOT\r\n");
  EXPECT_EQ(scanLine(channel), InputError::kNone);
  EXPECT_EQ(console->screen.str(), "PLOT\r\n");
}

TEST(RecordOutput, ReadWithNoOpenLineEmitsNoLineEnd) {
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("\n5\n");
  ConsoleChannel& channel = console->channel;
  EXPECT_EQ(scanLine(channel), InputError::kNone);
  std::int32_t answer = 0;
  EXPECT_EQ(scanInteger(channel, answer), InputError::kNone);
  EXPECT_EQ(console->screen.str(), "");
}

TEST(RecordOutput, ClearingTheScreenKeepsTheOwedLineEnd) {
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("\n");
  ConsoleChannel& channel = console->channel;
  writeTextLine(channel, "A");
  clearScreen(channel);
  EXPECT_TRUE(channel.lineOpen);
  writeTextLine(channel, "B");
  EXPECT_EQ(console->screen.str(), "A\r\nB");
  // A read between the clear and the next line takes the line end.
  EXPECT_EQ(scanLine(channel), InputError::kNone);
  clearScreen(channel);
  EXPECT_FALSE(channel.lineOpen);
  writeTextLine(channel, "C");
  EXPECT_EQ(console->screen.str(), "A\r\nB\r\nC");
}

}  // namespace
}  // namespace console
