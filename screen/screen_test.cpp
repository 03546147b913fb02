#include "screen/screen.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/testing/images.h"
#include "files/testing/scratch_folder.h"
#include "output/program_output.h"
#include "screen/screen_read.h"
#include "terminal/testing/echo_row.h"
#include "terminal/testing/terminfo_entries.h"

namespace screen {
namespace {

using display::CellScreen;
using display::imageOf;
using display::kTwoColours;
using display::Presentation;
using display::ScreenImage;
using terminal::CompiledTerminfo;
using terminal::EchoRow;
using terminal::playEcho;
using terminal::shownText;
using terminal::TerminalEndpoints;

// A 2x1-cell screen of 8x8 cells: 'A' in the first cell, two lit pixels in the second, and
// the cursor on the second.
CellScreen tinyScreen() {
  CellScreen screen(2, 1, 8);
  screen.put(0, 0, 'A');
  screen.light(8, 0);   // (8, 0): dot 1 of cell 1
  screen.light(15, 7);  // (15, 7): dot 8
  screen.cursorColumn = 1;
  return screen;
}

// A screen bound to two string streams and no terminal.
struct StreamScreen {
  std::ostringstream out;
  std::ostringstream errors;
  output::ProgramOutput output;
  Screen shown;
  StreamScreen() {
    output::bindStreams(output, out, errors);
    bindScreen(shown, output.standardOutput);
  }
};

TEST(PureText, WritesNothingButTheTextForEveryOperation) {
  StreamScreen bound;
  Screen& shown = bound.shown;
  const CellScreen screen = tinyScreen();
  writeText(shown, " ENTER DESIGNATION\r\n");
  clearTextScreen(shown);
  showGraphicsScreen(shown);
  writeText(shown, " 2412");
  present(shown, screen.image());
  EXPECT_FALSE(echoesInput(shown));
  flush(shown);
  keepTextRows(shown, screen.image());
  noteTypedLine(shown);
  showTextScreen(shown);
  writeText(shown, "\tend\r\n");
  restoreTerminal(shown);
  restoreTerminal(shown);
  EXPECT_EQ(bound.out.str(), " ENTER DESIGNATION\r\n 2412\tend\r\n");
  EXPECT_EQ(bound.errors.str(), "");
}

TEST(PureText, OutputThatIsNoTerminalStaysPureText) {
  std::array<int, 2> pipeFds{};
  ASSERT_EQ(pipe(pipeFds.data()), 0);
  StreamScreen bound;
  Screen& shown = bound.shown;
  TerminalEndpoints endpoints;
  endpoints.outputFd = pipeFds[1];
  endpoints.inputFd = pipeFds[0];
  endpoints.term = "xterm";
  for (const Presentation asked :
       {Presentation::kAuto, Presentation::kSixel, Presentation::kKitty, Presentation::kText}) {
    openTerminalOn(shown, bound.output.standardError, asked, endpoints);
    EXPECT_FALSE(shown.terminal.isTerminal);
    EXPECT_EQ(shown.presentation.presentation, Presentation::kNone);
  }
  const CellScreen screen = tinyScreen();
  showGraphicsScreen(shown);
  writeText(shown, "text");
  present(shown, screen.image());
  restoreTerminal(shown);
  EXPECT_EQ(bound.out.str(), "text");
  close(pipeFds[0]);
  close(pipeFds[1]);
}

// A pseudo-terminal of 80x24 cells, 8x16 pixels each.
struct PseudoTerminal {
  int master = -1;
  int slave = -1;
  PseudoTerminal(int columns = 80, int rows = 24) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_xpixel = static_cast<unsigned short>(columns * 8);
    size.ws_ypixel = static_cast<unsigned short>(rows * 16);
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) master = slave = -1;
  }
  ~PseudoTerminal() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  // What the program side wrote, as far as it arrives within the time given.
  std::string drain(int milliseconds = 200) const {
    std::string bytes;
    std::array<char, 4096> buffer{};
    pollfd ready{master, POLLIN, 0};
    while (poll(&ready, 1, milliseconds) > 0) {
      const ssize_t n = read(master, buffer.data(), buffer.size());
      if (n <= 0) break;
      bytes.append(buffer.data(), static_cast<std::size_t>(n));
      milliseconds = 50;
    }
    return bytes;
  }
  bool canonical() const {
    termios mode{};
    return tcgetattr(slave, &mode) == 0 && (mode.c_lflag & ICANON) != 0 &&
           (mode.c_lflag & ECHO) != 0;
  }
  void makeRaw() const {
    termios mode{};
    tcgetattr(slave, &mode);
    cfmakeraw(&mode);
    tcsetattr(slave, TCSANOW, &mode);
  }
};

// A terminal type without terminfo entry: the screen writes the ECMA-48 sequences.
constexpr const char* kUnknownTerminal = "zephra-unknown-terminal";

TerminalEndpoints endpointsOf(const PseudoTerminal& terminal) {
  TerminalEndpoints endpoints;
  endpoints.outputFd = terminal.slave;
  endpoints.inputFd = terminal.slave;
  endpoints.term = kUnknownTerminal;
  endpoints.utf8 = true;
  endpoints.queryMilliseconds = 300;
  return endpoints;
}

// A screen bound to two string streams beside a fresh 80x24 pseudo-terminal, not yet opened
// on it. A test checks terminal.slave before using it.
struct TerminalSession {
  PseudoTerminal terminal;
  std::ostringstream out;
  std::ostringstream errors;
  output::ProgramOutput output;
  Screen shown;

