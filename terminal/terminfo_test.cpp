#include "terminal/terminfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "terminal/testing/terminfo_entries.h"

namespace terminal {
namespace {

TEST(Terminfo, ReadsTheEntrysControlStrings) {
  const CompiledTerminfo terminfo;
  if (!terminfo.ok) GTEST_SKIP() << "tic (ncurses-bin) is not installed";
  struct Case {
    const char* term;
    bool cursorAddressing;
    std::string alternateScreen, mainScreen, clear, hideCursor, showCursor, resetAttributes;
  };
  const Case cases[] = {
      // Paddings are dropped; no alternate screen, no cursor visibility.
      {"zephra-plain", true, "", "", "\x1b[H\x1b[J", "", "", "\x1b[m"},
      {"zephra-alt", true, "\x1b[?47h", "\x1b[?47l", "\x1b[H\x1b[2J", "\x1b[?25l",
       "\x1b[?25h\x1b[?12l", "\x1b[0;10m"},
      // Addressing the presentations cannot write; clear kept as the entry has it.
      {"zephra-glass", false, "", "", "\x1a", "", "", ""},
      // A missing clear is the ECMA-48 one; a cursor that could not be shown is not hidden.
      {"zephra-hidden", true, "", "", "\x1b[H\x1b[2J", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalControls controls;
    ASSERT_TRUE(readTerminfo(c.term, STDERR_FILENO, controls));
    EXPECT_TRUE(controls.fromTerminfo);
    EXPECT_EQ(controls.cursorAddressing, c.cursorAddressing);
    EXPECT_EQ(controls.alternateScreen, c.alternateScreen);
    EXPECT_EQ(controls.mainScreen, c.mainScreen);
    EXPECT_EQ(controls.clear, c.clear);
    EXPECT_EQ(controls.hideCursor, c.hideCursor);
    EXPECT_EQ(controls.showCursor, c.showCursor);
    EXPECT_EQ(controls.resetAttributes, c.resetAttributes);
  }
}

TEST(Terminfo, ATypeWithoutEntryKeepsTheEcma48Sequences) {
  for (const char* term : {"zephra-no-such-terminal", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(term == nullptr ? "unset" : term);
    TerminalControls controls;
    EXPECT_FALSE(readTerminfo(term, STDERR_FILENO, controls));
    EXPECT_FALSE(controls.fromTerminfo);
    EXPECT_TRUE(controls.cursorAddressing);
    EXPECT_EQ(controls.alternateScreen, "\x1b[?1049h");
    EXPECT_EQ(controls.mainScreen, "\x1b[?1049l");
    EXPECT_EQ(controls.clear, "\x1b[H\x1b[2J");
    EXPECT_EQ(controls.hideCursor, "\x1b[?25l");
    EXPECT_EQ(controls.showCursor, "\x1b[?25h");
    EXPECT_EQ(controls.resetAttributes, "\x1b[0m");
  }
}

TEST(Terminfo, APlainTerminalHasNoControlsAtAll) {
  const TerminalControls controls = plainControls();
  EXPECT_FALSE(controls.cursorAddressing);
  EXPECT_EQ(controls.alternateScreen + controls.mainScreen + controls.clear + controls.hideCursor +
                controls.showCursor + controls.resetAttributes,
            "");
}

TEST(Terminfo, DropsPaddings) {
  EXPECT_EQ(withoutPadding("\x1b[H\x1b[J$<50>"), "\x1b[H\x1b[J");
  EXPECT_EQ(withoutPadding("$<2*/>\x1b[m$<5>x"), "\x1b[mx");
  EXPECT_EQ(withoutPadding("cost $< 5"), "cost $< 5");  // no closing bracket: no padding
}

}  // namespace
}  // namespace terminal
