#include "terminal/line_editing.h"

#include <gtest/gtest.h>

#include <string>

namespace terminal {
namespace {

struct Typed {
  EditedLine line;
  std::string echo;
  Edit last = Edit::kEditing;
};

Typed type(std::string_view keys, const EditingCharacters& editing = EditingCharacters{},
           int room = INT_MAX) {
  Typed typed;
  for (const char key : keys) typed.last = applyByte(typed.line, editing, key, typed.echo, room);
  return typed;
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
// echoe echoctl echoke: an erased character is backed over and blanked, a tab only backed
// over, a control byte shows as ^X over two columns, word erase takes trailing letters and
// digits with what follows them.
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
      {"tab erased", "a\tb\x7f\x7f", "a", "a\tb" + rubout + times(7, "\b")},
      {"control byte", "a\x01\x7f", "a", "a^A" + times(2, rubout)},
      {"UTF-8 character",
       "\xC3\xA9"
       "a\x7f\x7f",
       "",
       "\xC3\xA9"
       "a" +
           times(2, rubout)},
      {"escape shown", "\x1b", "\x1b", "^["},
  };
  EditingCharacters editing;
  editing.utf8 = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Typed typed = type(c.keys, editing);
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
  Typed typed = type("abcde", EditingCharacters{}, 3);
  EXPECT_EQ(typed.echo, "abc");
  typed.echo.clear();
  for (int k = 0; k < 3; ++k) applyByte(typed.line, EditingCharacters{}, '\x7f', typed.echo, 3);
  EXPECT_EQ(text(typed.line), "ab");
  EXPECT_EQ(typed.echo, "\b \b");
  // A control byte that would straddle the edge is not shown.
  EXPECT_EQ(type("ab\x01", EditingCharacters{}, 3).echo, "ab");
  std::string echo;
  echoLine(type("abcde", EditingCharacters{}, 3).line, echo, 4);
  EXPECT_EQ(echo, "abcd");
}

// What never fitted the room is never erased on the screen: erasing a control byte or a tab
// that straddled the edge moves the cursor nowhere, and what is typed next lands after the
// shown characters.
TEST(LineEditing, ErasesOnlyWhatWasShown) {
  for (const char* straddling : {"\x01", "\t"}) {
    SCOPED_TRACE(static_cast<int>(straddling[0]));
    Typed typed = type(std::string("123456789") + straddling, EditingCharacters{}, 10);
    EXPECT_EQ(typed.echo, "123456789");
    typed.echo.clear();
    applyByte(typed.line, EditingCharacters{}, '\x7f', typed.echo, 10);
    applyByte(typed.line, EditingCharacters{}, 'x', typed.echo, 10);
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

}  // namespace
}  // namespace terminal
