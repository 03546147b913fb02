#include "display/terminal_query.h"

#include "display/terminal_keys.h"

namespace display {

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

Presentation chooseFromReplies(const QueryReplies& replies) {
  if (replies.kitty) return Presentation::kKitty;
  if (replies.sixel) return Presentation::kSixel;
  return Presentation::kText;
}

}  // namespace display
