// What the terminal's main screen keeps of a run. A clear of the text screen scrolls the old
// page up into the terminal's scrollback instead of erasing it, and only when something is
// next written there, so that the program's last page stays on screen after it ends. When the
// graphics screen is left, its text rows are written to the main screen as plain lines, so the
// report and the table stay in the scrollback too. The last question written there is kept
// for drawing it again after a stop.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace terminal {

constexpr int kQuestionLength = 160;

// The last line written on the main screen that held more than blanks: the question a read
// there waits under, written again when the dialogue is redrawn after a stop.
struct QuestionLine {
  std::array<char, kQuestionLength> last{};
  int lastLength = 0;
  std::array<char, kQuestionLength> current{};  // the line being written
  int currentLength = 0;
};

// The main screen as far as the program has written to it.
struct MainScreen {
  bool clearPending = false;  // a clear was asked for and is done before the next text
  bool atLineStart = true;    // the cursor stands at the start of a line
  std::string keptRows;       // the graphics screen's text rows, written when it is left
  QuestionLine question;
};

// Appends what clears a screen of `rows` rows by scrolling: that many line feeds from where
// the cursor stands, which push every row down to the cursor's into the scrollback (the rows
// below it are empty), then the terminal's clear (the cursor home and the visible screen
// erased).
void appendScrollingClear(int rows, std::string_view clear, std::string& out);

// Notes text written to the main screen: whether it left the cursor at a line's start, and
// the question line.
void noteMainScreenText(MainScreen& screen, std::string_view text);

}  // namespace terminal
