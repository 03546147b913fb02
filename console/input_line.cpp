#include "console/input_line.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

#include "screen/screen_read.h"

namespace console {

namespace {

constexpr int kNoByte = -1;           // the source has no more bytes
constexpr char kEndOfInputChar = 26;  // Control-Z

// Reads the next chunk into the buffer; at the end of the source the buffer stays empty.
InputError refill(InputSource& source) {
  source.bufferPosition = 0;
  source.bufferLength = 0;
  if (source.fd < 0) {
    const std::size_t taken = std::min(source.memory.size(), source.buffer.size());
    std::copy_n(source.memory.data(), taken, source.buffer.data());
    source.memory.remove_prefix(taken);
    source.bufferLength = static_cast<int>(taken);
    return InputError::kNone;
  }
  for (;;) {
    const ssize_t got = source.terminal != nullptr
                            ? screen::readTerminal(*source.terminal, source.buffer)
                            : ::read(source.fd, source.buffer.data(), source.buffer.size());
    if (got >= 0) {
      source.bufferLength = static_cast<int>(got);
      return InputError::kNone;
    }
    if (errno != EINTR) return InputError::kReadRefused;
  }
}

// The next byte (0 to 255) without taking it, or kNoByte at the end of the source.
InputError peekByte(InputSource& source, int& byte) {
  if (source.bufferPosition >= source.bufferLength) {
    const InputError error = refill(source);
    if (error != InputError::kNone) return error;
  }
  byte = source.bufferPosition < source.bufferLength
             ? static_cast<unsigned char>(source.buffer[source.bufferPosition])
             : kNoByte;
  return InputError::kNone;
}

void takeByte(InputSource& source) { ++source.bufferPosition; }

}  // namespace

InputError readInputLine(InputSource& source, InputLine& line) {
  line.length = 0;
  line.position = 0;
  bool anyByte = false;
  for (;;) {
    int byte = kNoByte;
    InputError error = peekByte(source, byte);
    if (error != InputError::kNone) return error;
    if (byte == kNoByte) break;
    anyByte = true;
    takeByte(source);
    if (byte == '\n') break;
    if (byte == '\r') {
      int next = kNoByte;
      error = peekByte(source, next);
      if (error != InputError::kNone) return error;
      if (next == '\n') {
        takeByte(source);
        break;
      }
    }
    if (line.length == kInputLineLength) return InputError::kBufferOverflow;
    line.text[line.length] = static_cast<char>(byte);
    ++line.length;
  }
  if (!anyByte) return InputError::kEndOfFile;
  if (line.length > 0 && line.text[line.length - 1] == kEndOfInputChar) {
    return InputError::kEndOfFile;
  }
  return InputError::kNone;
}

}  // namespace console
