#include "terminal/line_editing.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal/testing/echo_row.h"

namespace terminal {
namespace {

struct Typed {
  EditedLine line;
  std::string echo;
  Edit last = Edit::kEditing;
};

// The keys of the cases below that are no bytes: '<' Left, '>' Right, '{' Home, '}' End, '~'
// Delete.
constexpr std::string_view kMotionKeys = "<>{}~";
constexpr Motion kMotions[] = {Motion::kLeft, Motion::kRight, Motion::kStart, Motion::kEnd,
                               Motion::kDelete};

bool motionOf(char key, Motion& motion) {
  const std::size_t at = kMotionKeys.find(key);
  if (at == std::string_view::npos) return false;
  motion = kMotions[at];
  return true;
}

Typed type(std::string_view keys, const EditingCharacters& editing = EditingCharacters{},
           EchoRoom room = {}) {
  Typed typed;
  for (const char key : keys) {
    Motion motion = Motion::kLeft;
    if (motionOf(key, motion)) {
      applyMotion(typed.line, motion, typed.echo, room);
    } else {
      typed.last = applyByte(typed.line, editing, key, typed.echo, room);
    }
  }
  return typed;
}

EchoRoom fixedRoom(int columns) { return EchoRoom{columns, false}; }

// A terminal set for UTF-8 (stty iutf8), its editing characters the usual ones.
EditingCharacters utf8Terminal() {
  EditingCharacters editing;
  editing.utf8 = true;
  return editing;
}

std::string text(const EditedLine& line) {
  return std::string(line.text.data(), static_cast<std::size_t>(line.length));
}

std::string times(int count, std::string_view piece) {
  std::string all;
  for (int k = 0; k < count; ++k) all.append(piece);
  return all;
}

// As the terminal's line discipline edits and echoes a line in canonical mode with stty
// echoe echoctl echoke: an erased character is backed over and blanked, a control byte shows
// as ^X over two columns, word erase takes trailing letters and digits with what follows
// them. A tab is shown as the blanks it covers, so that a line redrawn from its middle leaves
// nothing of what was under it.
TEST(LineEditing, EditsAndEchoesAsTheTerminalDoes) {
  const std::string rubout = "\b \b";
  struct Case {
    const char* name;
    std::string keys;
    std::string line;
    std::string echo;
  };
  const Case cases[] = {
      {"typed", "2412", "2412", "2412"},
      {"erase", "24\x7f", "2", "24" + rubout},
      {"Backspace erases too", "24\b", "2", "24" + rubout},
      {"erase at the start",
       "\x7f"
       "1",
       "1", "1"},
      {"kill", "2412\x15", "", "2412" + times(4, rubout)},
      {"word erase", "foo bar\x17", "foo ", "foo bar" + times(3, rubout)},
      {"word erase with blanks after", "foo bar  \x17", "foo ", "foo bar  " + times(5, rubout)},
      {"word erase at punctuation", "foo-bar\x17", "foo-", "foo-bar" + times(3, rubout)},
      {"word erase stops at the blanks before", "  2412\x17", "  ", "  2412" + times(4, rubout)},
      {"tab erased", "a\tb\x7f\x7f", "a", "a       b" + times(8, rubout)},
      {"control byte", "a\x01\x7f", "a", "a^A" + times(2, rubout)},
      {"UTF-8 character",
       "\xC3\xA9"
       "a\x7f\x7f",
       "",
       "\xC3\xA9"
       "a" +
           times(2, rubout)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Typed typed = type(c.keys, utf8Terminal());
    EXPECT_EQ(text(typed.line), c.line);
    EXPECT_EQ(typed.echo, c.echo);
    EXPECT_EQ(typed.last, Edit::kEditing);
  }
}

TEST(LineEditing, EndsLinesAtEnterAndEndOfFile) {
  struct Case {
    const char* name;
    std::string keys;
    Edit last;
    std::string line;
  };
  const Case cases[] = {
      {"line feed", "2412\n", Edit::kLineEnd, "2412"},
      {"carriage return", "2\r", Edit::kLineEnd, "2"},
      {"Enter alone", "\n", Edit::kLineEnd, ""},
      {"end of file at the start", "\x04", Edit::kEndOfFile, ""},
      {"end of file after an erased line", "12\x15\x04", Edit::kEndOfFile, ""},
      {"end of file after text", "24\x04", Edit::kPushed, "24"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Typed typed = type(c.keys);
    EXPECT_EQ(typed.last, c.last);
    EXPECT_EQ(text(typed.line), c.line);
  }
}

TEST(LineEditing, UsesTheTerminalsOwnEditingCharacters) {
  EditingCharacters editing;
  editing.erase = '#';  // stty erase '#'
  editing.kill = '@';
  editing.wordErase = '\0';  // disabled: a NUL is a byte like any other
  editing.endOfFile = '\x1a';
  Typed typed = type("12#3", editing);
  EXPECT_EQ(text(typed.line), "13");
  typed = type("12@34", editing);
  EXPECT_EQ(text(typed.line), "34");
  typed = type(std::string_view("1\x17\0", 3), editing);
  EXPECT_EQ(text(typed.line), std::string("1\x17\0", 3));
  EXPECT_EQ(typed.echo, "1^W^@");
  EXPECT_EQ(type("\x1a", editing).last, Edit::kEndOfFile);
  typed = type("\x04\x1a", editing);  // Control-D is a byte like any other here
  EXPECT_EQ(typed.last, Edit::kPushed);
  EXPECT_EQ(text(typed.line), "\x04");
}

TEST(LineEditing, EchoesOnlyWhatFitsTheRoom) {
  // Three columns of room: the fourth and fifth characters are kept but not shown, and
  // erasing them shows nothing.
  Typed typed = type("abcde", EditingCharacters{}, fixedRoom(3));
  EXPECT_EQ(typed.echo, "abc");
  typed.echo.clear();
  for (int k = 0; k < 3; ++k) {
    applyByte(typed.line, EditingCharacters{}, '\x7f', typed.echo, fixedRoom(3));
  }
  EXPECT_EQ(text(typed.line), "ab");
  EXPECT_EQ(typed.echo, "\b \b");
  // A control byte that would straddle the edge is not shown.
  EXPECT_EQ(type("ab\x01", EditingCharacters{}, fixedRoom(3)).echo, "ab");
  Typed again = type("abcde", EditingCharacters{}, fixedRoom(3));
  std::string echo;
  echoLine(again.line, echo, fixedRoom(4));
  EXPECT_EQ(echo, "abcd");
}

// What never fitted the room is never erased on the screen: erasing a control byte or a tab
// that straddled the edge moves the cursor nowhere, and what is typed next lands after the
// shown characters.
TEST(LineEditing, ErasesOnlyWhatWasShown) {
  for (const char* straddling : {"\x01", "\t"}) {
    SCOPED_TRACE(static_cast<int>(straddling[0]));
    Typed typed = type(std::string("123456789") + straddling, EditingCharacters{}, fixedRoom(10));
    EXPECT_EQ(typed.echo, "123456789");
    typed.echo.clear();
    applyByte(typed.line, EditingCharacters{}, '\x7f', typed.echo, fixedRoom(10));
    applyByte(typed.line, EditingCharacters{}, 'x', typed.echo, fixedRoom(10));
    EXPECT_EQ(text(typed.line), "123456789x");
    EXPECT_EQ(typed.echo, "x");
  }
}

TEST(LineEditing, KeepsALineAsLongAsTheTerminalsAndItsEnd) {
  Typed typed = type(std::string(kEditedLineLength + 10, '7'));
  EXPECT_EQ(typed.line.length, kEditedLineLength - 1);
  EXPECT_EQ(applyByte(typed.line, EditingCharacters{}, '\n', typed.echo), Edit::kLineEnd);
}

TEST(LineEditing, CountsColumnsWithTabStopsAndUtf8) {
  const Typed typed = type("a\tb\x01\xC3\xA9");
  EXPECT_EQ(lineColumns(typed.line, 1), 1);
  EXPECT_EQ(lineColumns(typed.line, 2), 8);   // the tab runs to column 9
  EXPECT_EQ(lineColumns(typed.line, 4), 11);  // ^A takes two
  EXPECT_EQ(lineColumns(typed.line, 6), 12);  // one column for the two bytes of é
}

// Left, Right, Home, End and Delete, with typing and erasing where the cursor stands. The
// echo is played on a terminal row, which must show the line and have the cursor where the
// next character goes.
TEST(LineEditing, EditsWhereTheCursorStands) {
  struct Case {
    const char* name;
    std::string keys;
    std::string line;
    std::string row;  // what the terminal row shows
    int cursor;       // the terminal cursor's column on it
  };
  const Case cases[] = {
      {"typed in the middle", "2412<<9", "24912", "24912", 3},
      {"typed at the start", "412{2", "2412", "2412", 1},
      {"End after Home", "2412{}7", "24127", "24127", 5},
      {"Delete under the cursor", "24412{>~", "2412", "2412", 1},
      {"Delete at the end", "24~", "24", "24", 2},
      {"erase before the cursor", "2412<\x7f", "242", "242", 2},
      {"kill before the cursor", "99 2412<<<<\x15", "2412", "2412", 0},
      {"word erase before the cursor", "12 34 56<<\x17", "12 56", "12 56", 3},
      {"Left at the start and Right at the end", "<<1>>2", "12", "12", 2},
      {"over a UTF-8 character whole",
       "\xC3\xA9"
       "a<<x",
       "x\xC3\xA9"
       "a",
       "x\xC3\xA9"
       "a",
       1},
      {"Delete takes a UTF-8 character whole",
       "\xC3\xA9"
       "a{~",
       "a", "a", 0},
      {"typed before a tab", "a\tb<<x", "ax\tb", "ax      b", 2},
      {"a control byte deleted",
       "a\x01"
       "b<<~",
       "ab", "ab", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Typed typed = type(c.keys, utf8Terminal());
    EXPECT_EQ(text(typed.line), c.line);
    EchoRow row;
    playEcho(row, typed.echo);
    EXPECT_EQ(shownText(row), c.row);
    EXPECT_EQ(row.cursor, c.cursor);
    EXPECT_FALSE(row.otherControl);
  }
}

// Moving writes no more than it must: backspaces to the left, the characters passed over to
// the right; typing in the middle writes the rest of the line and backs over it again.
TEST(LineEditing, MovesTheCursorWithoutRedrawingTheLine) {
  EXPECT_EQ(type("2412<").echo, "2412\b");
  EXPECT_EQ(type("2412{").echo, "2412\b\b\b\b");
  EXPECT_EQ(type("2412{>>").echo, "2412\b\b\b\b24");
  EXPECT_EQ(type("2412<<9").echo, "2412\b\b912\b\b");
  EXPECT_EQ(type("2412<<~").echo, "2412\b\b2 \b\b");
}

// The main screen's row scrolls sideways: a line longer than the room shows the part around
// the cursor, never past the room, and all of its start again at Home.
TEST(LineEditing, ScrollsALongLineSideways) {
  const EchoRoom room{10, true};
  Typed typed = type("abcdefghijklmno", EditingCharacters{}, room);
  EchoRow row;
  playEcho(row, typed.echo);
  // Past the tenth column the window jumped half its width: it starts at g.
  EXPECT_EQ(shownText(row), "ghijklmno");
  EXPECT_EQ(row.cursor, 9);
  EXPECT_EQ(row.furthest, 10);
  std::string echo;
  applyMotion(typed.line, Motion::kStart, echo, room);
  playEcho(row, echo);
  EXPECT_EQ(shownText(row), "abcdefghij");
  EXPECT_EQ(row.cursor, 0);
  // Erasing the end of a scrolled line brings its start back into view.
  echo.clear();
  applyMotion(typed.line, Motion::kEnd, echo, room);
  for (int k = 0; k < 8; ++k) applyByte(typed.line, EditingCharacters{}, '\x7f', echo, room);
  playEcho(row, echo);
  EXPECT_EQ(text(typed.line), "abcdefg");
  EXPECT_EQ(shownText(row), "abcdefg");
  EXPECT_EQ(row.cursor, 7);
  EXPECT_LE(row.furthest, 10);
  // Drawn again on its row for a narrower room: the part around the cursor, nothing beyond.
  echo.clear();
  echoLineAgain(typed.line, echo, EchoRoom{4, true});
  EchoRow narrower;
  narrower.cells = row.cells;
  narrower.cells.resize(4);
  narrower.cursor = row.cursor;
  playEcho(narrower, echo);
  EXPECT_EQ(shownText(narrower), "fg");
  EXPECT_EQ(narrower.cursor, 2);
  EXPECT_LE(narrower.furthest, 4);
}

// Continuation bytes belong to the character before them, and those at the line's start make one
// of their own: the cursor never stands among them, so that what is typed next cannot split a
// character.
TEST(LineEditing, TheCursorNeverStandsInsideACharacter) {
  struct Case {
    const char* name;
    std::string keys;
    int cursor;
  };
  const Case cases[] = {
      {"a byte typed before continuation bytes at the start", "\x9f<7", 2},
      {"a continuation byte typed at the start", "\x9f\x9f<\xa9", 3},
      {"Left over continuation bytes at the start",
       "\x9f\x9f"
       "a<<",
       0},
      {"a UTF-8 character typed in the middle", "ax<\xc3\xa9", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(type(c.keys).line.cursor, c.cursor);
  }
}

}  // namespace
}  // namespace terminal
