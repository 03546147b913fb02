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
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace display {
namespace {

constexpr std::array<Rgb, 2> kTwoColours{Rgb{0, 0, 0}, Rgb{255, 255, 255}};

// A 2x1-cell screen of 8x8 cells: 'A' in the first cell, two lit pixels in the second.
struct TinyScreen {
  std::array<std::uint8_t, 16 * 8> pixels{};
  std::array<char, 2> cells{'A', '\0'};
  TinyScreen() {
    pixels[8] = 1;            // (8, 0): dot 1 of cell 1
    pixels[7 * 16 + 15] = 1;  // (15, 7): dot 8
  }
  ScreenImage image() const {
    ScreenImage image;
    image.width = 16;
    image.height = 8;
    image.pixels = pixels.data();
    image.palette = kTwoColours;
    image.columns = 2;
    image.rows = 1;
    image.cells = cells.data();
    image.cursorColumn = 1;
    return image;
  }
};

TEST(PureText, WritesNothingButTheTextForEveryOperation) {
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  const TinyScreen screen;
  writeText(display, " ENTER DESIGNATION\r\n");
  clearTextScreen(display);
  showGraphicsScreen(display);
  writeText(display, " 2412");
  present(display, screen.image());
  EXPECT_FALSE(echoesInput(display));
  keepScreen(display, screen.image());
  flush(display);
  showTextScreen(display);
  writeText(display, "\tend\r\n");
  restoreTerminal(display);
  restoreTerminal(display);
  EXPECT_EQ(out.str(), " ENTER DESIGNATION\r\n 2412\tend\r\n");
  EXPECT_EQ(errors.str(), "");
}

TEST(PureText, OutputThatIsNoTerminalStaysPureText) {
  std::array<int, 2> pipeFds{};
  ASSERT_EQ(pipe(pipeFds.data()), 0);
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  TerminalEndpoints endpoints;
  endpoints.outputFd = pipeFds[1];
  endpoints.inputFd = pipeFds[0];
  endpoints.term = "xterm";
  for (const Presentation asked :
       {Presentation::kAuto, Presentation::kSixel, Presentation::kKitty, Presentation::kText}) {
    std::array<char, 16> typed{};
    EXPECT_EQ(openTerminalOn(display, asked, endpoints, typed), 0u);
    EXPECT_FALSE(display.terminal);
    EXPECT_EQ(display.presentation, Presentation::kNone);
  }
  const TinyScreen screen;
  showGraphicsScreen(display);
  writeText(display, "text");
  present(display, screen.image());
  restoreTerminal(display);
  EXPECT_EQ(out.str(), "text");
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

TEST(TerminalDisplay, ShowsTheGraphicsScreenAsCellsAndBraille) {
  const PseudoTerminal terminal;
  ASSERT_GE(terminal.slave, 0);
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  std::array<char, 16> typed{};
  EXPECT_EQ(openTerminalOn(display, Presentation::kText, endpointsOf(terminal), typed), 0u);
  EXPECT_TRUE(display.terminal);
  EXPECT_TRUE(display.inputTerminal);
  EXPECT_EQ(display.presentation, Presentation::kText);
  EXPECT_EQ(display.terminalColumns, 80);
  EXPECT_EQ(display.cellPixelHeight, 16);

  writeText(display, " DESIGNATION?");
  clearTextScreen(display);
  EXPECT_EQ(out.str(), " DESIGNATION?\x1b[H\x1b[2J");
  out.str("");

  showGraphicsScreen(display);
  EXPECT_EQ(out.str(), "\x1b[?1049h\x1b[H\x1b[2J");
  EXPECT_TRUE(echoesInput(display));
  out.str("");
  writeText(display, " 2412\r\n");  // shown by the presentation, not written
  const TinyScreen screen;
  present(display, screen.image());
  // Cursor hidden; a first presentation clears; the row, erased to its end; the rows below
  // erased; the cursor on cell (2, 1) and shown again. U+2881 is dots 1 and 8.
  EXPECT_EQ(out.str(),
            "\x1b[?25l\x1b[H\x1b[2J\x1b[1;1HA\xE2\xA2\x81\x1b[K\x1b[2;1H\x1b[J\x1b[1;2H"
            "\x1b[?25h");
  out.str("");
  present(display, screen.image());  // same size: no clear this time
  EXPECT_EQ(out.str(), "\x1b[?25l\x1b[1;1HA\xE2\xA2\x81\x1b[K\x1b[2;1H\x1b[J\x1b[1;2H\x1b[?25h");
  out.str("");

  showTextScreen(display);
  EXPECT_EQ(out.str(), "\x1b[?1049l");
  EXPECT_FALSE(echoesInput(display));
  out.str("");
  writeText(display, " CONTINUE?");
  EXPECT_EQ(out.str(), " CONTINUE?");
}

TEST(TerminalDisplay, KeepsTheRowsAroundTheCursorOfATallScreen) {
  const PseudoTerminal terminal(80, 24);
  ASSERT_GE(terminal.slave, 0);
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  std::array<char, 16> typed{};
  openTerminalOn(display, Presentation::kText, endpointsOf(terminal), typed);
  showGraphicsScreen(display);
  // 80x30 cells of 8x16 pixels, each row's first cell holding a letter.
  std::vector<std::uint8_t> pixels(640 * 480);
  std::vector<char> cells(80 * 30, ' ');
  for (int row = 0; row < 30; ++row) cells[row * 80] = static_cast<char>('a' + row % 26);
  ScreenImage image;
  image.width = 640;
  image.height = 480;
  image.pixels = pixels.data();
  image.palette = kTwoColours;
  image.columns = 80;
  image.rows = 30;
  image.cellHeight = 16;
  image.cells = cells.data();
  image.cursorColumn = 3;
  image.cursorRow = 29;
  out.str("");
  present(display, image);
  const std::string frame = out.str();
  // Rows 6 to 29 on terminal rows 1 to 24, with nothing erased or wrapped, and the cursor on
  // the bottom row.
  EXPECT_NE(frame.find("\x1b[1;1Hg" + std::string(79, ' ') + "\x1b[2;1Hh"), std::string::npos);
  EXPECT_NE(frame.find("\x1b[24;1Hd" + std::string(79, ' ') + "\x1b[24;4H\x1b[?25h"),
            std::string::npos);
  EXPECT_EQ(frame.find("\x1b[25;"), std::string::npos);
  EXPECT_EQ(frame.find("\x1b[K"), std::string::npos);
}

TEST(TerminalDisplay, PlacesASixelPictureAndTheCursorInIt) {
  const PseudoTerminal terminal(80, 24);  // 640x384 pixels
  ASSERT_GE(terminal.slave, 0);
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  std::array<char, 16> typed{};
  openTerminalOn(display, Presentation::kSixel, endpointsOf(terminal), typed);
  showGraphicsScreen(display);
  std::vector<std::uint8_t> pixels(640 * 480);
  ScreenImage image;
  image.width = 640;
  image.height = 480;
  image.pixels = pixels.data();
  image.palette = kTwoColours;
  image.columns = 80;
  image.rows = 30;
  image.cellHeight = 16;
  image.cursorColumn = 10;
  image.cursorRow = 20;
  out.str("");
  present(display, image);
  const std::string frame = out.str();
  // 23 rows of 16 pixels leave 368 for the picture: 490x368. The cursor's cell starts at
  // image pixel (80, 320), picture pixel (61, 245): terminal cell (8, 16), 1-based.
  EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[H\x1b[2J\x1b[1;1H\x1bP0;1;0q\"1;1;490;368#", 0), 0u);
  const std::string end = "\x1b\\\x1b[16;8H\x1b[?25h";
  ASSERT_GE(frame.size(), end.size());
  EXPECT_EQ(frame.substr(frame.size() - end.size()), end);
}

TEST(TerminalDisplay, RestoresTheTerminalOnceAndAsFound) {
  const PseudoTerminal terminal;
  ASSERT_GE(terminal.slave, 0);
  ASSERT_TRUE(terminal.canonical());
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  std::array<char, 16> typed{};
  openTerminalOn(display, Presentation::kKitty, endpointsOf(terminal), typed);
  showGraphicsScreen(display);
  out.str("");
  terminal.makeRaw();  // as an interrupted change of mode would leave it
  restoreTerminal(display);
  EXPECT_EQ(out.str(), "\x1b_Ga=d,d=I,i=2,q=2\x1b\\\x1b[?1049l\x1b[?25h\x1b[0m");
  EXPECT_TRUE(terminal.canonical());
  EXPECT_FALSE(display.graphicsShown);
  out.str("");
  restoreTerminal(display);
  EXPECT_EQ(out.str(), "");
}

TEST(TerminalDisplay, RestoresTheNormalScreenWithoutLeavingIt) {
  const PseudoTerminal terminal;
  ASSERT_GE(terminal.slave, 0);
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  std::array<char, 16> typed{};
  openTerminalOn(display, Presentation::kText, endpointsOf(terminal), typed);
  restoreTerminal(display);
  EXPECT_EQ(out.str(), "\x1b[?25h\x1b[0m");
}

TEST(TerminalDisplay, NonePresentationOnATerminalKeepsTheTextScreen) {
  const PseudoTerminal terminal;
  ASSERT_GE(terminal.slave, 0);
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  std::array<char, 16> typed{};
  openTerminalOn(display, Presentation::kNone, endpointsOf(terminal), typed);
  const TinyScreen screen;
  showGraphicsScreen(display);
  writeText(display, " 2412");
  present(display, screen.image());
  EXPECT_FALSE(echoesInput(display));
  showTextScreen(display);
  EXPECT_EQ(out.str(), " 2412");
}

TEST(TerminalDisplay, InputThatIsNotTheTerminalIsNotEchoed) {
  const PseudoTerminal terminal;
  ASSERT_GE(terminal.slave, 0);
  std::array<int, 2> pipeFds{};
  ASSERT_EQ(pipe(pipeFds.data()), 0);
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  TerminalEndpoints endpoints = endpointsOf(terminal);
  endpoints.inputFd = pipeFds[0];
  std::array<char, 16> typed{};
  openTerminalOn(display, Presentation::kAuto, endpoints, typed);
  EXPECT_EQ(display.presentation, Presentation::kText);  // not asked: no one could answer
  EXPECT_FALSE(display.inputTerminal);
  showGraphicsScreen(display);
  EXPECT_FALSE(echoesInput(display));
  EXPECT_EQ(terminal.drain(50), "");
  close(pipeFds[0]);
  close(pipeFds[1]);
}

TEST(TerminalDisplay, DumbTerminalsGetTextWithoutBeingAsked) {
  for (const char* term : {static_cast<const char*>(nullptr), "dumb"}) {
    SCOPED_TRACE(term == nullptr ? "unset" : term);
    const PseudoTerminal terminal;
    ASSERT_GE(terminal.slave, 0);
    std::ostringstream out;
    std::ostringstream errors;
    Display display;
    bindStreams(display, out, errors);
    TerminalEndpoints endpoints = endpointsOf(terminal);
    endpoints.term = term;
    std::array<char, 16> typed{};
    openTerminalOn(display, Presentation::kAuto, endpoints, typed);
    EXPECT_EQ(display.presentation, Presentation::kText);
    EXPECT_EQ(terminal.drain(50), "");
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
    const PseudoTerminal terminal;
    ASSERT_GE(terminal.slave, 0);
    std::ostringstream out;
    std::ostringstream errors;
    Display display;
    bindStreams(display, out, errors);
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
    std::array<char, 64> typed{};
    TerminalEndpoints endpoints = endpointsOf(terminal);
    endpoints.queryMilliseconds = 150;
    const std::size_t count = openTerminalOn(display, Presentation::kAuto, endpoints, typed);
    answer.join();
    EXPECT_EQ(query, "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c");
    EXPECT_EQ(display.presentation, c.presentation);
    EXPECT_EQ(std::string(typed.data(), count), c.typed);
    EXPECT_TRUE(terminal.canonical());
    EXPECT_EQ(out.str(), "");
  }
}

TEST(TerminalDisplay, ExplicitPresentationsAreUsedAsAsked) {
  for (const Presentation asked :
       {Presentation::kSixel, Presentation::kKitty, Presentation::kText, Presentation::kNone}) {
    const PseudoTerminal terminal;
    ASSERT_GE(terminal.slave, 0);
    std::ostringstream out;
    std::ostringstream errors;
    Display display;
    bindStreams(display, out, errors);
    std::array<char, 16> typed{};
    openTerminalOn(display, asked, endpointsOf(terminal), typed);
    EXPECT_EQ(display.presentation, asked);
    EXPECT_EQ(terminal.drain(50), "");  // nothing asked
  }
}

// A signal arriving with the graphics screen up and the terminal in raw mode.
void dieOfSignal(const PseudoTerminal& terminal, int signalNumber) {
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  TerminalEndpoints endpoints = endpointsOf(terminal);
  endpoints.installSignalHandlers = true;
  std::array<char, 16> typed{};
  openTerminalOn(display, Presentation::kText, endpoints, typed);
  showGraphicsScreen(display);
  terminal.makeRaw();
  raise(signalNumber);
}

TEST(TerminalDisplayDeathTest, ASignalRestoresTheTerminalAndStillEndsTheProcess) {
  // The child is forked ("fast" style), so it writes to this test's pseudo-terminal.
  GTEST_FLAG_SET(death_test_style, "fast");
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signalNumber);
    const PseudoTerminal terminal;
    ASSERT_GE(terminal.slave, 0);
    ASSERT_TRUE(terminal.canonical());
    EXPECT_EXIT(dieOfSignal(terminal, signalNumber), testing::KilledBySignal(signalNumber), "");
    const std::string written = terminal.drain();
    EXPECT_NE(written.find("\x1b[?1049l\x1b[?25h\x1b[0m"), std::string::npos) << written;
    EXPECT_TRUE(terminal.canonical());
  }
}

// --- Snapshots through the display ---

struct ScratchDirectory {
  std::string path;
  ScratchDirectory() {
    std::array<char, 64> name{};
    std::snprintf(name.data(), name.size(), "/tmp/zephra-display-XXXXXX");
    path = mkdtemp(name.data());
  }
  ~ScratchDirectory() { std::system(("rm -rf '" + path + "'").c_str()); }
};

TEST(Snapshots, KeepEveryScreenAndReportAFailureOnce) {
  ScratchDirectory scratch;
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  const std::string directory = scratch.path + "/plots";
  ASSERT_TRUE(setSaveDirectory(display, directory));
  ASSERT_EQ(mkdir((directory + "/pass-002.png").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((directory + "/pass-003.png").c_str(), 0700), 0);
  const TinyScreen screen;
  for (int pass = 0; pass < 4; ++pass) keepScreen(display, screen.image());
  EXPECT_EQ(errors.str(), "zephra: cannot write " + directory + "/pass-002.png: Is a directory\n");
  struct stat status {};
  EXPECT_EQ(stat((directory + "/pass-001.png").c_str(), &status), 0);
  EXPECT_EQ(stat((directory + "/pass-004.png").c_str(), &status), 0);
  EXPECT_EQ(out.str(), "");
}

TEST(Snapshots, ABadDirectoryIsReportedInOneLine) {
  ScratchDirectory scratch;
  std::ostringstream out;
  std::ostringstream errors;
  Display display;
  bindStreams(display, out, errors);
  const std::string file = scratch.path + "/file";
  FILE* created = std::fopen(file.c_str(), "w");
  ASSERT_NE(created, nullptr);
  std::fclose(created);
  EXPECT_FALSE(setSaveDirectory(display, file + "/plots"));
  EXPECT_EQ(errors.str(), "zephra: cannot save screens in " + file + "/plots: Not a directory\n");
  const TinyScreen screen;
  keepScreen(display, screen.image());  // not saving: nothing written anywhere
  EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1);
}

}  // namespace
}  // namespace display