  TerminalSession() {
    output::bindStreams(output, out, errors);
    bindScreen(shown, output.standardOutput);
  }
  // openTerminalOn with the pseudo-terminal's endpoints, or with endpoints the test changed.
  void open(Presentation asked) { open(asked, endpointsOf(terminal)); }
  void open(Presentation asked, const TerminalEndpoints& endpoints) {
    openTerminalOn(shown, output.standardError, asked, endpoints);
  }
  // What presenting the image writes, anything written before it dropped.
  std::string presented(const ScreenImage& image) {
    out.str("");
    present(shown, image);
    return out.str();
  }
};

TEST(TerminalDisplay, ShowsTheGraphicsScreenAsCellsAndBraille) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  Screen& shown = session.shown;
  std::ostringstream& out = session.out;
  session.open(Presentation::kText);
  EXPECT_TRUE(shown.terminal.isTerminal);
  EXPECT_TRUE(shown.terminal.inputIsTerminal);
  EXPECT_EQ(shown.presentation.presentation, Presentation::kText);
  EXPECT_EQ(shown.terminal.columns, 80);
  EXPECT_EQ(shown.terminal.cellPixelHeight, 16);

  writeText(shown, " DESIGNATION?");
  EXPECT_EQ(out.str(), " DESIGNATION?");
  out.str("");

  // The line left open is ended on the main screen first.
  showGraphicsScreen(shown);
  EXPECT_EQ(out.str(), "\r\n\x1b[?1049h\x1b[H\x1b[2J");
  EXPECT_TRUE(echoesInput(shown));
  out.str("");
  writeText(shown, " 2412\r\n");  // shown by the presentation, not written
  const CellScreen screen = tinyScreen();
  // Cursor hidden; a first presentation clears; the row, erased to its end; the rows below
  // erased; the cursor on cell (2, 1) and shown again. U+2881 is dots 1 and 8.
  present(shown, screen.image());
  EXPECT_EQ(out.str(),
            "\x1b[?25l\x1b[H\x1b[2J\x1b[1;1HA\xE2\xA2\x81\x1b[K\x1b[2;1H\x1b[J\x1b[1;2H"
            "\x1b[?25h");
  // Same size: no clear this time.
  EXPECT_EQ(session.presented(screen.image()),
            "\x1b[?25l\x1b[1;1HA\xE2\xA2\x81\x1b[K\x1b[2;1H\x1b[J\x1b[1;2H\x1b[?25h");
  out.str("");

  showTextScreen(shown);
  EXPECT_EQ(out.str(), "\x1b[?1049l\x1b[?25h");
  EXPECT_FALSE(echoesInput(shown));
  out.str("");
  writeText(shown, " CONTINUE?");
  EXPECT_EQ(out.str(), " CONTINUE?");
}

// 80x30 cells of 8x16 pixels, each row's first cell holding a letter ('a' on row 0), the text
// cursor at (3, 29).
struct TallScreen {
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(640 * 480);
  std::vector<char> cells = std::vector<char>(80 * 30, ' ');
  ScreenImage image;
  TallScreen() {
    for (int row = 0; row < 30; ++row) cells[row * 80] = static_cast<char>('a' + row % 26);
    image = imageOf(640, 480, pixels.data(), kTwoColours);
    image.columns = 80;
    image.rows = 30;
    image.cellHeight = 16;
    image.cells = cells.data();
    image.cursorColumn = 3;
    image.cursorRow = 29;
  }
};

TEST(TerminalDisplay, KeepsTheRowsAroundTheCursorWhereNoKeyCanMoveTheView) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  std::array<int, 2> pipeFds{};
  ASSERT_EQ(pipe(pipeFds.data()), 0);
  TerminalEndpoints endpoints = endpointsOf(session.terminal);
  endpoints.inputFd = pipeFds[0];  // input is not the terminal
  session.open(Presentation::kText, endpoints);
  showGraphicsScreen(session.shown);
  const TallScreen screen;
  const std::string frame = session.presented(screen.image);
  // Rows 6 to 29 on terminal rows 1 to 24, with nothing erased or wrapped, and the cursor on
  // the bottom row.
  EXPECT_NE(frame.find("\x1b[1;1Hg" + std::string(79, ' ') + "\x1b[2;1Hh"), std::string::npos);
  EXPECT_NE(frame.find("\x1b[24;1Hd" + std::string(79, ' ') + "\x1b[24;4H\x1b[?25h"),
            std::string::npos);
  EXPECT_EQ(frame.find("\x1b[25;"), std::string::npos);
  EXPECT_EQ(frame.find("\x1b[K"), std::string::npos);
  EXPECT_EQ(frame.find("arrows"), std::string::npos);
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(TerminalDisplay, ShowsTheTopLeftOfATallScreenWithAHint) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  showGraphicsScreen(session.shown);
  const TallScreen screen;
  expectRead(session.shown, true);  // a wait where Enter alone continues
  const std::string frame = session.presented(screen.image);
  // Rows 0 to 22 on terminal rows 1 to 23; row 24 erased and given the hint, the cursor after
  // it, since the text cursor's row is out of view.
  EXPECT_NE(frame.find("\x1b[1;1Ha" + std::string(79, ' ') + "\x1b[2;1Hb"), std::string::npos);
  EXPECT_NE(frame.find("\x1b[23;1Hw" + std::string(79, ' ') +
                       "\x1b[24;1H\x1b[J\x1b[24;1H"
                       "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view, Enter "
                       "continues\x1b[24;76H\x1b[?25h"),
            std::string::npos);
  EXPECT_FALSE(session.shown.presentation.cursorInView);
  // A view moved to the end shows the cursor's row, and the cursor on it; at a read for a
  // value the hint does not say that Enter continues.
  session.shown.presentation.view.firstRow = 7;
  expectRead(session.shown, false);
  const std::string moved = session.presented(screen.image);
  EXPECT_NE(moved.find("\x1b[1;1Hh"), std::string::npos);
  EXPECT_NE(moved.find("rows 8-30 of 30: arrows, PgUp/PgDn, Home/End move the view\x1b[23;4H"
                       "\x1b[?25h"),
            std::string::npos);
  EXPECT_TRUE(session.shown.presentation.cursorInView);
  EXPECT_EQ(session.shown.presentation.echoRoom, 77);
}

