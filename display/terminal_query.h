// Asking the terminal, once at start-up, which pictures it can show: the kitty graphics
// query, then the primary device attributes request, whose reply ends the wait. Replies are
// told apart from what the user typed meanwhile, which is kept as input.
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

// Sorts the bytes read so far: replies are recognised and dropped, every other byte is copied
// to typedAhead (as far as it has room); returns how many were copied. A reply cut off at the
// end of bytes is left out; when complete (no more bytes will come) a lone ESC or ESC [ at
// the end is kept as typed, since no reply is that short.
std::size_t sortReplies(std::string_view bytes, bool complete, QueryReplies& replies,
                        std::span<char> typedAhead);

// The presentation the terminal's replies ask for: kitty, else sixel, else text.
Presentation chooseFromReplies(const QueryReplies& replies);

// Puts the terminal's input in raw mode, writes the query to outputFd, reads inputFd until the
// device attributes reply or until milliseconds have passed, and puts the input mode back
// (TCSANOW, so nothing typed is lost). Bytes typed meanwhile go to typedAhead; typed says how
// many.
// Requires: inputFd and outputFd are the same terminal.
Presentation queryPresentation(int inputFd, int outputFd, int milliseconds,
                               std::span<char> typedAhead, std::size_t& typed);

}  // namespace display
