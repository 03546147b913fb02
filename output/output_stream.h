// Standard output and standard error as the program writes them. The program writes each
// through its descriptor, buffered here, so that a failed write (a full disk, /dev/full, a
// closed descriptor, a pipe whose reader has gone) is seen at once with the system's reason;
// tests bind a stream instead. A stream that has failed writes nothing more.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace output {

constexpr std::size_t kOutputBufferSize = 8192;

struct OutputStream {
  std::string_view name;           // how a loss names it: "standard output", "standard error"
  int fd = -1;                     // written through when >= 0
  std::ostream* stream = nullptr;  // written to when fd < 0
  bool closedAtStart = false;      // fd was not open when bound: every write fails (EBADF)
  bool written = false;            // something has been handed to it
  std::array<char, kOutputBufferSize> buffer{};  // bytes not yet written to fd
  std::size_t buffered = 0;
  int error = 0;  // errno of the first failed write, flush or close; 0 while nothing is lost
  // While holding, what is written is kept in held instead: standard error while the graphics
  // screen covers the terminal it goes to.
  bool holding = false;
  std::string held;
};

// Binds output to a descriptor. When fd is not open, /dev/null is opened at its number, so
// that no file the run opens later takes the number and receives the output; the stream
// still fails at its first write, as a closed descriptor does.
void bindOutputDescriptor(OutputStream& output, std::string_view name, int fd);

// Binds output to a stream, written unbuffered. A stream in a failed state counts as a
// failed write (EIO).
void bindOutputStream(OutputStream& output, std::string_view name, std::ostream& stream);

// Hands bytes to the stream; they reach the descriptor when the buffer is full or at the next
// flush. Writes are retried after EINTR and, for a descriptor that does not block, once it
// can take more. Nothing after a failure.
void writeOutput(OutputStream& output, std::string_view bytes);

// Writes what is buffered (a stream is flushed). Nothing is written of what is held.
void flushOutput(OutputStream& output);

// From now on keeps what is written, until releaseOutput.
void holdOutput(OutputStream& output);

// Writes what was held and flushes; writes go through again.
void releaseOutput(OutputStream& output);

// The end of the run's writes: releases what is held and flushes, then closes a duplicate of the
// descriptor, which reports what a close of the stream itself would (errors a file system keeps
// until the close) and leaves the descriptor open for anything written at exit. A stream that was
// never written and was closed at start is no loss.
void closeOutput(OutputStream& output);

// Writes every byte to fd, retried after EINTR and, for a descriptor that does not block, once
// it can take more. Returns 0, or the errno of the write that failed (EIO for one that took
// nothing).
int writeDescriptor(int fd, std::string_view bytes);

// Appends "zephra: NAME: REASON" (the system's reason for error). Requires: error != 0.
void appendLoss(const OutputStream& output, std::string& line);

}  // namespace output