TEST(TerminalDisplay, PlacesASixelPictureAndTheCursorInIt) {
  TerminalSession session;  // 80x24 cells of 8x16 pixels: 640x384
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kSixel);
  showGraphicsScreen(session.shown);
  std::vector<std::uint8_t> pixels(640 * 480);
  ScreenImage image = imageOf(640, 480, pixels.data(), kTwoColours);
  image.columns = 80;
  image.rows = 30;
  image.cellHeight = 16;
  image.cursorColumn = 11;
  image.cursorRow = 20;
  const std::string frame = session.presented(image);
  // 23 rows of 16 pixels leave 368 for the picture, 360 inside the margin: 480x360, 488x368
  // with it, three quarters of the screen's size. The cursor's underline, image pixels 88 to 95
  // of rows 334 and 335, is picture pixels 4 + 66 to 4 + 71 of row 4 + 251: its middle, (72,
  // 255), is in terminal column 10, 1-based, where the cell's left edge (70) is in column 9,
  // and in terminal row 16 (pixels 240-255), which begins 4 pixels above the cursor's text row
  // (244) and would cover the bottom of the glyphs above it: the typed answer goes to row 17,
  // right under the underline. The terminal's cursor stays hidden: the picture has its own.
  EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[H\x1b[2J\x1b[1;1H\x1bP0;1;0q\"1;1;488;368#", 0), 0u);
  const std::string end = "\x1b\\\x1b[17;10H";
  ASSERT_GE(frame.size(), end.size());
  EXPECT_EQ(frame.substr(frame.size() - end.size()), end);
}

TEST(TerminalDisplay, KeepsTheGraphicsScreensTextAndScrollsClearedPagesAway) {
  TerminalSession session;  // 24 rows
  ASSERT_GE(session.terminal.slave, 0);
  Screen& shown = session.shown;
  std::ostringstream& out = session.out;
  session.open(Presentation::kSixel);
  // Rows of 4x4 cells: " A" and a bell (not printable), nothing, "C", an empty cell and "D",
  // nothing.
  CellScreen screen(4, 4, 8);
  screen.put(1, 0, 'A');
  screen.put(2, 0, '\a');
  screen.put(0, 2, 'C');
  screen.put(2, 2, 'D');
  const std::string rows = " A\r\n\r\nC D\r\n";

  writeText(shown, " DESIGNATION?");
  showGraphicsScreen(shown);
  keepTextRows(shown, screen.image());
  out.str("");
  showTextScreen(shown);
  // The cursor, hidden while the picture was up, is shown again; the question's line was ended
  // when the graphics screen came, so the rows start on a line of their own.
  EXPECT_EQ(out.str(), "\x1b[?1049l\x1b[?25h" + rows);
  out.str("");

  clearTextScreen(shown);
  EXPECT_EQ(out.str(), "");  // not yet
  writeText(shown, " CONTINUE?");
  EXPECT_EQ(out.str(), std::string(24, '\n') + "\x1b[H\x1b[2J CONTINUE?");
  out.str("");

  noteTypedLine(shown);  // the answer and its Enter, echoed by the terminal
  showGraphicsScreen(shown);
  keepTextRows(shown, screen.image());
  out.str("");
  showTextScreen(shown);
  EXPECT_EQ(out.str(), "\x1b[?1049l\x1b[?25h" + rows);
  out.str("");

  // The last clear is dropped: the last page stays.
  clearTextScreen(shown);
  restoreTerminal(shown);
  EXPECT_EQ(out.str(), "\x1b[?25h\x1b[0m");
}

TEST(TerminalDisplay, AnEndOnTheGraphicsScreenKeepsItsText) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  CellScreen screen(2, 1, 8);
  screen.put(0, 0, 'Q');
  showGraphicsScreen(session.shown);
  keepTextRows(session.shown, screen.image());
  session.out.str("");
  restoreTerminal(session.shown);
  EXPECT_EQ(session.out.str(), "\x1b[?1049l\x1b[?25h\x1b[0mQ\r\n");
}

