#include "console/free_form_read.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <system_error>

#include "console/input_line.h"
#include "console/program_end.h"
#include "console/record_output.h"
#include "graphics/screen_text.h"

namespace console {

namespace {

constexpr std::size_t kLongestRealToken = 100;
constexpr std::int64_t kIntegerLimit = std::int64_t{1} << 31;  // magnitudes must stay below
constexpr int kDefaultRadix = 16;                              // '#digits' with no base
constexpr int kNotADigit = 99;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/'; }
bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool isSign(char c) { return c == '+' || c == '-'; }

// The digit value of a character in bases up to 36, letters in either case.
int digitValue(char c) {
  if (isDecimalDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  return kNotADigit;
}

// What Enter alone does at a read: a wait for a line ends, a read for a value goes on to the
// next line.
enum class EmptyLine { kContinues, kReadsOn };

// Waits for the next input line and takes it as the line being scanned.
InputError nextLine(ConsoleChannel& channel, EmptyLine empty) {
  graphics::beforeRead(*channel.screen, empty == EmptyLine::kContinues);
  endIfOutputLost(channel);  // before waiting for the user: the program ends at once
  const InputError error = readInputLine(channel.source, channel.input);
  if (error != InputError::kNone) return error;
  graphics::afterRead(*channel.screen,
                      std::string_view(channel.input.text.data(), channel.input.length));
  return InputError::kNone;
}

// The start of every read statement: the open line is ended and a fresh line is read.
InputError startWithFreshLine(ConsoleChannel& channel, EmptyLine empty) {
  startRead(channel);
  return nextLine(channel, empty);
}

// Moves to the first character that is not a blank or a tab, reading further lines as needed.
InputError skipToValue(ConsoleChannel& channel) {
  InputLine& line = channel.input;
  for (;;) {
    while (line.position < line.length && isBlank(line.text[line.position])) ++line.position;
    if (line.position < line.length) return InputError::kNone;
    const InputError error = nextLine(channel, EmptyLine::kReadsOn);
    if (error != InputError::kNone) return error;
  }
}

// Moves past the closing character of a token that starts at the read position, across
// blanks and line ends.
InputError skipEnclosed(ConsoleChannel& channel, char closing) {
  InputLine& line = channel.input;
  ++line.position;
  for (;;) {
    while (line.position < line.length) {
      if (line.text[line.position] == closing) {
        ++line.position;
        return InputError::kNone;
      }
      ++line.position;
    }
    const InputError error = nextLine(channel, EmptyLine::kReadsOn);
    if (error != InputError::kNone) return error;
  }
}

// A repeat count: decimal digits only, with a value of at least 1 (so any length will do).
bool isRepeatCount(std::string_view count) {
  bool positive = false;
  for (char c : count) {
    if (!isDecimalDigit(c)) return false;
    if (c != '0') positive = true;
  }
  return positive;
}

// Starts a read and finds the one value it takes. isNull is set for a null value (',' or
// '/' first, or a repeat count with nothing after the star); otherwise value is the token
// with any repeat count removed. The view points into the input line.
InputError scanValue(ConsoleChannel& channel, std::string_view& value, bool& isNull) {
  isNull = false;
  InputError error = startWithFreshLine(channel, EmptyLine::kReadsOn);
  if (error == InputError::kNone) error = skipToValue(channel);
  if (error != InputError::kNone) return error;

  InputLine& line = channel.input;
  const char first = line.text[line.position];
  if (first == ',' || first == '/') {
    isNull = true;
    return InputError::kNone;
  }
  if (first == '\'' || first == '(') {
    error = skipEnclosed(channel, first == '\'' ? '\'' : ')');
    return error != InputError::kNone ? error : InputError::kInvalidNumber;
  }
  const int start = line.position;
  while (line.position < line.length && !endsValue(line.text[line.position])) ++line.position;
  const std::string_view token(line.text.data() + start,
                               static_cast<std::size_t>(line.position - start));

  const std::size_t star = token.find('*');
  if (star == std::string_view::npos) {
    value = token;
    return InputError::kNone;
  }
  if (!isRepeatCount(token.substr(0, star))) return InputError::kRepeatCount;
  value = token.substr(star + 1);
  if (value.find('*') != std::string_view::npos) return InputError::kMultipleRepeat;
  if (value.empty()) {
    isNull = true;
    return InputError::kNone;
  }
  if (value.front() == '\'' || value.front() == '(') return InputError::kInvalidNumber;
  return InputError::kNone;
}

// Reads an optional exponent at text[index...]: E or D (either case) with an optional sign, or
// a sign alone, then at least one digit. Large exponents saturate; the caller only needs to
// know that they are far out of the float range.
bool readExponent(std::string_view text, std::size_t index, int& exponent) {
  exponent = 0;
  if (index >= text.size()) return true;
  const char marker = text[index];
  const bool letter = marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd';
  if (!letter && !isSign(marker)) return false;
  if (letter) ++index;
  bool negative = false;
  if (index < text.size() && isSign(text[index])) {
    negative = text[index] == '-';
    ++index;
  }
  if (index == text.size()) return false;
  constexpr int kSaturated = 1000000;
  for (; index < text.size(); ++index) {
    if (!isDecimalDigit(text[index])) return false;
    exponent = std::min(exponent * 10 + (text[index] - '0'), kSaturated);
  }
  if (negative) exponent = -exponent;
  return true;
}

}  // namespace

InputError convertIntegerToken(std::string_view token, std::int32_t& value) {
  std::size_t hashes = 0;
  for (char c : token) hashes += c == '#' ? 1 : 0;
  if (hashes > 1) return InputError::kMultipleRadix;

  bool negative = false;
  std::string_view digits = token;
  if (!digits.empty() && isSign(digits.front())) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  int radix = 10;
  const std::size_t hash = digits.find('#');
  if (hash != std::string_view::npos) {
    const std::string_view base = digits.substr(0, hash);
    radix = base.empty() ? kDefaultRadix : 0;
    for (char c : base) {
      if (!isDecimalDigit(c)) return InputError::kIllegalRadix;
      radix = std::min(radix * 10 + (c - '0'), 1000);  // stays far above 36 once past it
    }
    if (radix < 2 || radix > 36) return InputError::kIllegalRadix;
    digits.remove_prefix(hash + 1);
  }
  for (char c : digits) {
    if (digitValue(c) >= radix) return InputError::kInvalidInteger;
  }
  std::int64_t magnitude = 0;
  for (char c : digits) {
    magnitude = magnitude * radix + digitValue(c);
    if (magnitude >= kIntegerLimit) return InputError::kIntegerOverflow;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return InputError::kNone;
}

InputError convertRealToken(std::string_view token, float& value) {
  if (token.size() > kLongestRealToken) return InputError::kInvalidReal;
  if (token.size() >= 2 && token[0] == '.' && token[1] == '.') return InputError::kRealIndefinite;

  std::size_t index = 0;
  bool negative = false;
  if (index < token.size() && isSign(token[index])) {
    negative = token[index] == '-';
    ++index;
  }
  // The mantissa's digits without the point; pointAt counts the digits in front of it.
  std::array<char, kLongestRealToken> digits{};
  int digitCount = 0;
  int pointAt = -1;
  for (; index < token.size(); ++index) {
    const char c = token[index];
    if (isDecimalDigit(c)) {
      digits[digitCount] = c;
      ++digitCount;
    } else if (c == '.' && pointAt < 0) {
      pointAt = digitCount;
    } else {
      break;
    }
  }
  if (pointAt < 0) pointAt = digitCount;
  int exponent = 0;
  if (!readExponent(token, index, exponent)) return InputError::kInvalidReal;
  if (index < token.size() && digitCount == 0) return InputError::kInvalidReal;

  int first = 0;
  while (first < digitCount && digits[first] == '0') ++first;
  if (digitCount == 0) {
    value = 0.0f;  // a sign or a point alone
    return InputError::kNone;
  }
  if (first == digitCount) {
    value = negative ? -0.0f : 0.0f;
    return InputError::kNone;
  }
  // The value is 0.ddd x 10^scale with a first digit that is not zero.
  const int scale = pointAt - first + exponent;
  constexpr int kAboveFloatRange = 40;   // 10^39 is past the largest float
  constexpr int kBelowFloatRange = -50;  // 10^-51 is below half the smallest float
  if (scale > kAboveFloatRange) return InputError::kRealOverflow;
  float magnitude = 0.0f;
  if (scale >= kBelowFloatRange) {
    // "0.<digits>e<scale>", converted once, correctly rounded.
    std::array<char, 2 + kLongestRealToken + 8> text{};
    std::size_t length = 0;
    text[length++] = '0';
    text[length++] = '.';
    for (int at = first; at < digitCount; ++at) text[length++] = digits[at];
    text[length++] = 'e';
    const std::to_chars_result written =
        std::to_chars(text.data() + length, text.data() + text.size(), scale);
    const std::from_chars_result read = std::from_chars(text.data(), written.ptr, magnitude);
    if (read.ec == std::errc::result_out_of_range) {
      // Past the largest float, or below the smallest one, which reads as zero.
      if (scale > 0) return InputError::kRealOverflow;
      magnitude = 0.0f;
    } else if (read.ec != std::errc()) {
      return InputError::kInvalidReal;
    }
  }
  value = negative ? -magnitude : magnitude;
  return InputError::kNone;
}

InputError scanInteger(ConsoleChannel& channel, std::int32_t& target) {
  std::string_view token;
  bool isNull = false;
  const InputError error = scanValue(channel, token, isNull);
  if (error != InputError::kNone || isNull) return error;
  std::int32_t value = 0;
  const InputError conversion = convertIntegerToken(token, value);
  if (conversion == InputError::kNone) target = value;
  return conversion;
}

InputError scanReal(ConsoleChannel& channel, float& target) {
  std::string_view token;
  bool isNull = false;
  const InputError error = scanValue(channel, token, isNull);
  if (error != InputError::kNone || isNull) return error;
  float value = 0.0f;
  const InputError conversion = convertRealToken(token, value);
  if (conversion == InputError::kNone) target = value;
  return conversion;
}

void startRead(ConsoleChannel& channel) { closeOpenLine(channel); }

InputError scanLine(ConsoleChannel& channel) {
  return startWithFreshLine(channel, EmptyLine::kContinues);
}

void readInteger(ConsoleChannel& channel, std::int32_t& target) {
  const InputError error = scanInteger(channel, target);
  if (error != InputError::kNone) failRead(channel, error);
}

void readReal(ConsoleChannel& channel, float& target) {
  const InputError error = scanReal(channel, target);
  if (error != InputError::kNone) failRead(channel, error);
}

void waitForLine(ConsoleChannel& channel) {
  const InputError error = scanLine(channel);
  if (error != InputError::kNone) failRead(channel, error);
}

}  // namespace console
