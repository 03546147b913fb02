#include "terminal/main_screen.h"

#include <algorithm>

namespace terminal {
namespace {

void endQuestionLine(Question& question) {
  const auto begin = question.current.begin();
  const auto end = begin + question.currentLength;
  question.currentLength = 0;
  if (std::none_of(begin, end, [](char k) { return k != ' ' && k != '\t'; })) {
    question.blankAfter = question.count > 0;
    return;
  }
  if (question.blankAfter) {
    question.count = 0;
    question.blankAfter = false;
  }
  if (question.count == kQuestionLines) {
    // The oldest line makes room.
    std::move(question.lines.begin() + 1, question.lines.end(), question.lines.begin());
    std::move(question.lengths.begin() + 1, question.lengths.end(), question.lengths.begin());
    --question.count;
  }
  const auto at = static_cast<std::size_t>(question.count++);
  std::copy(begin, end, question.lines[at].begin());
  question.lengths[at] = static_cast<int>(end - begin);
}

// Follows text written on the main screen, for its question.
void noteQuestionText(Question& question, std::string_view text) {
  if (question.lineRead && !text.empty()) {
    question.count = 0;
    question.blankAfter = false;
    question.lineRead = false;
  }
  for (const char c : text) {
    if (c == '\n') {
      endQuestionLine(question);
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

void noteLineRead(MainScreen& screen) { screen.question.lineRead = true; }

void forgetQuestion(MainScreen& screen) { screen.question = Question{}; }

void appendQuestion(const Question& question, std::string& out) {
  for (int k = 0; k < question.count; ++k) {
    const auto at = static_cast<std::size_t>(k);
    out.append(question.lines[at].data(), static_cast<std::size_t>(question.lengths[at]));
    out.append("\r\n");
  }
}

}  // namespace terminal
