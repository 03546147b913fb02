// What the terminal's main screen keeps of a run. A clear of the text screen scrolls the old
// page up into the terminal's scrollback instead of erasing it, and only when something is
// next written there, so that the program's last page stays on screen after it ends. When the
// graphics screen is left, every text row it showed (those that scrolled off its top too) is
// written to the main screen as a plain line, so the questions asked there, the report and the
// table stay in the scrollback. The question last written there is kept for drawing it again
// after a stop.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace terminal {

constexpr int kQuestionLength = 160;
constexpr int kQuestionLines = 4;

// The question a read on the main screen waits under, written again when the dialogue is
// redrawn after a stop: the lines written since the last line was read, from the last blank
// line among them (at most kQuestionLines, the last ones).
struct Question {
  std::array<std::array<char, kQuestionLength>, kQuestionLines> lines{};
  std::array<int, kQuestionLines> lengths{};
  int count = 0;
  bool blankAfter = false;  // a blank line followed them: the next line starts a new question
  bool lineRead = false;    // a line was read since: the next text starts a new question
  std::array<char, kQuestionLength> current{};  // the line being written
  int currentLength = 0;
};

// The main screen as far as the program has written to it.
struct MainScreen {
  bool clearPending = false;  // a clear was asked for and is done before the next text
  bool atLineStart = true;    // the cursor stands at the start of a line
  std::string keptRows;       // the graphics screen's text rows, written when it is left
  Question question;
};

// Appends what clears a screen of `rows` rows by scrolling: that many line feeds from where
// the cursor stands, which push every row down to the cursor's into the scrollback (the rows
// below it are empty), then the terminal's clear (the cursor home and the visible screen
// erased).
void appendScrollingClear(int rows, std::string_view clear, std::string& out);

// Notes text written to the main screen: whether it left the cursor at a line's start, and
// the question.
void noteMainScreenText(MainScreen& screen, std::string_view text);

// A line was read: what is written next is a new question.
void noteLineRead(MainScreen& screen);

// A new page (a clear, the graphics screen shown): no question yet.
void forgetQuestion(MainScreen& screen);

// Appends the question's lines, each ended by carriage return and line feed.
void appendQuestion(const Question& question, std::string& out);

}  // namespace terminal