// What the run writes on standard error while the graphics screen is up would be drawn over at
// once: where standard error goes to the same terminal it is held. At an end there it is
// written after the graphics screen's text; when the screen is left it is held on for the next
// page, which it heads after the clear that would otherwise scroll it out of sight, or for the
// next read when no text comes first. Where it goes elsewhere it is written at once.
TEST(TerminalDisplay, HoldsStandardErrorWhileTheGraphicsScreenCoversItsTerminal) {
  enum class After { kEnd, kPage, kRead };
  for (const bool errorsOnTerminal : {true, false}) {
    SCOPED_TRACE(errorsOnTerminal ? "standard error on the terminal" : "elsewhere");
    for (const After after : {After::kEnd, After::kPage, After::kRead}) {
      SCOPED_TRACE(after == After::kEnd    ? "an end on the graphics screen"
                   : after == After::kPage ? "the screen left for a new page"
                                           : "the screen left for a read");
      TerminalSession session;
      ASSERT_GE(session.terminal.slave, 0);
      TerminalEndpoints endpoints = endpointsOf(session.terminal);
      endpoints.errorFd = errorsOnTerminal ? session.terminal.slave : -1;
      session.open(Presentation::kText, endpoints);
      CellScreen screen(2, 1, 8);
      screen.put(0, 0, 'Q');
      showGraphicsScreen(session.shown);
      const std::string message = "zephra: cannot write pass-001.dat: Is a directory\n";
      output::reportUnsavedFile(session.output,
                                "zephra: cannot write pass-001.dat: Is a directory");
      EXPECT_EQ(session.errors.str().empty(), errorsOnTerminal);
      keepTextRows(session.shown, screen.image());
      if (after == After::kEnd) {
        restoreTerminal(session.shown);
        EXPECT_TRUE(session.out.str().ends_with("Q\r\n"));
      } else {
        showTextScreen(session.shown);
        EXPECT_TRUE(session.out.str().ends_with("Q\r\n"));
        EXPECT_EQ(session.errors.str().empty(), errorsOnTerminal);
        if (after == After::kPage) {
          clearTextScreen(session.shown);
          EXPECT_EQ(session.errors.str().empty(), errorsOnTerminal);
          // The page's text writes the clear, then the message, then itself.
          writeText(session.shown, " NEXT PAGE");
          EXPECT_TRUE(session.out.str().ends_with(
              std::string(session.shown.terminal.controls.clear) + " NEXT PAGE"));
        } else {
          flush(session.shown);
        }
      }
      EXPECT_EQ(session.errors.str(), message);
      EXPECT_EQ(session.output.unsavedFiles, 1);
      // Back on the main screen, nothing is held.
      output::writeErrors(session.output, "next\n");
      EXPECT_TRUE(session.errors.str().ends_with("next\n"));
    }
  }
}

TEST(TerminalDisplay, RestoresTheTerminalOnceAndAsFound) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  ASSERT_TRUE(session.terminal.canonical());
  session.open(Presentation::kKitty);
  showGraphicsScreen(session.shown);
  session.out.str("");
  session.terminal.makeRaw();  // as an interrupted change of mode would leave it
  restoreTerminal(session.shown);
  EXPECT_EQ(session.out.str(), "\x1b_Ga=d,d=I,i=2,q=2\x1b\\\x1b[?1049l\x1b[?25h\x1b[0m");
  EXPECT_TRUE(session.terminal.canonical());
  EXPECT_FALSE(session.shown.terminal.graphicsShown);
  session.out.str("");
  restoreTerminal(session.shown);
  EXPECT_EQ(session.out.str(), "");
}

TEST(TerminalDisplay, RestoresTheNormalScreenWithoutLeavingIt) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  restoreTerminal(session.shown);
  EXPECT_EQ(session.out.str(), "\x1b[?25h\x1b[0m");
}

TEST(TerminalDisplay, NonePresentationOnATerminalKeepsTheTextScreen) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  Screen& shown = session.shown;
  session.open(Presentation::kNone);
  const CellScreen screen = tinyScreen();
  showGraphicsScreen(shown);
  writeText(shown, " 2412");
  present(shown, screen.image());
  EXPECT_FALSE(echoesInput(shown));
  showTextScreen(shown);
  EXPECT_EQ(session.out.str(), " 2412");
}

TEST(TerminalDisplay, InputThatIsNotTheTerminalIsNotEchoed) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  std::array<int, 2> pipeFds{};
  ASSERT_EQ(pipe(pipeFds.data()), 0);
  TerminalEndpoints endpoints = endpointsOf(session.terminal);
  endpoints.inputFd = pipeFds[0];
  session.open(Presentation::kAuto, endpoints);
  // Not asked: no one could answer.
  EXPECT_EQ(session.shown.presentation.presentation, Presentation::kText);
  EXPECT_FALSE(session.shown.terminal.inputIsTerminal);
  showGraphicsScreen(session.shown);
  EXPECT_FALSE(echoesInput(session.shown));
  EXPECT_EQ(session.terminal.drain(50), "");
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(TerminalDisplay, TerminalsWithoutCursorAddressingGetPlainTextWithoutBeingAsked) {
  const CompiledTerminfo terminfo;
  struct Case {
    const char* term;
    std::string report;
  };
  const std::string reason =
      ": the dialogue goes on as plain text\n"
      "zephra: --display text shows the graphics screen anyway\n";
  std::vector<Case> cases = {
      {nullptr, "zephra: TERM is not set" + reason},
      {"dumb", "zephra: TERM=dumb has no cursor addressing" + reason},
  };
  if (terminfo.ok) {
    cases.push_back(
        {"zephra-glass", "zephra: TERM=zephra-glass has no cursor addressing" + reason});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term == nullptr ? "unset" : c.term);
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    TerminalEndpoints endpoints = endpointsOf(session.terminal);
    endpoints.term = c.term;
    session.open(Presentation::kAuto, endpoints);
    Screen& shown = session.shown;
    EXPECT_EQ(shown.presentation.presentation, Presentation::kNone);
    EXPECT_EQ(session.errors.str(), c.report);
    // Two lines, each short enough for an 80-column terminal with a short type name.
    if (c.term == nullptr || std::string_view(c.term) == "dumb") {
      std::istringstream lines(session.errors.str());
      std::string line;
      while (std::getline(lines, line)) EXPECT_LE(line.size(), 79u) << line;
    }
    // Not a byte of control: no query, no clear, no restore.
    clearTextScreen(shown);
    showGraphicsScreen(shown);
    writeText(shown, " 2412");
    showTextScreen(shown);
    restoreTerminal(shown);
    EXPECT_EQ(session.out.str(), " 2412");
    EXPECT_EQ(session.terminal.drain(50), "");
    EXPECT_TRUE(session.terminal.canonical());
  }
}

