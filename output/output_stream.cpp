#include "output/output_stream.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

namespace output {
namespace {

void fail(OutputStream& output, int error) {
  if (output.error == 0) output.error = error;
  output.buffered = 0;
}

// Writes every byte to the descriptor, or records why not; nothing after a failure.
void writeAll(OutputStream& output, std::string_view bytes) {
  if (output.error != 0) return;
  const int error = writeDescriptor(output.fd, bytes);
  if (error != 0) fail(output, error);
}

void writeBuffered(OutputStream& output) {
  const std::size_t count = output.buffered;
  output.buffered = 0;
  writeAll(output, std::string_view(output.buffer.data(), count));
}

void checkStream(OutputStream& output) {
  if (!output.stream->good()) fail(output, EIO);
}

}  // namespace

void bindOutputDescriptor(OutputStream& output, std::string_view name, int fd) {
  output = OutputStream{};
  output.name = name;
  output.fd = fd;
  if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) return;
  output.closedAtStart = true;
  const int placeholder = open("/dev/null", O_RDONLY);
  if (placeholder >= 0 && placeholder != fd) {
    dup2(placeholder, fd);
    close(placeholder);
  }
}

void bindOutputStream(OutputStream& output, std::string_view name, std::ostream& stream) {
  output = OutputStream{};
  output.name = name;
  output.stream = &stream;
}

void writeOutput(OutputStream& output, std::string_view bytes) {
  if (output.error != 0 || bytes.empty()) return;
  if (output.holding) {
    output.held.append(bytes);
    return;
  }
  output.written = true;
  if (output.stream != nullptr) {
    output.stream->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    checkStream(output);
    return;
  }
  if (output.closedAtStart) {
    fail(output, EBADF);
    return;
  }
  if (output.buffered + bytes.size() > output.buffer.size()) writeBuffered(output);
  if (bytes.size() >= output.buffer.size()) {
    writeAll(output, bytes);
    return;
  }
  if (output.error != 0) return;
  std::memcpy(output.buffer.data() + output.buffered, bytes.data(), bytes.size());
  output.buffered += bytes.size();
}

void flushOutput(OutputStream& output) {
  if (output.error != 0) return;
  if (output.stream != nullptr) {
    output.stream->flush();
    checkStream(output);
    return;
  }
  if (output.fd >= 0) writeBuffered(output);
}

void holdOutput(OutputStream& output) { output.holding = true; }

void releaseOutput(OutputStream& output) {
  if (!output.holding) return;
  output.holding = false;
  writeOutput(output, output.held);
  output.held.clear();
  flushOutput(output);
}

void closeOutput(OutputStream& output) {
  releaseOutput(output);
  flushOutput(output);
  if (output.error != 0 || output.stream != nullptr || output.fd < 0) return;
  if (output.closedAtStart) {
    if (output.written) fail(output, EBADF);
    return;
  }
  const int duplicate = fcntl(output.fd, F_DUPFD_CLOEXEC, 0);
  if (duplicate < 0 || (close(duplicate) != 0 && errno != EINTR)) fail(output, errno);
}

int writeDescriptor(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor that does not block (the shell may hand one down): wait until it can take
      // more, as a blocking write would.
      pollfd ready{fd, POLLOUT, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
    } else {
      return n < 0 ? errno : EIO;
    }
  }
  return 0;
}

void appendLoss(const OutputStream& output, std::string& line) {
  line.append("zephra: ");
  line.append(output.name);
  line.append(": ");
  line.append(std::strerror(output.error));
}

}  // namespace output
