#include "terminal/main_screen.h"

#include <algorithm>

namespace terminal {
namespace {

// Follows text written on the main screen, for its question line.
void noteQuestionText(QuestionLine& question, std::string_view text) {
  for (const char c : text) {
    if (c == '\n') {
      const auto begin = question.current.begin();
      const auto end = begin + question.currentLength;
      if (std::any_of(begin, end, [](char k) { return k != ' ' && k != '\t'; })) {
        std::copy(begin, end, question.last.begin());
        question.lastLength = question.currentLength;
      }
      question.currentLength = 0;
    } else if (c != '\r' && question.currentLength < kQuestionLength) {
      question.current[static_cast<std::size_t>(question.currentLength++)] = c;
    }
  }
}

}  // namespace

void appendScrollingClear(int rows, std::string_view clear, std::string& out) {
  out.append(static_cast<std::size_t>(std::max(rows, 1)), '\n');
  out.append(clear);
}

void noteMainScreenText(MainScreen& screen, std::string_view text) {
  if (!text.empty()) screen.atLineStart = text.back() == '\n';
  noteQuestionText(screen.question, text);
}

}  // namespace terminal
