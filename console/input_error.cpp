#include "console/input_error.h"

#include <array>

namespace console {

namespace {

struct ErrorText {
  InputError error = InputError::kNone;
  std::string_view message;
};

constexpr std::array kErrorTexts{
    ErrorText{InputError::kIntegerOverflow, "INTEGER overflow on input"},
    ErrorText{InputError::kInvalidInteger, "invalid INTEGER"},
    ErrorText{InputError::kRealIndefinite, "REAL indefinite ( uninitialized or previous error )"},
    ErrorText{InputError::kInvalidReal, "invalid REAL"},
    ErrorText{InputError::kRealOverflow, "REAL math overflow"},
    ErrorText{InputError::kMultipleRadix, "multiple radix specifiers"},
    ErrorText{InputError::kIllegalRadix, "illegal radix specifier"},
    ErrorText{InputError::kBufferOverflow, "terminal buffer overflow"},
    ErrorText{InputError::kReadRefused, "file not open for reading or file locked"},
    ErrorText{InputError::kEndOfFile, "end of file encountered"},
    ErrorText{InputError::kRepeatCount, "positive integer expected in repeat field"},
    ErrorText{InputError::kMultipleRepeat, "multiple repeat field"},
    ErrorText{InputError::kInvalidNumber, "invalid number in input"},
};

}  // namespace

std::string_view inputErrorMessage(InputError error) {
  for (const ErrorText& text : kErrorTexts) {
    if (text.error == error) return text.message;
  }
  return {};
}

}  // namespace console
