#include "terminal/main_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace terminal {
namespace {

constexpr const char* kRead = "(a line read)";

// The question a stop redraws: the lines written since the last line read, from the last blank
// line among them, at most four; a read with nothing written after it keeps the question it
// answered (Enter alone at a read for a value reads on under the same question).
TEST(MainScreen, KeepsTheQuestionAReadWaitsUnder) {
  struct Case {
    const char* name;
    std::vector<std::string> written;  // kRead where a line is read
    std::string question;
  };
  const Case cases[] = {
      {"one line between blank ones",
       {"\r\nWHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER?\r\n\r\n"},
       "WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER?\r\n"},
      {"two lines",
       {"DO YOU WANT TO CONTINUE? 1) YES 2) NO\r\n", kRead,
        "DO YOU WANT TO USE THEN SAME NACA 4 DIGIT NUMBER?\r\n", "1) YES 2) NO\r\n"},
       "DO YOU WANT TO USE THEN SAME NACA 4 DIGIT NUMBER?\r\n1) YES 2) NO\r\n"},
      {"the last paragraph of a page",
       {"THE AUTHOR\r\n DATA\r\n\r\nPRESS CONTROL-C TO STOP\r\n"},
       "PRESS CONTROL-C TO STOP\r\n"},
      {"the last four lines", {"a\r\nb\r\nc\r\nd\r\ne\r\n"}, "b\r\nc\r\nd\r\ne\r\n"},
      {"a line written in parts",
       {"DO YOU ", "WANT", " TO SCALE?\r\n"},
       "DO YOU WANT TO SCALE?\r\n"},
      {"Enter alone read under it", {"CHORD?\r\n", kRead, kRead}, "CHORD?\r\n"},
      {"blanks only are no question", {"   \r\n\t\r\n"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainScreen screen;
    for (const std::string& text : c.written) {
      if (text == kRead) {
        noteLineRead(screen);
      } else {
        noteMainScreenText(screen, text);
      }
    }
    std::string question;
    appendQuestion(screen.question, question);
    EXPECT_EQ(question, c.question);
  }
}

TEST(MainScreen, ANewPageHasNoQuestionYet) {
  MainScreen screen;
  noteMainScreenText(screen, "WHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER?\r\n");
  forgetQuestion(screen);
  std::string question;
  appendQuestion(screen.question, question);
  EXPECT_EQ(question, "");
  noteMainScreenText(screen, " DO YOU WANT TO CONTINUE? 1) YES 2) NO");
  EXPECT_FALSE(screen.atLineStart);
}

}  // namespace
}  // namespace terminal
