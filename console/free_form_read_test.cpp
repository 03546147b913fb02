#include "console/free_form_read.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "console/testing/in_memory_console.h"

namespace console {
namespace {

constexpr std::int32_t kUntouched = -777;

struct IntegerRead {
  const char* input;
  std::int32_t expected;
};

TEST(FreeFormRead, ReadsIntegers) {
  const IntegerRead cases[] = {
      {"  2412  \n", 2412},
      {"+2412\n", 2412},
      {"-2412\n", -2412},
      {"0012\n", 12},
      {"2412 99\n", 2412},
      {"2412,5\n", 2412},
      {"2412/5\n", 2412},
      {"\t42\t\n", 42},
      {"\n\n   \n\t\n7\n", 7},  // blank lines are skipped
      {"12\r\n", 12},
      {"12", 12},  // a last line without a line feed
      {"3*7\n", 7},
      {"01*5\n", 5},
      {"1000000000000000000000*5\n", 5},
      {"-\n", 0},
      {"+\n", 0},
      {"2147483647\n", 2147483647},
      {"-2147483647\n", -2147483647},
      {"00000000000000000000002147483647\n", 2147483647},
      {"16#FF\n", 255},
      {"#FF\n", 255},
      {"#ff\n", 255},
      {"-16#FF\n", -255},
      {"+#10\n", 16},
      {"2#1010\n", 10},
      {"2#1\n", 1},
      {"36#Z\n", 35},
      {"36#zz\n", 1295},
      {"0036#10\n", 36},
      {"16#7FFFFFFF\n", 2147483647},
      {"#\n", 0},
      {"16#\n", 0},
  };
  for (const IntegerRead& c : cases) {
    SCOPED_TRACE(c.input);
    std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole(c.input);
    std::int32_t target = kUntouched;
    EXPECT_EQ(scanInteger(console->channel, target), InputError::kNone);
    EXPECT_EQ(target, c.expected);
  }
}

TEST(FreeFormRead, NullValueLeavesTheTargetUnchanged) {
  const char* const inputs[] = {",\n", "/\n", "   ,5\n", "\n \n/\n", "3*\n", "3*,5\n", "3* 5\n"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole(input);
    std::int32_t integer = kUntouched;
    EXPECT_EQ(scanInteger(console->channel, integer), InputError::kNone);
    EXPECT_EQ(integer, kUntouched);
    console = makeInMemoryConsole(input);
    float real = 2.5f;
    EXPECT_EQ(scanReal(console->channel, real), InputError::kNone);
    EXPECT_EQ(real, 2.5f);
  }
}

struct RefusedRead {
  std::string input;
  InputError expected;
};

TEST(FreeFormRead, RefusesIntegerAnswers) {
  const RefusedRead cases[] = {
      {"2412.0\n", InputError::kInvalidInteger},
      {"abc\n", InputError::kInvalidInteger},
      {"1E3\n", InputError::kInvalidInteger},
      {"12a\n", InputError::kInvalidInteger},
      {"+-5\n", InputError::kInvalidInteger},
      {"2#2\n", InputError::kInvalidInteger},
      {"16#G\n", InputError::kInvalidInteger},
      {"16#-5\n", InputError::kInvalidInteger},
      // A bad character is found before the magnitude is looked at.
      {"99999999999999999999a\n", InputError::kInvalidInteger},
      {"2147483648\n", InputError::kIntegerOverflow},
      {"-2147483648\n", InputError::kIntegerOverflow},
      {"16#80000000\n", InputError::kIntegerOverflow},
      {"99999999999999999999\n", InputError::kIntegerOverflow},
      {"1#2#3\n", InputError::kMultipleRadix},
      {"16#1#\n", InputError::kMultipleRadix},
      {"##\n", InputError::kMultipleRadix},
      {"37#1\n", InputError::kIllegalRadix},
      {"1#1\n", InputError::kIllegalRadix},
      {"0#0\n", InputError::kIllegalRadix},
      {"1a#5\n", InputError::kIllegalRadix},
      {"99999999999999999999#1\n", InputError::kIllegalRadix},
      {"0*5\n", InputError::kRepeatCount},
      {"00*5\n", InputError::kRepeatCount},
      {"-1*5\n", InputError::kRepeatCount},
      {"+2*5\n", InputError::kRepeatCount},
      {"a*5\n", InputError::kRepeatCount},
      {"*5\n", InputError::kRepeatCount},
      {"0*5*6\n", InputError::kRepeatCount},  // the count is checked first
      {"2*3*4\n", InputError::kMultipleRepeat},
      {"2**\n", InputError::kMultipleRepeat},
      {"'12'\n", InputError::kInvalidNumber},
      {"(12)\n", InputError::kInvalidNumber},
      {"'1\n2'\n", InputError::kInvalidNumber},
      {"( 1,\n\n 2 )\n", InputError::kInvalidNumber},
      {"2*'12'\n", InputError::kInvalidNumber},
      {"2*(1\n", InputError::kInvalidNumber},
      {"'12\n", InputError::kEndOfFile},  // the closing apostrophe never comes
      {"(12\n3\n", InputError::kEndOfFile},
      {"", InputError::kEndOfFile},
      {"\n \n", InputError::kEndOfFile},
      {"\x1a\n", InputError::kEndOfFile},
      {"12\x1a\n", InputError::kEndOfFile},
      {std::string(131, ' ') + "5\n", InputError::kBufferOverflow},
  };
  for (const RefusedRead& c : cases) {
    SCOPED_TRACE(c.input);
    std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole(c.input);
    std::int32_t target = kUntouched;
    EXPECT_EQ(scanInteger(console->channel, target), c.expected);
    EXPECT_EQ(target, kUntouched);
  }
}

TEST(FreeFormRead, TakesAFreshLineForEveryRead) {
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole("1 2\n\n3,4\nskipped 9\n5\n");
  ConsoleChannel& channel = console->channel;
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;
  EXPECT_EQ(scanInteger(channel, first), InputError::kNone);
  EXPECT_EQ(scanInteger(channel, second), InputError::kNone);  // skips the empty line
  EXPECT_EQ(scanLine(channel), InputError::kNone);
  EXPECT_EQ(scanInteger(channel, third), InputError::kNone);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 3);
  EXPECT_EQ(third, 5);
  EXPECT_EQ(scanLine(channel), InputError::kEndOfFile);
}

TEST(FreeFormRead, AcceptsLinesUpTo131Characters) {
  std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole(std::string(130, ' ') + "5\n");
  std::int32_t target = 0;
  EXPECT_EQ(scanInteger(console->channel, target), InputError::kNone);
  EXPECT_EQ(target, 5);
}

TEST(FreeFormRead, WaitsForOneLineWhateverItHolds) {
  const char* const inputs[] = {"\n", "anything at all, 1 2 3\n", "'unclosed\n", "last"};
  for (const char* input : inputs) {
    SCOPED_TRACE(input);
    std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole(input);
    EXPECT_EQ(scanLine(console->channel), InputError::kNone);
  }
  const char* const ends[] = {"", "\x1a\n", "abc\x1a"};
  for (const char* input : ends) {
    SCOPED_TRACE(input);
    std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole(input);
    EXPECT_EQ(scanLine(console->channel), InputError::kEndOfFile);
  }
}

struct RealCase {
  const char* token;
  float expected;
};

TEST(FreeFormRead, ConvertsRealTokens) {
  const RealCase cases[] = {
      {"12", 12.0f},
      {"12.", 12.0f},
      {".5", 0.5f},
      {"-.5", -0.5f},
      {"+.25", 0.25f},
      {"1.2E1", 12.0f},
      {"1.2e1", 12.0f},
      {"1.2D1", 12.0f},
      {"1.2d1", 12.0f},
      {"1.2+1", 12.0f},
      {"1.5+1", 15.0f},
      {"1.2E+1", 12.0f},
      {"12E-1", 1.2f},
      {"12-1", 1.2f},
      {"-3.5", -3.5f},
      {"0.1", 0.1f},
      {".", 0.0f},
      {"+", 0.0f},
      {"-.", 0.0f},
      {"0E99999999999999999999", 0.0f},
      {"0.00000000000000000000000000000000000000000000000000012E53", 12.0f},
      // Rounded once from the decimal text: 16777217 and 16777219 are ties between floats
      // (2^24 + 1 and + 3) and go to the even neighbour; a digit far behind breaks the tie.
      {"16777217", 16777216.0f},
      {"16777219", 16777220.0f},
      {"16777217.000000000000000001", 16777218.0f},
      // The largest float is 3.40282346638528859...E38; halfway to the next power of two is
      // 3.40282356779733661...E38.
      {"3.4028235E38", std::numeric_limits<float>::max()},
      {"3.40282356E38", std::numeric_limits<float>::max()},
      {"1E38", 1e38f},
      // The smallest float is 1.40129846E-45; half of it is 7.0064923E-46.
      {"1E-45", std::numeric_limits<float>::denorm_min()},
      {"7.1E-46", std::numeric_limits<float>::denorm_min()},
      {"6.9E-46", 0.0f},
      {"1E-50", 0.0f},
      {"1E-99999999999999999999", 0.0f},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.token);
    float value = -777.0f;
    EXPECT_EQ(convertRealToken(c.token, value), InputError::kNone);
    EXPECT_EQ(value, c.expected);
  }
}

