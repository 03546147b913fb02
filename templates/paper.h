// The paper a PDF template is printed on: its names on the command line, its size, and the
// default the locale's paper gives (letter where the locale prints on letter, else A4).
#pragma once

#include <string_view>

namespace templates {

enum class Paper { kA4, kLetter, kA3 };

// Portrait width and height, millimetres.
struct PaperSize {
  double width = 0.0;
  double height = 0.0;
};

PaperSize paperSize(Paper paper);

// "a4", "letter" or "a3"; returns false, leaving paper as it was, for any other name.
bool findPaper(std::string_view name, Paper& paper);

// The paper of a locale whose paper measures width x height whole millimetres: letter for
// 216 x 279, A4 for anything else.
Paper paperForLocaleSize(int widthMillimetres, int heightMillimetres);

// The paper of the user's locale (LC_ALL, LC_PAPER, LANG), read without changing the
// program's own locale; A4 where the locale or its paper cannot be read.
Paper localePaper();

}  // namespace templates
