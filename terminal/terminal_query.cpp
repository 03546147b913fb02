#include "terminal/terminal_query.h"

#include <array>
#include <cerrno>
#include <ctime>

#include "terminal/terminal_keys.h"
#include "terminal/terminal_restore.h"

namespace terminal {
namespace {

long long nowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

std::size_t sortReplies(std::string_view bytes, QueryReplies& replies, std::span<char> typed) {
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    Key key;
    std::size_t length = 1;
    if (decodeKey(bytes.substr(i), key, length) == Decoding::kDecoded) {
      if (key.kind == KeyKind::kKittyReply) {
        replies.kitty = true;
        i += length;
        continue;
      }
      if (key.kind == KeyKind::kAttributes) {
        replies.attributes = true;
        replies.sixel = key.sixel;
        i += length;
        continue;
      }
    } else {
      length = bytes.size() - i;  // cut off: kept whole
    }
    for (std::size_t k = i; k < i + length; ++k) {
      if (count < typed.size()) typed[count++] = bytes[k];
    }
    i += length;
  }
  return count;
}

bool askTerminal(const TerminalState& terminal, TerminalInput& input, output::OutputStream& out,
                 int milliseconds, QueryReplies& replies) {
  enterKeyMode(input);
  // Started in the background, the first change of mode stopped the program before anything
  // was written: the terminal is taken again in the foreground (nothing to draw again) and
  // asked then.
  if (!input.keyMode && !terminalHeld()) {
    bool resized = false;
    resumeTerminal(terminal, input, out, resized);
    enterKeyMode(input);
  }
  if (!input.keyMode) return false;
  // Keys typed before the program started were edited and echoed by the terminal already.
  takeAvailable(input);
  input.pendingShown = input.pendingLength;
  if (output::writeDescriptor(terminal.outputFd, kPresentationQuery) != 0) return false;

  std::array<char, kPendingBytes> bytes{};
  std::size_t length = 0;
  replies = QueryReplies{};
  const long long deadline = nowMilliseconds() + milliseconds;
  while (!replies.attributes && length < bytes.size()) {
    const long long left = deadline - nowMilliseconds();
    if (left <= 0) break;
    const Wait wait = waitForInput(input, static_cast<int>(left));
    if (wait == Wait::kSignal) {
      bool resized = false;
      if (resumeTerminal(terminal, input, out, resized)) enterKeyMode(input);
      continue;
    }
    if (wait != Wait::kInput) break;
    const ssize_t n = readHeld(input, std::span<char>(bytes).subspan(length));
    if (n > 0) length += static_cast<std::size_t>(n);
    if (n < 0 && errno != EINTR && errno != EAGAIN) break;
    // Only the replies matter here; the typed bytes are sorted out at the end.
    replies = QueryReplies{};
    sortReplies(std::string_view(bytes.data(), length), replies, std::span<char>());
  }
  replies = QueryReplies{};
  const std::size_t typed = sortReplies(
      std::string_view(bytes.data(), length), replies,
      std::span<char>(input.pending).subspan(static_cast<std::size_t>(input.pendingLength)));
  input.pendingLength += static_cast<int>(typed);
  input.replyAwaited = !replies.attributes;
  return true;
}

}  // namespace terminal