TEST(FreeFormRead, KeepsTheSignOfTooSmallReals) {
  const char* const tokens[] = {"-1E-46", "-1E-99999", "-0", "-0.0E5"};
  for (const char* token : tokens) {
    SCOPED_TRACE(token);
    float value = 1.0f;
    EXPECT_EQ(convertRealToken(token, value), InputError::kNone);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(std::signbit(value));
  }
}

TEST(FreeFormRead, RefusesRealTokens) {
  const RefusedRead cases[] = {
      {"1.2E", InputError::kInvalidReal},
      {"1.5E+", InputError::kInvalidReal},
      {"1.5+", InputError::kInvalidReal},
      {"abc", InputError::kInvalidReal},
      {"12a", InputError::kInvalidReal},
      {"1.5.2", InputError::kInvalidReal},
      {"1..5", InputError::kInvalidReal},
      {"E5", InputError::kInvalidReal},
      {".E5", InputError::kInvalidReal},
      {"+E5", InputError::kInvalidReal},
      {"1.5E1.0", InputError::kInvalidReal},
      {"1.5++1", InputError::kInvalidReal},
      {"1E5E5", InputError::kInvalidReal},
      {"-..5", InputError::kInvalidReal},
      {"..5", InputError::kRealIndefinite},
      {"..", InputError::kRealIndefinite},
      {"1E39", InputError::kRealOverflow},
      {"-1E39", InputError::kRealOverflow},
      {"3.40282357E38", InputError::kRealOverflow},
      {"1E99999999999999999999", InputError::kRealOverflow},
      {"100000000000000000000000000000000000000000", InputError::kRealOverflow},
  };
  for (const RefusedRead& c : cases) {
    SCOPED_TRACE(c.input);
    float value = 2.5f;
    EXPECT_EQ(convertRealToken(c.input, value), c.expected);
    EXPECT_EQ(value, 2.5f);
  }
}

