#include "templates/paper.h"

#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstdint>

namespace templates {
namespace {

struct PaperEntry {
  std::string_view name;
  Paper paper;
  PaperSize size;
};

// ISO 216 A4 and A3; US letter is 8.5 x 11 inches.
constexpr std::array kPapers{
    PaperEntry{"a4", Paper::kA4, PaperSize{210.0, 297.0}},
    PaperEntry{"letter", Paper::kLetter, PaperSize{215.9, 279.4}},
    PaperEntry{"a3", Paper::kA3, PaperSize{297.0, 420.0}},
};

}  // namespace

PaperSize paperSize(Paper paper) {
  for (const PaperEntry& entry : kPapers) {
    if (entry.paper == paper) return entry.size;
  }
  return kPapers[0].size;
}

bool findPaper(std::string_view name, Paper& paper) {
  for (const PaperEntry& entry : kPapers) {
    if (entry.name == name) {
      paper = entry.paper;
      return true;
    }
  }
  return false;
}

Paper paperForLocaleSize(int widthMillimetres, int heightMillimetres) {
  // The locale gives letter rounded to whole millimetres.
  return widthMillimetres == 216 && heightMillimetres == 279 ? Paper::kLetter : Paper::kA4;
}

Paper localePaper() {
#if defined(__GLIBC__)
  // A locale object of its own: the program's locale, and so its decimal point, stay "C".
  const locale_t locale = newlocale(LC_PAPER_MASK, "", nullptr);
  if (locale == nullptr) return Paper::kA4;
  // These items hold a number, not a string, in the pointer's bits.
  const auto height =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_HEIGHT, locale)));
  const auto width =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, locale)));
  freelocale(locale);
  return paperForLocaleSize(width, height);
#else
  return Paper::kA4;
#endif
}

}  // namespace templates