TEST(TerminalDisplay, AnExplicitPresentationIsShownOnADumbTerminal) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  TerminalEndpoints endpoints = endpointsOf(session.terminal);
  endpoints.term = "dumb";
  session.open(Presentation::kText, endpoints);
  EXPECT_EQ(session.shown.presentation.presentation, Presentation::kText);
  EXPECT_EQ(session.errors.str(), "");
  showGraphicsScreen(session.shown);
  EXPECT_EQ(session.out.str(), "\x1b[?1049h\x1b[H\x1b[2J");
}

TEST(TerminalDisplay, WritesTheControlStringsOfTheTerminfoEntry) {
  const CompiledTerminfo terminfo;
  if (!terminfo.ok) GTEST_SKIP() << "tic (ncurses-bin) is not installed";
  struct Case {
    const char* term;
    std::string clear, enter, leave;
  };
  const Case cases[] = {
      // Leaving shows the cursor again (cnorm), as a picture hides it.
      {"zephra-alt", "\x1b[H\x1b[2J", "\x1b[?47h\x1b[H\x1b[2J", "\x1b[?47l\x1b[?25h\x1b[?12l"},
      // No alternate screen: the graphics screen is drawn on the main screen and cleared away;
      // without cnorm the cursor is never hidden.
      {"zephra-plain", "\x1b[H\x1b[J", "\x1b[H\x1b[J", "\x1b[H\x1b[J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    TerminalEndpoints endpoints = endpointsOf(session.terminal);
    endpoints.term = c.term;
    session.open(Presentation::kText, endpoints);
    Screen& shown = session.shown;
    EXPECT_TRUE(shown.terminal.controls.fromTerminfo);
    // A clear scrolls the 24 rows away before the next text, and ends in the entry's clear.
    clearTextScreen(shown);
    writeText(shown, " 2412");
    EXPECT_EQ(session.out.str(), std::string(24, '\n') + c.clear + " 2412");
    session.out.str("");
    showGraphicsScreen(shown);
    EXPECT_EQ(session.out.str(), "\r\n" + c.enter);
    session.out.str("");
    showTextScreen(shown);
    EXPECT_EQ(session.out.str(), c.leave);
  }
}

// The terminal's side of a pseudo-terminal during the start-up query, on a thread: it reads
// what the program writes until the query has come, then sends what the user typed meanwhile
// and its reply.
struct QueryAnswer {
  const PseudoTerminal& terminal;
  std::string query;
  std::thread thread;
  QueryAnswer(const PseudoTerminal& pty, std::string typed, std::string reply) : terminal(pty) {
    thread = std::thread([this, typed = std::move(typed), reply = std::move(reply)] {
      std::array<char, 256> buffer{};
      pollfd ready{terminal.master, POLLIN, 0};
      while (query.find("\x1b[c") == std::string::npos && poll(&ready, 1, 2000) > 0) {
        const ssize_t n = read(terminal.master, buffer.data(), buffer.size());
        if (n <= 0) break;
        query.append(buffer.data(), static_cast<std::size_t>(n));
      }
      const std::string sent = typed + reply;
      if (!sent.empty()) {
        const ssize_t written = write(terminal.master, sent.data(), sent.size());
        (void)written;
      }
    });
  }
  ~QueryAnswer() {
    if (thread.joinable()) thread.join();
  }
  QueryAnswer(const QueryAnswer&) = delete;
  QueryAnswer& operator=(const QueryAnswer&) = delete;
};

// One read of the terminal, as the console makes it.
std::string readLine(Screen& shown) {
  std::array<char, terminal::kEditedLineLength> line{};
  const std::ptrdiff_t n = readTerminal(shown, line);
  return n < 0 ? "(error)" : std::string(line.data(), static_cast<std::size_t>(n));
}

// Sends bytes as typed at the terminal, a little later, while a read waits.
std::thread typeLater(const PseudoTerminal& terminal, std::string keys, int milliseconds = 100) {
  return std::thread([&terminal, keys = std::move(keys), milliseconds] {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    const ssize_t written = write(terminal.master, keys.data(), keys.size());
    (void)written;
  });
}

// The replies pick the richest picture the terminal offers: kitty over sixel over text cells.
TEST(TerminalDisplay, ChoosesThePresentationFromTheReplies) {
  const struct {
    const char* name;
    terminal::QueryReplies replies;
    Presentation presentation;
  } cases[] = {
      {"kitty and sixel", {true, true, true}, Presentation::kKitty},
      {"kitty before the attributes came", {true, false, false}, Presentation::kKitty},
      {"sixel listed", {false, true, true}, Presentation::kSixel},
      {"attributes without sixel", {false, true, false}, Presentation::kText},
      {"no reply", {false, false, false}, Presentation::kText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseFromReplies(c.replies), c.presentation);
  }
}

TEST(TerminalDisplay, AsksTheTerminalWhichPicturesItShows) {
  struct Case {
    const char* name;
    std::string reply;
    Presentation presentation;
  };
  const Case cases[] = {
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", Presentation::kKitty},
      {"sixel", "\x1b[?62;4;22c", Presentation::kSixel},
      {"neither", "\x1b[?1;2c", Presentation::kText},
      {"no reply", "", Presentation::kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    QueryAnswer answer(session.terminal, "", c.reply);
    TerminalEndpoints endpoints = endpointsOf(session.terminal);
    // A reply ends the wait as it comes, however long the wait may be: room for a loaded
    // machine. Without one the whole wait passes.
    endpoints.queryMilliseconds = c.reply.empty() ? 150 : 5000;
    session.open(Presentation::kAuto, endpoints);
    answer.thread.join();
    EXPECT_EQ(answer.query, "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c");
    EXPECT_EQ(session.shown.presentation.presentation, c.presentation);
    EXPECT_EQ(session.out.str(), "");
  }
}

// Keys typed while the query waits reach the reads as typed, edited as the terminal edits and
// echoed as it echoes (stty echoe echoctl echoke); Enter ends each line. The replies that
// come with them or after the query gave up are dropped.
TEST(TerminalDisplay, KeysTypedDuringTheQueryAreEditedAndEchoed) {
  struct Case {
    const char* name;
    std::string typed;  // during the query
    std::string reply;
    int queryMilliseconds;
    std::string late;  // sent after the query ended
    std::vector<std::string> lines;
    std::string echo;
  };
  const std::string rubout = "\b \b";
  const Case cases[] = {
      {"erase",
       "24\x7f\x7f"
       "2412\n",
       "\x1b[?62;4c",
       1000,
       "",
       {"2412\n"},
       "24" + rubout + rubout + "2412\r\n"},
      {"kill and word erase",
       "99\x15"
       "12 34\x17"
       "56\n",
       "\x1b[?1;2c",
       1000,
       "",
       {"12 56\n"},
       "99" + rubout + rubout + "12 34" + rubout + rubout + "56\r\n"},
      {"two lines and the start of a third",
       "\n2412\n2",
       "\x1b[?1;2c",
       1000,
       "",
       {"\n", "2412\n"},
       "\r\n2412\r\n"},
      {"end of file", "\x04", "\x1b[?1;2c", 1000, "", {""}, ""},
      {"end of file after text", "24\x04", "\x1b[?1;2c", 1000, "", {"24"}, "24"},
      {"a reply after the query gave up",
       "",
       "",
       100,
       "\x1b[?62;4c"
       "2412\n",
       {"2412\n"},
       "2412\r\n"},
      {"a reply cut by the query's end", "7", "\x1b[?62", 100, ";4c\n", {"7\n"}, "7\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    QueryAnswer answer(session.terminal, c.typed, c.reply);
    TerminalEndpoints endpoints = endpointsOf(session.terminal);
    endpoints.queryMilliseconds = c.queryMilliseconds;
    session.open(Presentation::kAuto, endpoints);
    answer.thread.join();
    std::thread late;
    if (!c.late.empty()) late = typeLater(session.terminal, c.late);
    for (const std::string& expected : c.lines) EXPECT_EQ(readLine(session.shown), expected);
    if (late.joinable()) late.join();
    EXPECT_EQ(session.out.str(), c.echo);
  }
}

TEST(TerminalDisplay, NothingIsEchoedWhereTheTerminalDoesNotEcho) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  termios mode{};
  ASSERT_EQ(tcgetattr(session.terminal.slave, &mode), 0);
  mode.c_lflag &= static_cast<tcflag_t>(~ECHO);  // stty -echo
  ASSERT_EQ(tcsetattr(session.terminal.slave, TCSANOW, &mode), 0);
  QueryAnswer answer(session.terminal,
                     "24\x7f"
                     "12\n",
                     "\x1b[?1;2c");
  session.open(Presentation::kAuto, endpointsOf(session.terminal));
  answer.thread.join();
  EXPECT_EQ(readLine(session.shown), "212\n");
  EXPECT_EQ(session.out.str(), "");
}

TEST(TerminalDisplay, KeysTypedBeforeTheProgramStartedAreNotEchoedTwice) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  // Typed in canonical mode: the terminal has edited and echoed them already.
  const std::string early = "12\n3";
  ASSERT_EQ(write(session.terminal.master, early.data(), early.size()), 4);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  QueryAnswer answer(session.terminal, "", "\x1b[?1;2c");
  session.open(Presentation::kAuto, endpointsOf(session.terminal));
  answer.thread.join();
  EXPECT_EQ(readLine(session.shown), "12\n");
  std::thread more = typeLater(session.terminal, "4\n");
  EXPECT_EQ(readLine(session.shown), "34\n");
  more.join();
  EXPECT_EQ(session.out.str(), "4\r\n");
}

// On the main screen too the program reads the keys one by one, in its own mode, and edits the
// line: Left, Right, Home, End and Delete move and delete in it; Up, Down, Page Up, Page Down,
// a function key and the Escape key alone never reach it. The echo, played on a terminal row,
// shows the line as read, and Enter takes the cursor to the next line.
TEST(TerminalDisplay, AMainScreenLineIsEditedByTheProgram) {
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // sent one after another, apart
    std::string line;
  };
  const Case cases[] = {
      {"moved in and typed", {"412\x1b[D\x1b[D\x1b[H2\x1b[F7\n"}, "24127\n"},
      {"Delete and Home in application mode", {"24412\x1bOH\x1b[C\x1b[3~\n"}, "2412\n"},
      {"keys that mean nothing here", {"24\x1b[A\x1b[B\x1b[5~\x1b[6~\x1b[15~12\n"}, "2412\n"},
      {"the Escape key alone", {"2412", "\x1b", "\n"}, "2412\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    session.open(Presentation::kText);
    writeText(session.shown, "DESIGNATION?\r\n");
    session.out.str("");
    std::thread keys([&session, &c] {
      for (const std::string& part : c.keys) {
        // Longer apart than the wait for the rest of an escape sequence.
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        const ssize_t written = write(session.terminal.master, part.data(), part.size());
        (void)written;
      }
    });
    EXPECT_EQ(readLine(session.shown), c.line);
    keys.join();
    EXPECT_FALSE(session.terminal.canonical());
    const std::string echo = session.out.str();
    ASSERT_TRUE(echo.ends_with("\r\n")) << echo;
    EchoRow row;
    playEcho(row, echo.substr(0, echo.size() - 2));
    EXPECT_EQ(shownText(row), c.line.substr(0, c.line.size() - 1));
    EXPECT_FALSE(row.otherControl);
    // Nothing of a key is left in the terminal for the next read.
    EXPECT_EQ(session.shown.input.pendingLength, 0);
  }
}

// A line longer than the terminal is wide scrolls sideways on its row instead of wrapping, and
// reaches the reader whole.
TEST(TerminalDisplay, ALongLineOnTheMainScreenNeverWraps) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  const std::string typed(120, '7');
  std::thread keys = typeLater(session.terminal, typed + "\x1b[H1\n");
  EXPECT_EQ(readLine(session.shown), "1" + typed + "\n");
  keys.join();
  const std::string echo = session.out.str();
  EchoRow row;
  playEcho(row, echo.substr(0, echo.size() - 2));
  EXPECT_LE(row.furthest, 79);
  EXPECT_EQ(shownText(row), "1" + std::string(78, '7'));
}

