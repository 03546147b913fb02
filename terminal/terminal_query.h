// Asking the terminal, once at start-up, which pictures it can show: the kitty graphics
// query, then the primary device attributes request, whose reply ends the wait. Replies are
// told apart from what the user typed meanwhile, which is kept as typed input.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "output/output_stream.h"
#include "terminal/terminal.h"
#include "terminal/terminal_input.h"

namespace terminal {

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

// Asks the terminal (kPresentationQuery, written to it ahead of anything out holds), waiting
// at most milliseconds for its device attributes. Keys typed meanwhile are kept as pending
// bytes, with their editing; a reply that comes too late is dropped by the reads
// (input.replyAwaited). The terminal is left in the program's mode. Returns false, asking
// nothing, when the program's mode cannot be set or the query cannot be written.
// Requires: input reads terminal's input (input.fd >= 0).
bool askTerminal(const TerminalState& terminal, TerminalInput& input, output::OutputStream& out,
                 int milliseconds, QueryReplies& replies);

}  // namespace terminal
