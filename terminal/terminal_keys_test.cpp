#include "terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace terminal {
namespace {

// The sequences as terminals send them: xterm in normal and application cursor mode (CSI and
// SS3 arrows, CSI 1;5 A with Control), the VT220 editing keypad (CSI 1~ to CSI 6~, Delete
// CSI 3~) and rxvt's Home and End (CSI 7~, CSI 8~).
TEST(TerminalKeys, DecodesTheEditingAndViewKeys) {
  struct Case {
    std::string bytes;
    KeyKind kind;
  };
  const Case cases[] = {
      {"\x1b[A", KeyKind::kUp},        {"\x1b[B", KeyKind::kDown},
      {"\x1b[C", KeyKind::kRight},     {"\x1b[D", KeyKind::kLeft},
      {"\x1bOA", KeyKind::kUp},        {"\x1bOB", KeyKind::kDown},
      {"\x1bOC", KeyKind::kRight},     {"\x1bOD", KeyKind::kLeft},
      {"\x1b[1;5A", KeyKind::kUp},     {"\x1b[1;2B", KeyKind::kDown},
      {"\x1b[5~", KeyKind::kPageUp},   {"\x1b[6~", KeyKind::kPageDown},
      {"\x1b[5;5~", KeyKind::kPageUp}, {"\x1b[H", KeyKind::kHome},
      {"\x1b[F", KeyKind::kEnd},       {"\x1bOH", KeyKind::kHome},
      {"\x1bOF", KeyKind::kEnd},       {"\x1b[1~", KeyKind::kHome},
      {"\x1b[4~", KeyKind::kEnd},      {"\x1b[7~", KeyKind::kHome},
      {"\x1b[8~", KeyKind::kEnd},      {"\x1b[3~", KeyKind::kDelete},
      {"\x1b[3;5~", KeyKind::kDelete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(1));
    Key key;
    std::size_t length = 0;
    // Followed by a typed byte, which is not part of the key.
    ASSERT_EQ(decodeKey(c.bytes + "2", key, length), Decoding::kDecoded);
    EXPECT_EQ(key.kind, c.kind);
    EXPECT_EQ(length, c.bytes.size());
  }
}

TEST(TerminalKeys, TellsRepliesBytesAndOtherSequences) {
  struct Case {
    const char* name;
    std::string bytes;
    KeyKind kind;
    std::size_t length;
    char byte;
    bool sixel;
  };
  const Case cases[] = {
      {"a digit", "24", KeyKind::kByte, 1, '2', false},
      {"erase", "\x7f", KeyKind::kByte, 1, '\x7f', false},
      {"attributes with sixel", "\x1b[?62;4;22c", KeyKind::kAttributes, 11, 0, true},
      {"attributes without", "\x1b[?1;2c", KeyKind::kAttributes, 7, 0, false},
      {"attribute 14 is not 4", "\x1b[?64;14c", KeyKind::kAttributes, 9, 0, false},
      {"kitty reply", "\x1b_Gi=31;OK\x1b\\", KeyKind::kKittyReply, 12, 0, false},
      {"another APC", "\x1b_Xyz\x1b\\", KeyKind::kOtherSequence, 7, 0, false},
      {"OSC ended by BEL", "\x1b]11;rgb:0/0/0\x07", KeyKind::kOtherSequence, 15, 0, false},
      {"secondary attributes", "\x1b[>41;330;0c", KeyKind::kOtherSequence, 12, 0, false},
      {"function key", "\x1b[15~", KeyKind::kOtherSequence, 5, 0, false},
      {"Insert", "\x1b[2~", KeyKind::kOtherSequence, 4, 0, false},
      {"focus report", "\x1b[I", KeyKind::kOtherSequence, 3, 0, false},
      {"Alt and a letter", "\x1bx", KeyKind::kOtherSequence, 2, 0, false},
      // What breaks a sequence off is not part of it.
      {"broken by a line end", "\x1b[2\n", KeyKind::kOtherSequence, 3, 0, false},
      {"Escape then Enter", "\x1b\n", KeyKind::kEscape, 1, 0, false},
      {"Escape twice", "\x1b\x1b[A", KeyKind::kEscape, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Key key;
    std::size_t length = 0;
    ASSERT_EQ(decodeKey(c.bytes, key, length), Decoding::kDecoded);
    EXPECT_EQ(key.kind, c.kind);
    EXPECT_EQ(length, c.length);
    if (c.kind == KeyKind::kByte) {
      EXPECT_EQ(key.byte, c.byte);
    }
    if (c.kind == KeyKind::kAttributes) {
      EXPECT_EQ(key.sixel, c.sixel);
    }
  }
}

TEST(TerminalKeys, WaitsForTheRestOfASequence) {
  struct Case {
    std::string bytes;
    bool dropped;  // when no more bytes come
  };
  const Case cases[] = {
      {"\x1b", false},
      {"\x1b[", false},
      {"\x1bO", false},
      {"\x1b[?62;", true},
      {"\x1b[1;5", true},
      {"\x1b_Gi=31;OK", true},
      {"\x1b_Gi=31;OK\x1b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.substr(1));
    Key key;
    std::size_t length = 0;
    EXPECT_EQ(decodeKey(c.bytes, key, length), Decoding::kIncomplete);
    EXPECT_EQ(dropsIncomplete(c.bytes), c.dropped);
  }
}

TEST(TerminalKeys, GivesUpOnAStringWithoutEnd) {
  const std::string endless = "\x1bP" + std::string(5000, 'q');
  Key key;
  std::size_t length = 0;
  ASSERT_EQ(decodeKey(endless, key, length), Decoding::kDecoded);
  EXPECT_EQ(key.kind, KeyKind::kOtherSequence);
  EXPECT_EQ(length, endless.size());
  EXPECT_EQ(decodeKey(endless.substr(0, 4095), key, length), Decoding::kIncomplete);
}

}  // namespace
}  // namespace terminal