// At the graphics screen the keys are read one by one: the view keys move the view of a
// screen taller than the terminal, a typed character brings the text cursor's row back into
// view, and the line is edited and echoed where the cursor stands.
TEST(TerminalDisplay, ViewKeysMoveTheGraphicsScreenWhileAReadWaits) {
  struct Case {
    const char* name;
    std::string keys;
    std::string line;
    std::vector<std::string> shown;  // in this order in what is written
  };
  const Case cases[] = {
      {"End", "\x1b[F\n", "\n", {"\x1b[1;1Hh", "rows 8-30 of 30", "\x1b[23;4H"}},
      {"Page Down and Up",
       "\x1b[6~\x1b[5~\n",
       "\n",
       {"rows 8-30 of 30", "\x1b[1;1Ha", "rows 1-23 of 30"}},
      {"arrows in both cursor modes",
       "\x1b[B\x1bOB\x1b[A\n",
       "\n",
       {"rows 2-24 of 30", "rows 3-25 of 30", "rows 2-24 of 30"}},
      {"typing brings the cursor into view",
       "x\x7f"
       "2\n",
       "2\n",
       {"rows 8-30 of 30", "\x1b[23;4H\x1b[?25hx\b \b2"}},
      {"keys on a line being typed",
       "12\x1b[H\x1b[F\n",
       "12\n",
       {"\x1b[23;4H\x1b[?25h12", "rows 1-23 of 30", "rows 8-30 of 30", "\x1b[23;4H\x1b[?25h12"}},
      {"an unknown sequence is dropped", "\x1b[15~5\n", "5\n", {"\x1b[23;4H\x1b[?25h5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    session.open(Presentation::kText);
    Screen& shown = session.shown;
    showGraphicsScreen(shown);
    const TallScreen screen;
    present(shown, screen.image);
    session.out.str("");
    std::thread keys = typeLater(session.terminal, c.keys);
    EXPECT_EQ(readLine(shown), c.line);
    keys.join();
    const std::string written = session.out.str();
    std::size_t at = 0;
    for (const std::string& part : c.shown) {
      SCOPED_TRACE(part);
      at = written.find(part, at);
      ASSERT_NE(at, std::string::npos) << written;
    }
    EXPECT_FALSE(session.terminal.canonical());
    // The next read starts from the top left again.
    EXPECT_EQ(shown.presentation.view.firstRow, 0);
  }
}

TEST(TerminalDisplay, EnterEndsTheWaitWhereverTheViewStands) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  showGraphicsScreen(session.shown);
  const TallScreen screen;
  present(session.shown, screen.image);  // the top rows; the cursor's row out of view
  session.out.str("");
  std::thread enter = typeLater(session.terminal, "\n");
  EXPECT_EQ(readLine(session.shown), "\n");
  enter.join();
  EXPECT_EQ(session.out.str(), "");  // nothing drawn again before the screen is left
}

TEST(TerminalDisplay, AnEchoNeverRunsPastTheGraphicsScreensEdge) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  showGraphicsScreen(session.shown);
  const TallScreen screen;  // the cursor in column 4 of 80: 77 columns to the edge
  present(session.shown, screen.image);
  // A part of the line delivered by end of file, then the rest of it: together no more than
  // the 77 columns are echoed, and the whole line is read.
  std::thread first = typeLater(session.terminal, "ab\x04");
  EXPECT_EQ(readLine(session.shown), "ab");
  first.join();
  session.out.str("");
  const std::string rest(100, 'x');
  std::thread second = typeLater(session.terminal, rest + "\n");
  EXPECT_EQ(readLine(session.shown), rest + "\n");
  second.join();
  EXPECT_EQ(session.out.str(), std::string(75, 'x'));
}

