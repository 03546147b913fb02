// Asking the terminal, once at start-up, which pictures it can show: the kitty graphics
// query, then the primary device attributes request, whose reply ends the wait. Replies are
// told apart from what the user typed meanwhile, which is kept as typed input.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "display/screen_image.h"

namespace display {

// The kitty query (image id 31, one RGB pixel, query only) and then the device attributes.
constexpr std::string_view kPresentationQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";

struct QueryReplies {
  bool kitty = false;       // the kitty query was answered
  bool attributes = false;  // the device attributes reply has come
  bool sixel = false;       // and it lists attribute 4 (sixel graphics)
};

// Sorts the bytes read so far: whole replies are recorded and dropped; every other byte is
// copied to typed (as far as it has room), a reply cut off at the end included, so that its
// rest, when it comes, is still known for a reply. Returns how many bytes were copied.
std::size_t sortReplies(std::string_view bytes, QueryReplies& replies, std::span<char> typed);

// The presentation the terminal's replies ask for: kitty, else sixel, else text.
Presentation chooseFromReplies(const QueryReplies& replies);

}  // namespace display