TEST(FreeFormRead, RefusesRealTokensLongerThan100Characters) {
  const std::string hundred = "1." + std::string(98, '0');
  float value = 0.0f;
  EXPECT_EQ(convertRealToken(hundred, value), InputError::kNone);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(convertRealToken(hundred + "0", value), InputError::kInvalidReal);
  EXPECT_EQ(convertRealToken(".." + std::string(99, '0'), value), InputError::kInvalidReal);
}

TEST(FreeFormRead, ReadsRealsFromTheKeyboard) {
  const RealCase cases[] = {
      {"  12.5  \n", 12.5f}, {"\n\n-0.25,7\n", -0.25f}, {"3*2.5\n", 2.5f}, {"1.2+1 x\n", 12.0f}};
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.token);
    std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole(c.token);
    float target = 0.0f;
    EXPECT_EQ(scanReal(console->channel, target), InputError::kNone);
    EXPECT_EQ(target, c.expected);
  }
  const RefusedRead refused[] = {{"1E39\n", InputError::kRealOverflow},
                                 {"abc\n", InputError::kInvalidReal},
                                 {"'1.5'\n", InputError::kInvalidNumber},
                                 {"2*3*4\n", InputError::kMultipleRepeat},
                                 {"\x1a\n", InputError::kEndOfFile}};
  for (const RefusedRead& c : refused) {
    SCOPED_TRACE(c.input);
    std::unique_ptr<InMemoryConsole> console = makeInMemoryConsole(c.input);
    float target = 2.5f;
    EXPECT_EQ(scanReal(console->channel, target), c.expected);
    EXPECT_EQ(target, 2.5f);
  }
}

TEST(FreeFormRead, ConvertsIntegerTokensAlone) {
  std::int32_t value = kUntouched;
  EXPECT_EQ(convertIntegerToken("-16#ff", value), InputError::kNone);
  EXPECT_EQ(value, -255);
  EXPECT_EQ(convertIntegerToken("36#1#", value), InputError::kMultipleRadix);
  EXPECT_EQ(convertIntegerToken("1 2", value), InputError::kInvalidInteger);
  EXPECT_EQ(convertIntegerToken("\xff", value), InputError::kInvalidInteger);
  EXPECT_EQ(value, -255);
}

}  // namespace
}  // namespace console
