// What a fuzz harness does when a property that must hold for every input does not: it names
// the property on standard error and aborts, which the fuzzer reports as a crash and keeps the
// input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Aborts with the message when the condition is false.
inline void require(bool condition, const char* property) {
  if (condition) return;
  std::fprintf(stderr, "property violated: %s\n", property);
  std::abort();
}

}  // namespace fuzz