// On the graphics screen as on the main screen, no one means the Escape key as text.
TEST(TerminalDisplay, AnEscapeKeyAloneIsIgnored) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  showGraphicsScreen(session.shown);
  const TallScreen screen;
  present(session.shown, screen.image);
  std::thread escape = typeLater(session.terminal, "\x1b");
  std::thread enter = typeLater(session.terminal, "\n", 400);
  EXPECT_EQ(readLine(session.shown), "\n");
  escape.join();
  enter.join();
}

TEST(TerminalDisplay, ExplicitPresentationsAreUsedAsAsked) {
  for (const Presentation asked :
       {Presentation::kSixel, Presentation::kKitty, Presentation::kText, Presentation::kNone}) {
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    session.open(asked);
    EXPECT_EQ(session.shown.presentation.presentation, asked);
    EXPECT_EQ(session.terminal.drain(50), "");  // nothing asked
  }
}

// Where the program is when a signal comes: waiting for the start-up query's reply, at a read
// on the main screen (canonical mode), at a read on the graphics screen (the program's mode).
enum class Phase { kQuery, kMainScreenRead, kGraphicsScreenRead };

// Runs the phase on the pseudo-terminal with the real signal handlers, while another thread
// sends the signals to the process; ignored names signals ignored from the start.
void signalDuring(TerminalSession& session, Phase phase, const std::vector<int>& signals,
                  const std::vector<int>& ignored) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  for (const int signalNumber : ignored) signal(signalNumber, SIG_IGN);
  TerminalEndpoints endpoints = endpointsOf(session.terminal);
  endpoints.installSignalHandlers = true;
  endpoints.queryMilliseconds = 5000;  // no one answers: the signal comes during the wait
  std::thread([signals] {
    for (const int signalNumber : signals) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      kill(getpid(), signalNumber);
    }
  }).detach();
  if (phase == Phase::kQuery) {
    session.open(Presentation::kAuto, endpoints);
  } else {
    session.open(Presentation::kText, endpoints);
    if (phase == Phase::kGraphicsScreenRead) {
      showGraphicsScreen(session.shown);
      const TallScreen screen;
      present(session.shown, screen.image);
    }
    readLine(session.shown);
  }
  _exit(3);  // not reached: the signal ends the process
}

