// Fuzzes the free-form reads with whatever a person can type. The bytes are the keyboard
// input of a console on memory, read by integer and real reads in turn until the input ends;
// the same bytes also go, as one token, to the integer and real converters. Every read must
// come back with no error or one of the console input errors, leave the target alone on an
// error, and keep the channel's positions inside its buffers; a token that spells a plain
// decimal number must convert to that number.
#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console_channel.h"
#include "console/free_form_read.h"
#include "console/input_error.h"
#include "console/testing/in_memory_console.h"
#include "fuzz/harness_check.h"

namespace {

using console::InputError;

constexpr std::int32_t kUntouchedInteger = -123456789;
constexpr float kUntouchedReal = -1.25e-7f;
constexpr std::size_t kLongestRealToken = 100;

// Large: it holds the adapter's framebuffer.
console::InMemoryConsole memoryConsole;

bool isKnownError(InputError error) {
  return error == InputError::kNone || !console::inputErrorMessage(error).empty();
}

void requireChannelInBounds(const console::ConsoleChannel& channel) {
  const console::InputLine& line = channel.input;
  fuzz::require(0 <= line.position && line.position <= line.length &&
                    line.length <= console::kInputLineLength,
                "the read position stays inside the input line");
  const console::InputSource& source = channel.source;
  fuzz::require(0 <= source.bufferPosition && source.bufferPosition <= source.bufferLength &&
                    source.bufferLength <= static_cast<int>(source.buffer.size()),
                "the read-ahead position stays inside its buffer");
  fuzz::require(!channel.lineOpen, "a read leaves no output line open");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A sign, then decimal digits only: the integer read's plain form.
bool isPlainInteger(std::string_view token) {
  std::size_t index = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
  if (index == token.size()) return false;
  for (; index < token.size(); ++index) {
    if (!isDigit(token[index])) return false;
  }
  return true;
}

void checkIntegerToken(std::string_view token) {
  std::int32_t value = kUntouchedInteger;
  const InputError error = console::convertIntegerToken(token, value);
  fuzz::require(isKnownError(error), "an integer token converts or gives a console input error");
  if (error != InputError::kNone) {
    fuzz::require(value == kUntouchedInteger, "a refused integer token leaves the value alone");
  }
  if (!isPlainInteger(token)) return;
  // The magnitude, counted up to 2^31 and no further.
  const bool negative = token[0] == '-';
  std::int64_t magnitude = 0;
  for (char c : token) {
    if (!isDigit(c)) continue;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > (std::int64_t{1} << 31)) magnitude = std::int64_t{1} << 31;
  }
  if (magnitude >= (std::int64_t{1} << 31)) {
    fuzz::require(error == InputError::kIntegerOverflow, "a magnitude of 2^31 or more overflows");
    return;
  }
  fuzz::require(error == InputError::kNone, "a plain decimal integer below 2^31 is accepted");
  fuzz::require(value == (negative ? -magnitude : magnitude), "a plain integer reads as spelled");
}

// b#digits, or #digits for base 16, with a sign in front, a base from 2 to 36 and every digit
// below the base: the C library's strtoll reads the digits the same way. Sets the parts.
bool isPlainRadixInteger(std::string_view token, int& base, std::string& digits) {
  std::size_t index = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
  const std::size_t hash = token.find('#', index);
  if (hash == std::string_view::npos) return false;
  base = 16;
  if (hash > index) {
    const std::string_view written = token.substr(index, hash - index);
    if (written.size() > 4 || !std::all_of(written.begin(), written.end(), isDigit)) return false;
    base = std::atoi(std::string(written).c_str());
  }
  if (base < 2 || base > 36) return false;
  digits.assign(token.substr(hash + 1));
  for (char c : digits) {
    const int value = isDigit(c)               ? c - '0'
                      : (c >= 'A' && c <= 'Z') ? c - 'A' + 10
                      : (c >= 'a' && c <= 'z') ? c - 'a' + 10
                                               : 99;
    if (value >= base) return false;
  }
  return true;
}

void checkRadixToken(std::string_view token) {
  int base = 0;
  std::string digits;
  if (!isPlainRadixInteger(token, base, digits)) return;
  std::int32_t value = kUntouchedInteger;
  const InputError error = console::convertIntegerToken(token, value);
  errno = 0;
  const long long magnitude = digits.empty() ? 0 : std::strtoll(digits.c_str(), nullptr, base);
  if (errno == ERANGE || magnitude >= (1LL << 31)) {
    fuzz::require(error == InputError::kIntegerOverflow, "a radix magnitude of 2^31 overflows");
    return;
  }
  fuzz::require(error == InputError::kNone, "a radix integer below 2^31 is accepted");
  fuzz::require(value == (token[0] == '-' ? -magnitude : magnitude),
                "a radix integer reads as spelled");
}

// Digits with at most one point (at least one digit), then optionally E or D, a sign and
// digits, or a sign and digits alone: the forms that the C library's strtof reads the same
// way, once D becomes E and a sign alone becomes E and the sign.
bool isPlainReal(std::string_view token, std::string& forStrtof) {
  forStrtof.assign(token);
  std::size_t index = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
  int digits = 0;
  bool point = false;
  for (; index < token.size(); ++index) {
    if (isDigit(token[index])) {
      ++digits;
    } else if (token[index] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return false;
  if (index == token.size()) return true;
  const char marker = token[index];
  if (marker == '+' || marker == '-') {
    forStrtof.insert(index, 1, 'E');  // 1.5+1 is 1.5E+1
  } else if (marker == 'E' || marker == 'e' || marker == 'D' || marker == 'd') {
    forStrtof[index] = 'E';
    ++index;
  } else {
    return false;
  }
  // A sign, then at least one digit and nothing else.
  std::string_view exponent = token.substr(index);
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
  return !exponent.empty() && std::all_of(exponent.begin(), exponent.end(), isDigit);
}

void checkRealToken(std::string_view token) {
  float value = kUntouchedReal;
  const InputError error = console::convertRealToken(token, value);
  fuzz::require(isKnownError(error), "a real token converts or gives a console input error");
  if (error != InputError::kNone) {
    fuzz::require(value == kUntouchedReal, "a refused real token leaves the value alone");
    return;
  }
  fuzz::require(std::isfinite(value), "an accepted real is finite");
  std::string forStrtof;
  if (token.size() > kLongestRealToken || !isPlainReal(token, forStrtof)) return;
  errno = 0;
  const float expected = std::strtof(forStrtof.c_str(), nullptr);
  if (std::isinf(expected)) return;  // checked below: the converter must have refused it
  if (std::fabs(expected) < FLT_MIN) {
    // Below the normal range the converter may keep the subnormal or give zero.
    fuzz::require(value == expected || value == 0.0f, "a tiny real reads as itself or as 0");
    return;
  }
  fuzz::require(value == expected, "a plain decimal real reads correctly rounded");
}

void checkRealOverflow(std::string_view token) {
  std::string forStrtof;
  if (token.size() > kLongestRealToken || !isPlainReal(token, forStrtof)) return;
  if (!std::isinf(std::strtof(forStrtof.c_str(), nullptr))) return;
  float value = kUntouchedReal;
  fuzz::require(console::convertRealToken(token, value) == InputError::kRealOverflow,
                "a real beyond the float range is refused as an overflow");
}

// Integer and real reads in turn until the input ends. Every read takes at least one byte
// or ends the input, so this ends.
void readUntilTheEnd(std::string_view input) {
  memoryConsole.screen.str("");
  memoryConsole.errors.str("");
  console::bindInMemory(memoryConsole, input);
  console::ConsoleChannel& channel = memoryConsole.channel;
  for (int read = 0;; ++read) {
    InputError error = InputError::kNone;
    if (read % 2 == 0) {
      std::int32_t integer = kUntouchedInteger;
      error = console::scanInteger(channel, integer);
      if (error != InputError::kNone) {
        fuzz::require(integer == kUntouchedInteger, "a failed integer read leaves its target");
      }
    } else {
      float real = kUntouchedReal;
      error = console::scanReal(channel, real);
      if (error != InputError::kNone) {
        fuzz::require(real == kUntouchedReal, "a failed real read leaves its target");
      } else {
        fuzz::require(std::isfinite(real), "a real read gives a finite value");
      }
    }
    fuzz::require(isKnownError(error), "a read gives no error or a console input error");
    requireChannelInBounds(channel);
    if (error == InputError::kEndOfFile) break;
    fuzz::require(read <= static_cast<int>(input.size()), "every read takes input");
  }
  fuzz::require(memoryConsole.errors.str().empty(), "the scanners report nothing themselves");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  readUntilTheEnd(input);
  checkIntegerToken(input);
  checkRadixToken(input);
  checkRealToken(input);
  checkRealOverflow(input);
  return 0;
}
