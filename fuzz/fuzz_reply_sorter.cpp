// Fuzzes the sorting of the terminal's replies to the start-up query from what the user typed
// meanwhile. The first byte says where the query's wait ends in the input, the second how much
// room the typed bytes have; the rest is terminal input: the user's keys with the terminal's
// replies among them (device attributes ESC [ ? ... c and kitty graphics replies ESC _ G ...
// ESC \, rebuilt well-formed from what the fuzzer wrote; any other ESC is left out, so that
// every escape sequence is a reply). What came before the end of the wait is sorted as the
// query sorts it, the rest arrives afterwards and is read as the reads read keys, dropping every
// reply. Then: the query saw exactly the replies that came whole before its end (and sixel
// where the last attributes list 4); the typed bytes it kept are the keys typed before its end
// and the start of a reply cut by it, as far as the room goes; and the keys the reads end up
// with are exactly the keys typed, whatever the replies and wherever the wait ended.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness_check.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_query.h"

namespace {

struct Reply {
  std::size_t begin = 0;  // where it stands in the stream
  std::size_t end = 0;
  bool kitty = false;
  bool sixel = false;  // device attributes that list 4
};

// The stream the terminal sends, and what the fuzzer's bytes made of it.
struct Stream {
  std::string bytes;
  std::string typedKeys;  // the user's keys alone, in order
  std::vector<Reply> replies;
  std::vector<bool> inReply;  // for each byte of bytes
};

void addTyped(Stream& stream, char c) {
  stream.bytes.push_back(c);
  stream.typedKeys.push_back(c);
  stream.inReply.push_back(false);
}

void addReply(Stream& stream, const std::string& bytes, bool kitty, bool sixel) {
  stream.replies.push_back({stream.bytes.size(), stream.bytes.size() + bytes.size(), kitty, sixel});
  stream.bytes += bytes;
  stream.inReply.insert(stream.inReply.end(), bytes.size(), true);
}

// Device attributes from the parameter bytes that follow ESC [ ?: each byte a number (its value
// modulo 70), ';' between them; up to the next 'c', ESC or the end.
std::size_t readAttributes(std::string_view input, std::size_t at, Stream& stream) {
  std::string reply = "\x1b[?";
  bool sixel = false;
  bool first = true;
  for (; at < input.size() && input[at] != 'c' && input[at] != '\x1b'; ++at) {
    const int value = static_cast<unsigned char>(input[at]) % 70;
    if (!first) reply.push_back(';');
    reply += std::to_string(value);
    sixel = sixel || value == 4;
    first = false;
  }
  if (at < input.size() && input[at] == 'c') ++at;
  reply.push_back('c');
  addReply(stream, reply, false, sixel);
  return at;
}

// A kitty reply from the payload bytes after ESC _ G up to ESC \, BEL or the end, each made
// printable.
std::size_t readKittyReply(std::string_view input, std::size_t at, Stream& stream) {
  std::string reply = "\x1b_G";
  for (; at < input.size() && input[at] != '\x1b' && input[at] != '\x07'; ++at) {
    reply.push_back(static_cast<char>(0x20 + static_cast<unsigned char>(input[at]) % 0x5f));
  }
  if (at < input.size() && input[at] == '\x07') ++at;
  if (at + 1 < input.size() && input[at] == '\x1b' && input[at + 1] == '\\') at += 2;
  reply += "\x1b\\";
  addReply(stream, reply, true, false);
  return at;
}

Stream streamOf(std::string_view input) {
  Stream stream;
  std::size_t at = 0;
  while (at < input.size()) {
    if (input[at] != '\x1b') {
      addTyped(stream, input[at++]);
    } else if (input.substr(at, 3) == "\x1b[?") {
      at = readAttributes(input, at + 3, stream);
    } else if (input.substr(at, 3) == "\x1b_G") {
      at = readKittyReply(input, at + 3, stream);
    } else {
      ++at;  // an ESC of anything else: left out
    }
  }
  return stream;
}

// The reads after the query: every key of the pending bytes and what came later, the replies
// dropped, an unfinished sequence left at the end settled as the reads settle it.
std::string keysRead(std::string pending) {
  std::string keys;
  std::size_t at = 0;
  while (at < pending.size()) {
    terminal::Key key;
    std::size_t length = 1;
    const std::string_view rest = std::string_view(pending).substr(at);
    if (terminal::decodeKey(rest, key, length) == terminal::Decoding::kIncomplete) {
      if (terminal::dropsIncomplete(rest)) break;
      key.kind = terminal::KeyKind::kByte;
      key.byte = '\x1b';
      length = 1;
    }
    if (key.kind == terminal::KeyKind::kByte) keys.push_back(key.byte);
    at += length;
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Stream stream =
      streamOf(std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
  const std::size_t cut = stream.bytes.empty() ? 0 : data[0] * stream.bytes.size() / 255;
  const std::size_t room = data[1];
  const std::string_view beforeEnd = std::string_view(stream.bytes).substr(0, cut);

  // What the query should find: the replies whole before the cut, and the typed bytes before it
  // with the start of a reply it cuts.
  terminal::QueryReplies expected;
  std::string expectedTyped;
  for (std::size_t i = 0; i < cut; ++i) {
    if (!stream.inReply[i]) expectedTyped.push_back(stream.bytes[i]);
  }
  for (const Reply& reply : stream.replies) {
    if (reply.end <= cut) {
      expected.kitty = expected.kitty || reply.kitty;
      if (!reply.kitty) {
        expected.attributes = true;
        expected.sixel = reply.sixel;
      }
    } else if (reply.begin < cut) {
      expectedTyped += stream.bytes.substr(reply.begin, cut - reply.begin);
    }
  }

  terminal::QueryReplies replies;
  std::vector<char> typed(room);
  const std::size_t kept = terminal::sortReplies(beforeEnd, replies, typed);
  fuzz::require(replies.kitty == expected.kitty, "the query sees a kitty reply that came whole");
  fuzz::require(replies.attributes == expected.attributes,
                "the query sees device attributes that came whole");
  fuzz::require(replies.sixel == expected.sixel, "sixel is what the last attributes say");
  fuzz::require(
      std::string_view(typed.data(), kept) == std::string_view(expectedTyped).substr(0, room),
      "the query keeps the typed bytes and a cut reply's start, as far as the room goes");

  // With room for all of them, the reads that follow get exactly the keys typed.
  std::vector<char> all(cut);
  const std::size_t allKept = terminal::sortReplies(beforeEnd, replies, all);
  std::string pending(all.data(), allKept);
  pending += stream.bytes.substr(cut);
  fuzz::require(keysRead(pending) == stream.typedKeys,
                "the reads get the keys typed, every reply dropped");
  return 0;
}
