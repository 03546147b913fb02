#include "display/display.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/test_images.h"

namespace display {
namespace {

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

// A display bound to two string streams and no terminal.
struct StreamDisplay {
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  StreamDisplay() { bindStreams(display, out, errors); }
};

TEST(PureText, WritesNothingButTheTextForEveryOperation) {
  StreamDisplay bound;
  Display& display = bound.display;
  const CellScreen screen = tinyScreen();
  writeText(display, " ENTER DESIGNATION\r\n");
  clearTextScreen(display);
  showGraphicsScreen(display);
  writeText(display, " 2412");
  present(display, screen.image());
  EXPECT_FALSE(echoesInput(display));
  keepScreen(display, screen.image());
  flush(display);
  keepTextRows(display, screen.image());
  noteTypedLine(display);
  showTextScreen(display);
  writeText(display, "\tend\r\n");
  restoreTerminal(display);
  restoreTerminal(display);
  EXPECT_EQ(bound.out.str(), " ENTER DESIGNATION\r\n 2412\tend\r\n");
  EXPECT_EQ(bound.errors.str(), "");
}

TEST(PureText, OutputThatIsNoTerminalStaysPureText) {
  std::array<int, 2> pipeFds{};
  ASSERT_EQ(pipe(pipeFds.data()), 0);
  StreamDisplay bound;
  Display& display = bound.display;
  TerminalEndpoints endpoints;
  endpoints.outputFd = pipeFds[1];
  endpoints.inputFd = pipeFds[0];
  endpoints.term = "xterm";
  for (const Presentation asked :
       {Presentation::kAuto, Presentation::kSixel, Presentation::kKitty, Presentation::kText}) {
    std::array<char, 16> typed{};
    EXPECT_EQ(openTerminalOn(display, asked, endpoints, typed), 0u);
    EXPECT_FALSE(display.terminal.isTerminal);
    EXPECT_EQ(display.abilities.presentation, Presentation::kNone);
  }
  const CellScreen screen = tinyScreen();
  showGraphicsScreen(display);
  writeText(display, "text");
  present(display, screen.image());
  restoreTerminal(display);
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

TerminalEndpoints endpointsOf(const PseudoTerminal& terminal) {
  TerminalEndpoints endpoints;
  endpoints.outputFd = terminal.slave;
  endpoints.inputFd = terminal.slave;
  endpoints.term = "xterm-256color";
  endpoints.utf8 = true;
  endpoints.queryMilliseconds = 300;
  return endpoints;
}

// A display bound to two string streams beside a fresh 80x24 pseudo-terminal, not yet opened
// on it. A test checks terminal.slave before using it.
struct TerminalSession {
  PseudoTerminal terminal;
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  std::array<char, 64> typed{};  // what was typed during the presentation query

  TerminalSession() { bindStreams(display, out, errors); }
  // openTerminalOn with the pseudo-terminal's endpoints, or with endpoints the test changed.
  std::size_t open(Presentation asked) { return open(asked, endpointsOf(terminal)); }
  std::size_t open(Presentation asked, const TerminalEndpoints& endpoints) {
    return openTerminalOn(display, asked, endpoints, typed);
  }
  // What presenting the image writes, anything written before it dropped.
  std::string presented(const ScreenImage& image) {
    out.str("");
    present(display, image);
    return out.str();
  }
};

TEST(TerminalDisplay, ShowsTheGraphicsScreenAsCellsAndBraille) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  Display& display = session.display;
  std::ostringstream& out = session.out;
  EXPECT_EQ(session.open(Presentation::kText), 0u);
  EXPECT_TRUE(display.terminal.isTerminal);
  EXPECT_TRUE(display.terminal.inputIsTerminal);
  EXPECT_EQ(display.abilities.presentation, Presentation::kText);
  EXPECT_EQ(display.terminal.columns, 80);
  EXPECT_EQ(display.terminal.cellPixelHeight, 16);

  writeText(display, " DESIGNATION?");
  EXPECT_EQ(out.str(), " DESIGNATION?");
  out.str("");

  showGraphicsScreen(display);
  EXPECT_EQ(out.str(), "\x1b[?1049h\x1b[H\x1b[2J");
  EXPECT_TRUE(echoesInput(display));
  out.str("");
  writeText(display, " 2412\r\n");  // shown by the presentation, not written
  const CellScreen screen = tinyScreen();
  // Cursor hidden; a first presentation clears; the row, erased to its end; the rows below
  // erased; the cursor on cell (2, 1) and shown again. U+2881 is dots 1 and 8.
  present(display, screen.image());
  EXPECT_EQ(out.str(),
            "\x1b[?25l\x1b[H\x1b[2J\x1b[1;1HA\xE2\xA2\x81\x1b[K\x1b[2;1H\x1b[J\x1b[1;2H"
            "\x1b[?25h");
  // Same size: no clear this time.
  EXPECT_EQ(session.presented(screen.image()),
            "\x1b[?25l\x1b[1;1HA\xE2\xA2\x81\x1b[K\x1b[2;1H\x1b[J\x1b[1;2H\x1b[?25h");
  out.str("");

  showTextScreen(display);
  EXPECT_EQ(out.str(), "\x1b[?1049l");
  EXPECT_FALSE(echoesInput(display));
  out.str("");
  writeText(display, " CONTINUE?");
  EXPECT_EQ(out.str(), " CONTINUE?");
}

TEST(TerminalDisplay, KeepsTheRowsAroundTheCursorOfATallScreen) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  showGraphicsScreen(session.display);
  // 80x30 cells of 8x16 pixels, each row's first cell holding a letter.
  std::vector<std::uint8_t> pixels(640 * 480);
  std::vector<char> cells(80 * 30, ' ');
  for (int row = 0; row < 30; ++row) cells[row * 80] = static_cast<char>('a' + row % 26);
  ScreenImage image = imageOf(640, 480, pixels.data(), kTwoColours);
  image.columns = 80;
  image.rows = 30;
  image.cellHeight = 16;
  image.cells = cells.data();
  image.cursorColumn = 3;
  image.cursorRow = 29;
  const std::string frame = session.presented(image);
  // Rows 6 to 29 on terminal rows 1 to 24, with nothing erased or wrapped, and the cursor on
  // the bottom row.
  EXPECT_NE(frame.find("\x1b[1;1Hg" + std::string(79, ' ') + "\x1b[2;1Hh"), std::string::npos);
  EXPECT_NE(frame.find("\x1b[24;1Hd" + std::string(79, ' ') + "\x1b[24;4H\x1b[?25h"),
            std::string::npos);
  EXPECT_EQ(frame.find("\x1b[25;"), std::string::npos);
  EXPECT_EQ(frame.find("\x1b[K"), std::string::npos);
}

TEST(TerminalDisplay, PlacesASixelPictureAndTheCursorInIt) {
  TerminalSession session;  // 80x24 cells of 8x16 pixels: 640x384
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kSixel);
  showGraphicsScreen(session.display);
  std::vector<std::uint8_t> pixels(640 * 480);
  ScreenImage image = imageOf(640, 480, pixels.data(), kTwoColours);
  image.columns = 80;
  image.rows = 30;
  image.cellHeight = 16;
  image.cursorColumn = 10;
  image.cursorRow = 20;
  const std::string frame = session.presented(image);
  // 23 rows of 16 pixels leave 368 for the picture, 360 inside the margin: 480x360, 488x368
  // with it. The cursor's cell starts at image pixel (80, 320), picture pixel (4 + 60, 4 +
  // 240): terminal cell (9, 16), 1-based.
  EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[H\x1b[2J\x1b[1;1H\x1bP0;1;0q\"1;1;488;368#", 0), 0u);
  const std::string end = "\x1b\\\x1b[16;9H\x1b[?25h";
  ASSERT_GE(frame.size(), end.size());
  EXPECT_EQ(frame.substr(frame.size() - end.size()), end);
}

TEST(TerminalDisplay, KeepsTheGraphicsScreensTextAndScrollsClearedPagesAway) {
  TerminalSession session;  // 24 rows
  ASSERT_GE(session.terminal.slave, 0);
  Display& display = session.display;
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

  writeText(display, " DESIGNATION?");
  showGraphicsScreen(display);
  keepTextRows(display, screen.image());
  out.str("");
  showTextScreen(display);
  // The cursor stood after the question: the rows start on a line of their own.
  EXPECT_EQ(out.str(), "\x1b[?1049l\r\n" + rows);
  out.str("");

  clearTextScreen(display);
  EXPECT_EQ(out.str(), "");  // not yet
  writeText(display, " CONTINUE?");
  EXPECT_EQ(out.str(), std::string(24, '\n') + "\x1b[H\x1b[2J CONTINUE?");
  out.str("");

  noteTypedLine(display);  // the answer and its Enter, echoed by the terminal
  showGraphicsScreen(display);
  keepTextRows(display, screen.image());
  out.str("");
  showTextScreen(display);
  EXPECT_EQ(out.str(), "\x1b[?1049l" + rows);
  out.str("");

  // The last clear is dropped: the last page stays.
  clearTextScreen(display);
  restoreTerminal(display);
  EXPECT_EQ(out.str(), "\x1b[?25h\x1b[0m");
}

TEST(TerminalDisplay, AnEndOnTheGraphicsScreenKeepsItsText) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  CellScreen screen(2, 1, 8);
  screen.put(0, 0, 'Q');
  showGraphicsScreen(session.display);
  keepTextRows(session.display, screen.image());
  session.out.str("");
  restoreTerminal(session.display);
  EXPECT_EQ(session.out.str(), "\x1b[?1049l\x1b[?25h\x1b[0mQ\r\n");
}