// The text rows of the tall screen, as the main screen keeps them and as they come out of the
// pseudo-terminal, whose output processing (stty onlcr) sends each line feed as CR LF.
std::string tallScreenRows() {
  std::string rows;
  for (int row = 0; row < 30; ++row) rows.append(1, static_cast<char>('a' + row % 26)) += "\r\r\n";
  return rows;
}

// On the graphics screen the restore leaves its text rows on the main screen, so that what the
// run showed stays in the scrollback.
TEST(TerminalDisplayDeathTest, EverySignalThatEndsTheProcessRestoresTheTerminalFirst) {
  // The child is forked ("fast" style), so it writes to this test's pseudo-terminal.
  GTEST_FLAG_SET(death_test_style, "fast");
  const int signals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                         SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
  struct PhaseCase {
    Phase phase;
    const char* name;
    std::string restore;
  };
  const PhaseCase phases[] = {
      {Phase::kQuery, "query", "\x1b\\\x1b[?25h\x1b[0m"},
      {Phase::kMainScreenRead, "main screen", "\x1b\\\x1b[?25h\x1b[0m"},
      {Phase::kGraphicsScreenRead, "graphics screen",
       "\x1b\\\x1b[?1049l\x1b[?25h\x1b[0m" + tallScreenRows()},
  };
  for (const PhaseCase& phase : phases) {
    for (const int signalNumber : signals) {
      SCOPED_TRACE(testing::Message() << phase.name << ", signal " << signalNumber);
      TerminalSession session;  // opened in the child only
      ASSERT_GE(session.terminal.slave, 0);
      ASSERT_TRUE(session.terminal.canonical());
      EXPECT_EXIT(signalDuring(session, phase.phase, {signalNumber}, {}),
                  testing::KilledBySignal(signalNumber), "");
      const std::string written = session.terminal.drain();
      EXPECT_TRUE(written.ends_with(phase.restore)) << written;
      EXPECT_TRUE(session.terminal.canonical());
    }
  }
}

TEST(TerminalDisplayDeathTest, ASignalIgnoredAtStartStaysIgnored) {
  GTEST_FLAG_SET(death_test_style, "fast");
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  // SIGUSR1 changes nothing; SIGTERM then ends the read, after the restore.
  EXPECT_EXIT(signalDuring(session, Phase::kGraphicsScreenRead, {SIGUSR1, SIGTERM}, {SIGUSR1}),
              testing::KilledBySignal(SIGTERM), "");
  EXPECT_TRUE(session.terminal.drain().ends_with("\x1b[?1049l\x1b[?25h\x1b[0m" + tallScreenRows()));
  EXPECT_TRUE(session.terminal.canonical());
}

}  // namespace
}  // namespace screen
