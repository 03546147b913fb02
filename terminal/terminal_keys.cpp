#include "terminal/terminal_keys.h"

namespace terminal {
namespace {

constexpr char kEscape = '\x1b';
constexpr char kBell = '\x07';
constexpr int kSixelAttribute = 4;
// Longer control strings than this are not waited for: no reply or key is nearly that long.
constexpr std::size_t kLongestString = 4096;

bool isParameterByte(char c) { return c >= 0x30 && c <= 0x3f; }
bool isIntermediateByte(char c) { return c >= 0x20 && c <= 0x2f; }
bool isFinalByte(char c) { return c >= 0x40 && c <= 0x7e; }

// The key a final byte names in CSI and SS3 sequences (arrows, Home, End).
KeyKind keyOfFinal(char final) {
  switch (final) {
    case 'A':
      return KeyKind::kUp;
    case 'B':
      return KeyKind::kDown;
    case 'C':
      return KeyKind::kRight;
    case 'D':
      return KeyKind::kLeft;
    case 'H':
      return KeyKind::kHome;
    case 'F':
      return KeyKind::kEnd;
    default:
      return KeyKind::kOtherSequence;
  }
}

// The key of CSI Ps ~, by its first parameter (the VT220 editing keypad and its variants).
KeyKind keyOfTilde(int parameter) {
  switch (parameter) {
    case 1:
    case 7:
      return KeyKind::kHome;
    case 3:
      return KeyKind::kDelete;
    case 4:
    case 8:
      return KeyKind::kEnd;
    case 5:
      return KeyKind::kPageUp;
    case 6:
      return KeyKind::kPageDown;
    default:
      return KeyKind::kOtherSequence;
  }
}

// The first number of a parameter string ("5;3" gives 5), 0 when it has none.
int firstParameter(std::string_view parameters) {
  int value = 0;
  for (const char c : parameters) {
    if (c < '0' || c > '9') break;
    value = value < 10000 ? value * 10 + (c - '0') : value;
  }
  return value;
}

// Whether a ';'-separated parameter list holds the value.
bool listsValue(std::string_view parameters, int wanted) {
  int value = 0;
  bool digits = false;
  for (const char c : parameters) {
    if (c >= '0' && c <= '9') {
      value = value < 10000 ? value * 10 + (c - '0') : value;
      digits = true;
    } else {
      if (digits && value == wanted) return true;
      value = 0;
      digits = false;
    }
  }
  return digits && value == wanted;
}

// ESC [ parameters intermediates final.
Decoding decodeCsi(std::string_view bytes, Key& key, std::size_t& length) {
  std::size_t i = 2;
  while (i < bytes.size() && isParameterByte(bytes[i])) ++i;
  const std::string_view parameters = bytes.substr(2, i - 2);
  while (i < bytes.size() && isIntermediateByte(bytes[i])) ++i;
  if (i == bytes.size()) {
    if (bytes.size() >= kLongestString) {
      key.kind = KeyKind::kOtherSequence;
      length = bytes.size();
      return Decoding::kDecoded;
    }
    return Decoding::kIncomplete;
  }
  if (!isFinalByte(bytes[i])) {
    // Not a sequence after all: what was read of it is dropped, the byte that broke it stays.
    key.kind = KeyKind::kOtherSequence;
    length = i;
    return Decoding::kDecoded;
  }
  const char final = bytes[i];
  length = i + 1;
  const bool intermediates = i > 2 + parameters.size();
  const bool isPrivate = !parameters.empty() && (parameters[0] < '0' || parameters[0] > ';');
  if (!intermediates && final == 'c' && parameters.starts_with('?')) {
    key.kind = KeyKind::kAttributes;
    key.sixel = listsValue(parameters.substr(1), kSixelAttribute);
    return Decoding::kDecoded;
  }
  if (intermediates || isPrivate) {
    key.kind = KeyKind::kOtherSequence;
  } else if (final == '~') {
    key.kind = keyOfTilde(firstParameter(parameters));
  } else {
    key.kind = keyOfFinal(final);
  }
  return Decoding::kDecoded;
}

// A control string (APC, DCS, OSC, SOS, PM) to its string terminator ESC \, or to BEL.
Decoding decodeString(std::string_view bytes, Key& key, std::size_t& length) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    if (bytes[i] == kBell ||
        (bytes[i] == kEscape && i + 1 < bytes.size() && bytes[i + 1] == '\\')) {
      length = bytes[i] == kBell ? i + 1 : i + 2;
      key.kind = bytes[1] == '_' && bytes.size() > 2 && bytes[2] == 'G' ? KeyKind::kKittyReply
                                                                        : KeyKind::kOtherSequence;
      return Decoding::kDecoded;
    }
  }
  if (bytes.size() >= kLongestString) {
    key.kind = KeyKind::kOtherSequence;
    length = bytes.size();
    return Decoding::kDecoded;
  }
  return Decoding::kIncomplete;
}

}  // namespace

Decoding decodeKey(std::string_view bytes, Key& key, std::size_t& length) {
  key = Key{};
  length = 1;
  if (bytes[0] != kEscape) {
    key.byte = bytes[0];
    return Decoding::kDecoded;
  }
  if (bytes.size() == 1) return Decoding::kIncomplete;
  const char introducer = bytes[1];
  switch (introducer) {
    case '[':
      return decodeCsi(bytes, key, length);
    case 'O':
      if (bytes.size() == 2) return Decoding::kIncomplete;
      key.kind = isFinalByte(bytes[2]) ? keyOfFinal(bytes[2]) : KeyKind::kOtherSequence;
      length = isFinalByte(bytes[2]) ? 3 : 2;
      return Decoding::kDecoded;
    case '_':
    case 'P':
    case ']':
    case 'X':
    case '^':
      return decodeString(bytes, key, length);
    default:
      break;
  }
  if (introducer >= 0x20 && introducer <= 0x7e) {
    // ESC and a printable byte: a key pressed with Alt (Meta), nothing the program reads.
    key.kind = KeyKind::kOtherSequence;
    length = 2;
    return Decoding::kDecoded;
  }
  // ESC before a control byte or another ESC: the Escape key itself.
  key.kind = KeyKind::kEscape;
  return Decoding::kDecoded;
}

bool dropsIncomplete(std::string_view bytes) { return bytes.size() >= 3; }

}  // namespace terminal
