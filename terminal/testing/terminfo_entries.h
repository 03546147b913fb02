// For the tests of the terminal and its screens: terminal types of the tests' own, compiled by
// ncurses' tic into a scratch terminfo database that the process then reads (TERMINFO), so that
// what the program learns from terminfo is checked against entries whose every string the test
// wrote.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/testing/scratch_folder.h"

namespace terminal {

// Entries: zephra-plain (ECMA-48 addressing with padding, no alternate screen, no cursor
// visibility), zephra-alt (an alternate screen, its own attribute reset), zephra-glass (cursor
// addressing of another form), zephra-hidden (a cursor that can be hidden but not shown).
inline constexpr const char* kTestTerminfo =
    "zephra-plain|addressing with padding and no alternate screen,\n"
    "\tcup=\\E[%i%p1%d;%p2%dH$<5>, clear=\\E[H\\E[J$<50>, sgr0=\\E[m$<2>,\n"
    "zephra-alt|an alternate screen,\n"
    "\tcup=\\E[%i%p1%d;%p2%dH, clear=\\E[H\\E[2J, smcup=\\E[?47h, rmcup=\\E[?47l,\n"
    "\tcivis=\\E[?25l, cnorm=\\E[?25h\\E[?12l, sgr0=\\E[0;10m,\n"
    "zephra-glass|cursor addressing of another form,\n"
    "\tcup=\\E=%p1%' '%+%c%p2%' '%+%c, clear=^Z,\n"
    "zephra-hidden|a cursor hidden for good,\n"
    "\tcup=\\E[%i%p1%d;%p2%dH, civis=\\E[?25l,\n";

// Compiles kTestTerminfo and points TERMINFO at it for the fixture's life. ok is false where
// tic is not installed.
struct CompiledTerminfo {
  files::ScratchFolder scratch;
  bool ok = false;
  CompiledTerminfo() {
    const std::string source = scratch.path + "/test.terminfo";
    FILE* file = std::fopen(source.c_str(), "w");
    if (file == nullptr) return;
    std::fputs(kTestTerminfo, file);
    std::fclose(file);
    const std::string command = "tic -o '" + scratch.path + "' '" + source + "' >/dev/null 2>&1";
    ok = std::system(command.c_str()) == 0;
    if (ok) setenv("TERMINFO", scratch.path.c_str(), 1);
  }
  ~CompiledTerminfo() { unsetenv("TERMINFO"); }
  CompiledTerminfo(const CompiledTerminfo&) = delete;
  CompiledTerminfo& operator=(const CompiledTerminfo&) = delete;
};

}  // namespace terminal
