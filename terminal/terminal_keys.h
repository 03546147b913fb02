// What arrives from a terminal when its input is read byte by byte: plain bytes the user
// typed, the keys that move in a line or the view of the graphics screen (arrows, Page Up and
// Down, Home, End), Delete and the Escape key, as the escape sequences terminals send for them,
// other escape sequences, and the terminal's replies to the start-up query (the kitty graphics
// reply and the device attributes).
#pragma once

#include <cstddef>
#include <string_view>

namespace terminal {

enum class KeyKind {
  kByte,  // one byte the user typed
  kUp,
  kDown,
  kLeft,
  kRight,
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kDelete,
  kEscape,         // the Escape key alone
  kOtherSequence,  // an escape sequence that means nothing here: dropped
  kKittyReply,     // ESC _ G ... ESC backslash
  kAttributes,     // ESC [ ? Ps ; ... c, the primary device attributes
};

struct Key {
  KeyKind kind = KeyKind::kByte;
  char byte = 0;       // kByte: the byte
  bool sixel = false;  // kAttributes: attribute 4 (sixel graphics) is listed
};

enum class Decoding {
  kDecoded,     // key and length are set
  kIncomplete,  // bytes start a sequence that more bytes will finish
};

// Decodes the key at the start of bytes (not empty) and sets length to the bytes it takes.
// CSI and SS3 sequences are read by their ECMA-48 syntax, so a key with modifiers (ESC [ 1 ; 5 A)
// is still that key; APC, DCS and OSC strings run to their terminator.
Decoding decodeKey(std::string_view bytes, Key& key, std::size_t& length);

// What to make of an incomplete sequence when no more bytes come: one of at least three bytes
// is a reply or key cut short and is dropped (returns true); a shorter one (ESC, ESC [, ESC O)
// was typed, and its first byte is the Escape key.
bool dropsIncomplete(std::string_view bytes);

}  // namespace terminal
