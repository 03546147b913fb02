// Fuzzes the key decoder with whatever a terminal can send: the bytes after the first are
// terminal input, the first chooses how that input is cut into the pieces that arrive one
// read at a time. The keys decoded as the reader decodes them (whole keys while the pending
// bytes hold one, the rest kept until more come, an escape sequence still unfinished at the
// end settled as the reader settles it) must be the same however the input is cut: a key is
// never decoded from part of a longer sequence. Every decoded key takes at least one byte and
// no more than there are, a typed byte is exactly that byte (never ESC: the Escape key is a
// key of its own, its ESC alone), every sequence starts with ESC, and the keys hold the input's
// bytes in order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/harness_check.h"
#include "terminal/terminal_keys.h"

namespace {

using terminal::Decoding;
using terminal::Key;
using terminal::KeyKind;

// Below the reader's room for pending bytes (terminal::kPendingBytes), so that the input fits
// it whole, as one read could bring it.
constexpr std::size_t kLongestInput = 2048;

struct DecodedKey {
  KeyKind kind = KeyKind::kByte;
  char byte = 0;
  bool sixel = false;
  std::string bytes;  // what it was decoded from
  bool operator==(const DecodedKey&) const = default;
};

void checkKey(std::string_view rest, const Key& key, std::size_t length) {
  fuzz::require(length >= 1 && length <= rest.size(), "a key takes at least one byte it has");
  if (key.kind == KeyKind::kByte) {
    fuzz::require(length == 1, "a typed byte is one byte");
    fuzz::require(key.byte == rest[0], "a typed byte is the byte typed");
    fuzz::require(key.byte != '\x1b', "the Escape key is no typed byte");
  } else if (key.kind == KeyKind::kEscape) {
    fuzz::require(length == 1 && rest[0] == '\x1b', "the Escape key is its ESC alone");
  } else {
    fuzz::require(rest[0] == '\x1b' && length >= 2, "a sequence starts with ESC and goes on");
  }
  if (key.kind == KeyKind::kAttributes) {
    fuzz::require(rest.substr(0, 3) == "\x1b[?" && rest[length - 1] == 'c',
                  "device attributes are CSI ? ... c");
  }
  if (key.sixel) fuzz::require(key.kind == KeyKind::kAttributes, "only attributes list sixel");
}

// Decodes the whole keys pending holds, as the reader takes them, and drops them; an
// unfinished sequence stays pending.
void takeWholeKeys(std::string& pending, std::vector<DecodedKey>& keys) {
  std::size_t used = 0;
  while (used < pending.size()) {
    const std::string_view rest = std::string_view(pending).substr(used);
    Key key;
    std::size_t length = 1;
    if (terminal::decodeKey(rest, key, length) == Decoding::kIncomplete) break;
    checkKey(rest, key, length);
    keys.push_back({key.kind, key.byte, key.sixel, std::string(rest.substr(0, length))});
    used += length;
  }
  pending.erase(0, used);
}

// No more bytes come: an unfinished sequence is dropped, or its ESC was the Escape key, and what
// follows the ESC is decoded again.
void settle(std::string& pending, std::vector<DecodedKey>& keys) {
  takeWholeKeys(pending, keys);
  while (!pending.empty()) {
    if (terminal::dropsIncomplete(pending)) {
      pending.clear();
      return;
    }
    keys.push_back({KeyKind::kEscape, 0, false, "\x1b"});
    pending.erase(0, 1);
    takeWholeKeys(pending, keys);
  }
}

std::vector<DecodedKey> decodeInPieces(std::string_view input, std::uint8_t cuts) {
  std::vector<DecodedKey> keys;
  std::string pending;
  std::size_t at = 0;
  std::size_t piece = 0;
  while (at < input.size()) {
    // Pieces of 1 to 8 bytes, their lengths taken in turn from the bits of cuts.
    const std::size_t size = 1 + ((cuts >> (piece++ % 6)) & 7u);
    pending.append(input.substr(at, size));
    at += std::min(size, input.size() - at);
    takeWholeKeys(pending, keys);
  }
  settle(pending, keys);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1,
                               std::min(size - 1, kLongestInput));
  std::vector<DecodedKey> whole;
  std::string pending(input);
  settle(pending, whole);
  const std::vector<DecodedKey> pieces = decodeInPieces(input, data[0]);
  fuzz::require(pieces == whole, "input cut into pieces decodes to the keys of the whole");
  // Only an unfinished sequence at the very end is dropped: the keys hold the input's bytes in
  // order, none skipped, none twice.
  std::string taken;
  for (const DecodedKey& key : whole) taken += key.bytes;
  fuzz::require(input.starts_with(taken), "the keys hold the input's bytes in order");
  const std::string_view dropped = input.substr(taken.size());
  fuzz::require(dropped.empty() || (dropped[0] == '\x1b' && dropped.size() >= 3),
                "only an unfinished sequence of three bytes or more is dropped");
  return 0;
}
