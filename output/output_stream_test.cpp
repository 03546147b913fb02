#include "output/output_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <thread>

namespace output {
namespace {

// Everything that arrives at the reading end of a pipe until the writing end is closed.
std::string drain(int fd) {
  std::string got;
  std::array<char, 4096> chunk{};
  for (;;) {
    const ssize_t n = read(fd, chunk.data(), chunk.size());
    if (n <= 0) return got;
    got.append(chunk.data(), static_cast<std::size_t>(n));
  }
}

// A descriptor number that is not open.
int closedNumber() {
  const int fd = open("/dev/null", O_RDONLY);
  close(fd);
  return fd;
}

// Ignores SIGPIPE while it lives, as a shell's trap '' PIPE does.
struct PipeSignalIgnored {
  struct sigaction previous {};
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &previous);
  }
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;
};

// Each way a write can fail reaches the stream's error at the first write to the descriptor
// (the flush), with the C library's own words for it; nothing is written after it.
TEST(OutputStream, EveryFailedWriteIsKeptWithTheSystemsReason) {
  const PipeSignalIgnored ignored;
  std::array<int, 2> broken{};
  ASSERT_EQ(pipe(broken.data()), 0);
  close(broken[0]);  // the reader has gone
  const int full = open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const struct {
    const char* name;
    int fd;
    const char* reason;
  } cases[] = {
      {"/dev/full", full, "No space left on device"},
      {"a pipe whose reader has gone", broken[1], "Broken pipe"},
      {"a closed descriptor", closedNumber(), "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputStream output;
    bindOutputDescriptor(output, "standard output", c.fd);
    writeOutput(output, "ENTER DESIGNATION\r\n");
    flushOutput(output);
    std::string line;
    ASSERT_NE(output.error, 0);
    appendLoss(output, line);
    EXPECT_EQ(line, std::string("zephra: standard output: ") + c.reason);
    const int first = output.error;
    writeOutput(output, std::string(3 * kOutputBufferSize, 'x'));
    flushOutput(output);
    closeOutput(output);
    EXPECT_EQ(output.error, first);
    EXPECT_EQ(output.buffered, 0u);
  }
  close(full);
  close(broken[1]);
  close(cases[2].fd);  // the placeholder opened at the closed number
}

TEST(OutputStream, BytesReachTheDescriptorWholeAndInOrder) {
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe(ends.data()), 0);
  std::string received;
  std::thread reader([&] { received = drain(ends[0]); });
  OutputStream output;
  bindOutputDescriptor(output, "standard output", ends[1]);
  std::string sent;
  // Small pieces, one that just fills the buffer and one larger than it, then small again.
  for (const std::size_t size : {std::size_t{5}, kOutputBufferSize - 5, std::size_t{1},
                                 3 * kOutputBufferSize + 7, std::size_t{2}}) {
    std::string piece(size, static_cast<char>('a' + sent.size() % 26));
    piece.front() = '<';
    piece.back() = '>';
    writeOutput(output, piece);
    sent += piece;
  }
  closeOutput(output);
  EXPECT_EQ(output.error, 0);
  close(ends[1]);
  reader.join();
  EXPECT_EQ(received, sent);
  close(ends[0]);
}

// Until the buffer is full or flushed nothing is written: a pipe holds nothing yet.
TEST(OutputStream, SmallWritesWaitForTheFlush) {
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe2(ends.data(), O_NONBLOCK), 0);
  OutputStream output;
  bindOutputDescriptor(output, "standard output", ends[1]);
  writeOutput(output, " 2412\r\n");
  std::array<char, 16> got{};
  EXPECT_LT(read(ends[0], got.data(), got.size()), 0);  // EAGAIN: empty
  flushOutput(output);
  EXPECT_EQ(read(ends[0], got.data(), got.size()), 7);
  EXPECT_EQ(std::string(got.data(), 7), " 2412\r\n");
  close(ends[0]);
  close(ends[1]);
}

// Held writes reach the descriptor only when released, in the order written; a close releases
// what is still held.
TEST(OutputStream, HeldWritesWaitForTheirRelease) {
  std::array<int, 2> fds{};
  ASSERT_EQ(pipe(fds.data()), 0);
  OutputStream output;
  bindOutputDescriptor(output, "standard error", fds[1]);
  writeOutput(output, "before ");
  holdOutput(output);
  writeOutput(output, "held ");
  flushOutput(output);
  writeOutput(output, "twice ");
  releaseOutput(output);
  writeOutput(output, "after ");
  holdOutput(output);
  writeOutput(output, "at the close");
  closeOutput(output);
  close(fds[1]);
  EXPECT_EQ(drain(fds[0]), "before held twice after at the close");
  EXPECT_EQ(output.error, 0);
  close(fds[0]);
}

// A descriptor that does not block is waited on when full, as a blocking one would be.
TEST(OutputStream, ADescriptorThatDoesNotBlockIsWaitedOn) {
  std::array<int, 2> ends{};
  ASSERT_EQ(pipe(ends.data()), 0);
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  std::string received;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the pipe fills first
    received = drain(ends[0]);
  });
  OutputStream output;
  bindOutputDescriptor(output, "standard output", ends[1]);
  const std::string sent(1 << 20, 'p');
  writeOutput(output, sent);
  closeOutput(output);
  EXPECT_EQ(output.error, 0);
  close(ends[1]);
  reader.join();
  EXPECT_EQ(received.size(), sent.size());
  close(ends[0]);
}

// A number closed at start is held by a placeholder, so that a file opened later does not
// take it and receive the output; a stream never written there is no loss.
TEST(OutputStream, AClosedNumberIsHeldAndLosesNothingUnwritten) {
  const int number = closedNumber();
  OutputStream output;
  bindOutputDescriptor(output, "standard error", number);
  EXPECT_TRUE(output.closedAtStart);
  const int later = open("/dev/null", O_RDONLY);
  EXPECT_NE(later, number);
  close(later);
  closeOutput(output);
  EXPECT_EQ(output.error, 0);
  writeOutput(output, "report\n");
  EXPECT_EQ(output.error, EBADF);
  close(number);
}

TEST(OutputStream, AStreamInAFailedStateIsALoss) {
  std::ostringstream good;
  OutputStream output;
  bindOutputStream(output, "standard output", good);
  writeOutput(output, "text");
  EXPECT_EQ(good.str(), "text");  // unbuffered
  EXPECT_EQ(output.error, 0);
  std::ostream broken(nullptr);
  bindOutputStream(output, "standard output", broken);
  writeOutput(output, "text");
  EXPECT_EQ(output.error, EIO);
}

}  // namespace
}  // namespace output
