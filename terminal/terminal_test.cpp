#include "terminal/terminal.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "terminal/terminal_query.h"

namespace terminal {
namespace {

// The locale is the C library's to find: only the locales this system has count, and a name
// it lacks leaves the "C" locale. "C.UTF-8" is there on every glibc system; "xx_XX.UTF-8" on none.
TEST(Terminal, TakesTheCharacterSetOfTheLocaleTheEnvironmentNames) {
  struct Case {
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
  };
  const Case cases[] = {
      {nullptr, nullptr, "C.UTF-8", true},
      {nullptr, nullptr, "C", false},
      {nullptr, nullptr, nullptr, false},
      {"C", nullptr, "C.UTF-8", false},          // LC_ALL wins
      {"", "C.UTF-8", "C", true},                // an empty variable counts as unset
      {nullptr, "POSIX", "C.UTF-8", false},      // LC_CTYPE before LANG
      {nullptr, nullptr, "xx_XX.UTF-8", false},  // named UTF-8 but not on this system
  };
  const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    saved.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.lcAll ? c.lcAll : "-") << " " << (c.lcCtype ? c.lcCtype : "-") << " "
                 << (c.lang ? c.lang : "-"));
    for (const auto& [name, value] :
         {std::pair{"LC_ALL", c.lcAll}, std::pair{"LC_CTYPE", c.lcCtype},
          std::pair{"LANG", c.lang}}) {
      if (value != nullptr) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
    EXPECT_EQ(takeLocaleCharacterSet(), c.utf8);
    // Numbers are never written through the locale: that category is left as it was.
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), numeric);
  }
  std::setlocale(LC_CTYPE, "C");
  for (const auto& [name, value] : saved) {
    if (value.has_value()) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
}

TEST(Terminal, TellsDumbTerminals) {
  EXPECT_TRUE(isDumbTerminal(nullptr));
  EXPECT_TRUE(isDumbTerminal(""));
  EXPECT_TRUE(isDumbTerminal("dumb"));
  EXPECT_FALSE(isDumbTerminal("xterm-256color"));
  EXPECT_FALSE(isDumbTerminal("dumber"));
}

TEST(Terminal, WritesTheRestoreInTheTerminalsOwnControls) {
  std::string out;
  struct Case {
    const char* name;
    TerminalControls controls;
    bool graphicsShown;
    std::string_view pictureDelete;
    std::string restore;
  };
  TerminalControls noAlternateScreen;
  noAlternateScreen.alternateScreen.clear();
  noAlternateScreen.mainScreen.clear();
  const Case cases[] = {
      {"main screen", TerminalControls{}, false, "", "\x1b[?25h\x1b[0m"},
      {"main screen, pictures to delete", TerminalControls{}, false, "\x1b_Ga=d\x1b\\",
       "\x1b[?25h\x1b[0m"},
      {"graphics screen", TerminalControls{}, true, "", "\x1b[?1049l\x1b[?25h\x1b[0m"},
      // Pictures go before the screen they stand on.
      {"graphics screen with pictures", TerminalControls{}, true, "\x1b_Ga=d\x1b\\",
       "\x1b_Ga=d\x1b\\\x1b[?1049l\x1b[?25h\x1b[0m"},
      // The graphics screen was drawn on the main screen: it is cleared away.
      {"no alternate screen", noAlternateScreen, true, "", "\x1b[H\x1b[2J\x1b[?25h\x1b[0m"},
      {"plain terminal", plainControls(), true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out.clear();
    appendRestore(c.controls, c.graphicsShown, c.pictureDelete, out);
    EXPECT_EQ(out, c.restore);
  }
}

TEST(TerminalQuery, AsksForKittyGraphicsThenTheDeviceAttributes) {
  EXPECT_EQ(kPresentationQuery, "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c");
}

TEST(TerminalQuery, SortsRepliesFromTypedBytes) {
  struct Case {
    const char* name;
    std::string bytes;
    bool kitty, attributes, sixel;
    std::string typed;
  };
  const Case cases[] = {
      {"kitty and attributes", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", true, true, false, ""},
      {"kitty error reply", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62c", true, true, false, ""},
      {"sixel listed", "\x1b[?62;4;22c", false, true, true, ""},
      {"sixel first", "\x1b[?4;6c", false, true, true, ""},
      {"44 is not 4", "\x1b[?64;44c", false, true, false, ""},
      {"no sixel", "\x1b[?1;2c", false, true, false, ""},
      {"typed around replies", "24\x1b[?62;4c12\n", false, true, true, "2412\n"},
      {"typed arrow key", "\x1b[A\x1b[?1;2c", false, true, false, "\x1b[A"},
      {"typed editing", "24\x7f\x15\x17\x04", false, false, false, "24\x7f\x15\x17\x04"},
      {"nothing", "", false, false, false, ""},
      // Kept for the reads, which know the reply when its rest comes.
      {"cut-off reply", "1\x1b[?62;", false, false, false, "1\x1b[?62;"},
      {"lone escape", "1\x1b", false, false, false, "1\x1b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueryReplies replies;
    std::array<char, 64> typed{};
    const std::size_t count = sortReplies(c.bytes, replies, typed);
    EXPECT_EQ(std::string(typed.data(), count), c.typed);
    EXPECT_EQ(replies.kitty, c.kitty);
    EXPECT_EQ(replies.attributes, c.attributes);
    EXPECT_EQ(replies.sixel, c.sixel);
  }
}

TEST(TerminalQuery, KeepsOnlyAsManyTypedBytesAsThereIsRoom) {
  QueryReplies replies;
  std::array<char, 3> typed{};
  EXPECT_EQ(sortReplies("abcdef\x1b[?62;4c", replies, typed), 3u);
  EXPECT_EQ(std::string(typed.data(), 3), "abc");
  EXPECT_TRUE(replies.sixel);
}

}  // namespace
}  // namespace terminal