TEST(TerminalDisplay, RestoresTheTerminalOnceAndAsFound) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  ASSERT_TRUE(session.terminal.canonical());
  session.open(Presentation::kKitty);
  showGraphicsScreen(session.display);
  session.out.str("");
  session.terminal.makeRaw();  // as an interrupted change of mode would leave it
  restoreTerminal(session.display);
  EXPECT_EQ(session.out.str(), "\x1b_Ga=d,d=I,i=2,q=2\x1b\\\x1b[?1049l\x1b[?25h\x1b[0m");
  EXPECT_TRUE(session.terminal.canonical());
  EXPECT_FALSE(session.display.terminal.graphicsShown);
  session.out.str("");
  restoreTerminal(session.display);
  EXPECT_EQ(session.out.str(), "");
}

TEST(TerminalDisplay, RestoresTheNormalScreenWithoutLeavingIt) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  session.open(Presentation::kText);
  restoreTerminal(session.display);
  EXPECT_EQ(session.out.str(), "\x1b[?25h\x1b[0m");
}

TEST(TerminalDisplay, NonePresentationOnATerminalKeepsTheTextScreen) {
  TerminalSession session;
  ASSERT_GE(session.terminal.slave, 0);
  Display& display = session.display;
  session.open(Presentation::kNone);
  const CellScreen screen = tinyScreen();
  showGraphicsScreen(display);
  writeText(display, " 2412");
  present(display, screen.image());
  EXPECT_FALSE(echoesInput(display));
  showTextScreen(display);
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
  EXPECT_EQ(session.display.abilities.presentation, Presentation::kText);
  EXPECT_FALSE(session.display.terminal.inputIsTerminal);
  showGraphicsScreen(session.display);
  EXPECT_FALSE(echoesInput(session.display));
  EXPECT_EQ(session.terminal.drain(50), "");
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(TerminalDisplay, DumbTerminalsGetTextWithoutBeingAsked) {
  for (const char* term : {static_cast<const char*>(nullptr), "dumb"}) {
    SCOPED_TRACE(term == nullptr ? "unset" : term);
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    TerminalEndpoints endpoints = endpointsOf(session.terminal);
    endpoints.term = term;
    session.open(Presentation::kAuto, endpoints);
    EXPECT_EQ(session.display.abilities.presentation, Presentation::kText);
    EXPECT_EQ(session.terminal.drain(50), "");
  }
}

TEST(TerminalDisplay, AsksTheTerminalAndKeepsWhatWasTyped) {
  struct Case {
    const char* name;
    std::string reply;  // typed bytes and replies, as the terminal sends them
    Presentation presentation;
    std::string typed;
  };
  const Case cases[] = {
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", Presentation::kKitty, ""},
      {"sixel", "\x1b[?62;4;22c", Presentation::kSixel, ""},
      {"neither", "\x1b[?1;2c", Presentation::kText, ""},
      {"typed ahead", "2412\n\x1b[?62;4c", Presentation::kSixel, "2412\n"},
      {"no reply", "", Presentation::kText, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalSession session;
    const PseudoTerminal& terminal = session.terminal;
    ASSERT_GE(terminal.slave, 0);
    // The terminal's side: read the query, then answer it.
    std::string query;
    std::thread answer([&terminal, &query, &c] {
      std::array<char, 256> buffer{};
      pollfd ready{terminal.master, POLLIN, 0};
      while (query.find("\x1b[c") == std::string::npos && poll(&ready, 1, 2000) > 0) {
        const ssize_t n = read(terminal.master, buffer.data(), buffer.size());
        if (n <= 0) break;
        query.append(buffer.data(), static_cast<std::size_t>(n));
      }
      if (!c.reply.empty()) {
        const ssize_t written = write(terminal.master, c.reply.data(), c.reply.size());
        (void)written;
      }
    });
    TerminalEndpoints endpoints = endpointsOf(terminal);
    endpoints.queryMilliseconds = 150;
    const std::size_t count = session.open(Presentation::kAuto, endpoints);
    answer.join();
    EXPECT_EQ(query, "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c");
    EXPECT_EQ(session.display.abilities.presentation, c.presentation);
    EXPECT_EQ(std::string(session.typed.data(), count), c.typed);
    EXPECT_TRUE(terminal.canonical());
    EXPECT_EQ(session.out.str(), "");
  }
}

TEST(TerminalDisplay, ExplicitPresentationsAreUsedAsAsked) {
  for (const Presentation asked :
       {Presentation::kSixel, Presentation::kKitty, Presentation::kText, Presentation::kNone}) {
    TerminalSession session;
    ASSERT_GE(session.terminal.slave, 0);
    session.open(asked);
    EXPECT_EQ(session.display.abilities.presentation, asked);
    EXPECT_EQ(session.terminal.drain(50), "");  // nothing asked
  }
}

// A signal arriving with the graphics screen up and the terminal in raw mode.
void dieOfSignal(TerminalSession& session, int signalNumber) {
  TerminalEndpoints endpoints = endpointsOf(session.terminal);
  endpoints.installSignalHandlers = true;
  session.open(Presentation::kText, endpoints);
  showGraphicsScreen(session.display);
  session.terminal.makeRaw();
  raise(signalNumber);
}

TEST(TerminalDisplayDeathTest, ASignalRestoresTheTerminalAndStillEndsTheProcess) {
  // The child is forked ("fast" style), so it writes to this test's pseudo-terminal.
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    TerminalSession session;  // opened in the child only
    ASSERT_GE(session.terminal.slave, 0);
    ASSERT_TRUE(session.terminal.canonical());
    EXPECT_EXIT(dieOfSignal(session, signalNumber), testing::KilledBySignal(signalNumber), "");
    const std::string written = session.terminal.drain();
    EXPECT_NE(written.find("\x1b[?1049l\x1b[?25h\x1b[0m"), std::string::npos) << written;
    EXPECT_TRUE(session.terminal.canonical());
  }
}

// --- Snapshots through the display ---

TEST(Snapshots, NameEveryScreenThatCannotBeWrittenAndCountIt) {
  ScratchDirectory scratch;
  StreamDisplay bound;
  const std::string directory = scratch.path + "/plots";
  ASSERT_TRUE(setSaveDirectory(bound.display, directory));
  ASSERT_EQ(mkdir((directory + "/pass-002.png").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((directory + "/pass-003.png").c_str(), 0700), 0);
  const CellScreen screen = tinyScreen();
  for (int pass = 0; pass < 4; ++pass) keepScreen(bound.display, screen.image());
  EXPECT_EQ(bound.errors.str(), "zephra: cannot write " + directory +
                                    "/pass-002.png: Is a directory\n" + "zephra: cannot write " +
                                    directory + "/pass-003.png: Is a directory\n");
  EXPECT_EQ(bound.display.unsavedFiles, 2);
  EXPECT_TRUE(readPngFile(directory + "/pass-001.png").good);
  EXPECT_TRUE(readPngFile(directory + "/pass-004.png").good);
  EXPECT_EQ(bound.out.str(), "");
}

TEST(Snapshots, ABadDirectoryIsReportedInOneLine) {
  ScratchDirectory scratch;
  StreamDisplay bound;
  const std::string file = scratch.path + "/file";
  FILE* created = std::fopen(file.c_str(), "w");
  ASSERT_NE(created, nullptr);
  std::fclose(created);
  EXPECT_FALSE(setSaveDirectory(bound.display, file + "/plots"));
  EXPECT_EQ(bound.errors.str(),
            "zephra: cannot save screens in " + file + "/plots: Not a directory\n");
  const CellScreen screen = tinyScreen();
  keepScreen(bound.display, screen.image());  // not saving: nothing written anywhere
  EXPECT_EQ(bound.errors.str().find('\n'), bound.errors.str().size() - 1);
}

}  // namespace
}  // namespace display
