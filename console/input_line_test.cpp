#include "console/input_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace console {
namespace {

std::string text(const InputLine& line) {
  return std::string(line.text.data(), static_cast<std::size_t>(line.length));
}

InputSource memorySource(std::string_view bytes) {
  InputSource source;
  source.memory = bytes;
  return source;
}

// Reads lines until an error; returns the lines and that error.
std::vector<std::string> readAll(InputSource& source, InputError& end) {
  std::vector<std::string> lines;
  InputLine line;
  for (;;) {
    end = readInputLine(source, line);
    if (end != InputError::kNone) return lines;
    lines.push_back(text(line));
  }
}

TEST(InputLine, SplitsLinesAtLineFeeds) {
  struct Case {
    std::string input;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ab\ncd\n", {"ab", "cd"}},
      {"ab\r\ncd\r\n", {"ab", "cd"}},  // the carriage return belongs to the line end
      {"ab\ncd", {"ab", "cd"}},        // a last line without a line feed
      {"\n\n", {"", ""}},
      {"a\rb\n", {"a\rb"}},  // a carriage return inside the line stays
      {"a\r\r\n", {"a\r"}},
      {"\x1a"
       "b\n",
       {"\x1a"
        "b"}},  // Control-Z only ends the input as the last character
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    InputSource source = memorySource(c.input);
    InputError end = InputError::kNone;
    EXPECT_EQ(readAll(source, end), c.lines);
    EXPECT_EQ(end, InputError::kEndOfFile);
  }
}

TEST(InputLine, ControlZAtTheEndOfALineEndsTheInput) {
  const char* const inputs[] = {"\x1a\n", "abc\x1a\n", "abc\x1a\r\n", "abc\x1a"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    InputSource source = memorySource(input);
    InputLine line;
    EXPECT_EQ(readInputLine(source, line), InputError::kEndOfFile);
  }
}

TEST(InputLine, HoldsAtMost131Characters) {
  const std::string longest(131, 'x');
  const char* const ends[] = {"\n", "\r\n", ""};
  for (const char* lineEnd : ends) {
    SCOPED_TRACE(testing::Message()
                 << "131 characters and line end " << std::string(lineEnd).size());
    const std::string input = longest + lineEnd;
    InputSource source = memorySource(input);
    InputLine line;
    EXPECT_EQ(readInputLine(source, line), InputError::kNone);
    EXPECT_EQ(text(line), longest);
  }
  const std::string tooLong[] = {longest + "y\n", longest + "y", longest + "\rx\n",
                                 std::string(5000, 'z')};
  for (const std::string& input : tooLong) {
    SCOPED_TRACE(input.size());
    InputSource source = memorySource(input);
    InputLine line;
    EXPECT_EQ(readInputLine(source, line), InputError::kBufferOverflow);
    EXPECT_EQ(line.length, 131);
  }
}

TEST(InputLine, ReadsAcrossChunkBoundaries) {
  // Bytes 0-4089: 409 lines of 10 bytes. Bytes 4090-4190: a line of 100 'A' straddling the end
  // of the first 4096-byte chunk. Bytes 4191-8090: 39 lines of 99 'b'. Bytes 8091-8190: 100
  // 'c', then the carriage return as the last byte of the second chunk (8191) and its line
  // feed as the first byte of the third (8192).
  std::string input;
  for (int line = 0; line < 409; ++line) input += "123456789\n";
  input += std::string(100, 'A') + "\n";
  for (int line = 0; line < 39; ++line) input += std::string(99, 'b') + "\n";
  input += std::string(100, 'c') + "\r\nlast\n";
  ASSERT_EQ(input[8191], '\r');
  ASSERT_EQ(input[8192], '\n');

  InputSource source = memorySource(input);
  InputError end = InputError::kNone;
  const std::vector<std::string> lines = readAll(source, end);
  EXPECT_EQ(end, InputError::kEndOfFile);
  ASSERT_EQ(lines.size(), 451u);
  EXPECT_EQ(lines[0], "123456789");
  EXPECT_EQ(lines[408], "123456789");
  EXPECT_EQ(lines[409], std::string(100, 'A'));
  EXPECT_EQ(lines[448], std::string(99, 'b'));
  EXPECT_EQ(lines[449], std::string(100, 'c'));
  EXPECT_EQ(lines[450], "last");
}

TEST(InputLine, ReadsFromADescriptor) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(pipe(ends), 0);
  const std::string written = "1234\n56\r\n";
  ASSERT_EQ(write(ends[1], written.data(), written.size()), static_cast<ssize_t>(written.size()));
  close(ends[1]);

  ConsoleChannel channel;
  bindInputDescriptor(channel, ends[0]);
  InputError end = InputError::kNone;
  EXPECT_EQ(readAll(channel.source, end), (std::vector<std::string>{"1234", "56"}));
  EXPECT_EQ(end, InputError::kEndOfFile);
  close(ends[0]);
}

TEST(InputLine, ReportsARefusedRead) {
  int ends[2] = {-1, -1};
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  close(ends[1]);
  ConsoleChannel channel;
  bindInputDescriptor(channel, ends[0]);  // a closed descriptor: EBADF
  InputLine line;
  EXPECT_EQ(readInputLine(channel.source, line), InputError::kReadRefused);
}

}  // namespace
}  // namespace console
