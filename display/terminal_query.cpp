#include "display/terminal_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>

namespace display {
namespace {

constexpr char kEscape = '\x1b';
constexpr int kReplyBuffer = 4096;
constexpr int kSixelAttribute = 4;

enum class Scan { kNotReply, kIncomplete, kKitty, kAttributes };

// Looks at the sequence starting at bytes[start] (an escape). On a whole reply, end is one
// past it; sixel says whether a device attributes reply lists attribute 4.
Scan scanReply(std::string_view bytes, std::size_t start, std::size_t& end, bool& sixel) {
  if (start + 1 >= bytes.size()) return Scan::kIncomplete;
  const char introducer = bytes[start + 1];
  if (introducer == '_') {
    // ESC _ G ... ESC \ : a graphics protocol reply.
    if (start + 2 >= bytes.size()) return Scan::kIncomplete;
    if (bytes[start + 2] != 'G') return Scan::kNotReply;
    const std::size_t terminator = bytes.find("\x1b\\", start + 2);
    if (terminator == std::string_view::npos) return Scan::kIncomplete;
    end = terminator + 2;
    return Scan::kKitty;
  }
  if (introducer != '[') return Scan::kNotReply;
  // ESC [ ? Ps ; Ps ... c : the primary device attributes.
  if (start + 2 >= bytes.size()) return Scan::kIncomplete;
  if (bytes[start + 2] != '?') return Scan::kNotReply;
  int parameter = 0;
  bool listsSixel = false;
  for (std::size_t i = start + 3; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      parameter = parameter < 10000 ? parameter * 10 + (c - '0') : parameter;
    } else if (c == ';' || c == 'c') {
      listsSixel = listsSixel || parameter == kSixelAttribute;
      parameter = 0;
      if (c == 'c') {
        end = i + 1;
        sixel = listsSixel;
        return Scan::kAttributes;
      }
    } else {
      return Scan::kNotReply;
    }
  }
  return Scan::kIncomplete;
}

long long nowMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::size_t sortReplies(std::string_view bytes, bool complete, QueryReplies& replies,
                        std::span<char> typedAhead) {
  std::size_t typed = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == kEscape) {
      std::size_t end = i;
      bool sixel = false;
      const Scan scan = scanReply(bytes, i, end, sixel);
      if (scan == Scan::kKitty || scan == Scan::kAttributes) {
        if (scan == Scan::kKitty) {
          replies.kitty = true;
        } else {
          replies.attributes = true;
          replies.sixel = sixel;
        }
        i = end;
        continue;
      }
      // A reply cut off (its introducer seen: ESC _ G or ESC [ ?) waits for more bytes, or
      // is dropped when none will come; a lone ESC or ESC [ the user may have typed.
      constexpr std::size_t kIntroducer = 3;
      if (scan == Scan::kIncomplete && (!complete || bytes.size() - i >= kIntroducer)) break;
    }
    if (typed < typedAhead.size()) typedAhead[typed++] = bytes[i];
    ++i;
  }
  return typed;
}

Presentation chooseFromReplies(const QueryReplies& replies) {
  if (replies.kitty) return Presentation::kKitty;
  if (replies.sixel) return Presentation::kSixel;
  return Presentation::kText;
}

Presentation queryPresentation(int inputFd, int outputFd, int milliseconds,
                               std::span<char> typedAhead, std::size_t& typed) {
  typed = 0;
  termios found{};
  if (tcgetattr(inputFd, &found) != 0) return Presentation::kText;
  termios raw = found;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(inputFd, TCSANOW, &raw) != 0) return Presentation::kText;

  std::array<char, kReplyBuffer> buffer{};
  std::size_t length = 0;
  QueryReplies replies;
  if (writeAll(outputFd, kPresentationQuery)) {
    const long long deadline = nowMilliseconds() + milliseconds;
    while (!replies.attributes && length < buffer.size()) {
      const long long left = deadline - nowMilliseconds();
      if (left <= 0) break;
      pollfd input{inputFd, POLLIN, 0};
      const int ready = poll(&input, 1, static_cast<int>(left));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) break;
      const ssize_t n = read(inputFd, buffer.data() + length, buffer.size() - length);
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      if (n <= 0) break;
      length += static_cast<std::size_t>(n);
      // Only the replies matter here; the typed bytes are sorted out at the end.
      sortReplies(std::string_view(buffer.data(), length), false, replies, std::span<char>());
    }
  }
  tcsetattr(inputFd, TCSANOW, &found);
  replies = QueryReplies{};
  typed = sortReplies(std::string_view(buffer.data(), length), true, replies, typedAhead);
  return chooseFromReplies(replies);
}

}  // namespace display
