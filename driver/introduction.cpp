#include "driver/introduction.h"

#include <array>
#include <string_view>

#include "console/free_form_read.h"
#include "console/record_output.h"
#include "version/version.h"

namespace driver {
namespace {

// Line 7 holds a tab; the console's tab stops decide where its last word begins.
constexpr std::array<std::string_view, 16> kIntroductionPage{
    "             PROGRAM ZEPHRA Version " ZEPHRA_VERSION,
    " ",
    "THIS PROGRAM CALCULATES & PLOTS NACA 4-DIGIT AIRFOIL SECTION",
    "It is based on Formulas published in several books.",
    "It is accurate to .01% of the chord compared to published data.",
    " ",
    "This is version 2.  It CORRECTS a small problem that was\tcausing.",
    "a warning about Math Error after program ran for one Airfoil section.",
    "This error did not affect results. It also, allows you",
    "to scale greater than 100, so you can uses Centimeter,",
    "Millimeters, or large foils.",
    " ",
    "The author assume not responsibility for misuse of the",
    " data outputed from this program.",
    " ",
    "PRESS CONTROL-C TO STOP OR ANY KEY TO CONTINUE",
};

}  // namespace

void showIntroduction(console::ConsoleChannel& channel) {
  for (std::string_view line : kIntroductionPage) console::writeTextLine(channel, line);
  console::waitForLine(channel);
  console::clearScreen(channel);
}

}  // namespace driver
