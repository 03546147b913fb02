// The console input errors: the numbers and messages reported when an answer cannot be read.
#pragma once

#include <string_view>

namespace console {

enum class InputError {
  kNone = 0,
  kIntegerOverflow = 6100,
  kInvalidInteger = 6101,
  kRealIndefinite = 6102,
  kInvalidReal = 6103,
  kRealOverflow = 6104,
  kMultipleRadix = 6302,
  kIllegalRadix = 6303,
  kBufferOverflow = 6407,
  kReadRefused = 6500,
  kEndOfFile = 6501,
  kRepeatCount = 6502,
  kMultipleRepeat = 6503,
  kInvalidNumber = 6504,
};

// The message for an error number, exactly as reported; empty for kNone.
std::string_view inputErrorMessage(InputError error);

}  // namespace console
