// For the driver's tests: a whole session bound to string streams, with its keyboard answers
// in memory, kept on the heap (it holds the framebuffer).
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "console/console_channel.h"
#include "driver/session.h"

namespace driver {

struct MemorySession {
  std::ostringstream out;
  std::ostringstream errors;
  std::string input;
  std::unique_ptr<Session> session = std::make_unique<Session>();
};

// A fresh session bound to memory with the given answers for its reads.
inline std::unique_ptr<MemorySession> memorySession(std::string answers) {
  auto memory = std::make_unique<MemorySession>();
  memory->input = std::move(answers);
  bindSessionToStreams(*memory->session, memory->out, memory->errors);
  console::bindInputMemory(memory->session->console, memory->input);
  return memory;
}

}  // namespace driver
