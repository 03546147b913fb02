// Whole-program tests: the built zephra runs with piped input, standard output and standard
// error going to files, and its bytes and exit status are compared exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "files/testing/locked_folder.h"
#include "tests/program_run.h"

namespace {

using tests::ProgramRun;
using tests::readFile;
using tests::runZephra;

const std::string kSessionsDir = ZEPHRA_SESSIONS_DIR;

// The introductory page, as the recorded session shows it: sixteen records, the last still
// open.
std::string introduction() {
  const std::string session = readFile(kSessionsDir + "/2412-unscaled.out");
  const std::string last = "PRESS CONTROL-C TO STOP OR ANY KEY TO CONTINUE";
  return session.substr(0, session.find(last) + last.size());
}

// What a run shows from its start to the echo of the first designation.
std::string opening(const std::string& echo) {
  return introduction() + "\r\n \r\nWHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER?\r\n\r\n" +
         echo;
}

std::string closing() { return "\r\n" + introduction() + "\r\n"; }

std::string plotTitle(const std::string& digits) {
  return "\r\n THIS IS A FULL SCREEN PLOT NACA 4-DIGIT AIRFOIL SECTION     " + digits +
         "\r\n PROGRAM ZEPHRA Version 2.0\r\nWARNING COMPUTER SCREEN MAY DISTORT SHAPE.\r\n";
}

const std::string kScaleQuestion = "DO YOU WANT TO SCALE THE AIRFOIL 1)YES 2)NO\r\n";
const std::string kRefusal = "NACA NUMBER OUT OF RANGE\r\nYOU CAN NOT HAVE A ZERO THICKNESS!!";
const std::string kContinue = " DO YOU WANT TO CONTINUE? 1) YES 2) NO";
const std::string kSame = "DO YOU WANT TO USE THEN SAME NACA 4 DIGIT NUMBER?\r\n1) YES 2) NO\r\n";

TEST(Dialogue, RecordedSessionByteForByte) {
  const ProgramRun run = runZephra({}, readFile(kSessionsDir + "/2412-unscaled.in"));
  EXPECT_EQ(run.out, readFile(kSessionsDir + "/2412-unscaled.out"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

TEST(Dialogue, EveryAdapterRunsTheSamePass) {
  const std::string input = readFile(kSessionsDir + "/2412-unscaled.in");
  const std::string expected = readFile(kSessionsDir + "/2412-unscaled.out");
  for (const char* adapter : {"vga", "mcga", "ega", "ega-mono", "cga", "hercules", "olivetti-cga",
                              "olivetti-ega", "olivetti-vga"}) {
    SCOPED_TRACE(adapter);
    const ProgramRun run = runZephra({"--adapter", adapter}, input);
    EXPECT_EQ(run.out, expected);
    EXPECT_EQ(run.status, 0);
  }
}

TEST(Dialogue, DesignationsOutOfRangeEndTheRun) {
  for (const char* designation : {"10000", "2147483647"}) {
    SCOPED_TRACE(designation);
    const ProgramRun run = runZephra({}, std::string("\n") + designation + "\n\n");
    std::string echo = designation;
    echo.insert(0, 11 - echo.size(), ' ');
    EXPECT_EQ(run.out, opening(echo) +
                           "\r\nTHIS PROGRAM CAN ONLY WORK WITH A NACA 4-DIGIT AIRFOIL SECTION"
                           "\r\n  NACA NUMBER OUT OF RANGE" +
                           closing());
    EXPECT_EQ(run.status, 0);
  }
}

// Refused designations still run the plot and its wait; digits outside 0 to 9 show as "*".
TEST(Dialogue, RefusedDesignationsRunTheWholePass) {
  const struct {
    const char* answer;
    const char* echo;
    const char* digits;
  } cases[] = {{"2400", "       2400", "2400"},  {"0", "          0", "0000"},
               {"100", "        100", "0100"},   {"-1", "         -1", "000*"},
               {"-2412", "      -2412", "****"}, {",", "          0", "0000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const ProgramRun run = runZephra({}, std::string("\n") + c.answer + "\n2\n\n2\n\n");
    EXPECT_EQ(run.out, opening(c.echo) + "\r\n" + kScaleQuestion + kRefusal + plotTitle(c.digits) +
                           kContinue + closing());
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
}

TEST(Dialogue, SameDesignationRepeatsThePassWithoutAsking) {
  // A null answer at the second continue question keeps the earlier yes.
  const ProgramRun run = runZephra({}, "\n2400\n2\n\n1\n1\n0\n\n,\n2\n,\n2\n\n2\n\n");
  const std::string pass = kScaleQuestion + kRefusal + plotTitle("2400") + kContinue + "\r\n";
  EXPECT_EQ(run.out, opening("       2400") + "\r\n" + pass + kSame + pass + kSame +
                         " \r\nWHAT IS THE NACA 4-DIGIT AIRFOIL SECTION NUMBER?\r\n\r\n"
                         "       2400\r\n" +
                         kScaleQuestion + kRefusal + plotTitle("2400") + kContinue + closing());
  EXPECT_EQ(run.status, 0);
}

TEST(Dialogue, OnlyOneContinues) {
  for (const char* answer : {"2", "0", "7", "-1", ","}) {
    SCOPED_TRACE(answer);
    const ProgramRun run = runZephra({}, std::string("\n2400\n2\n\n") + answer + "\n\n");
    EXPECT_EQ(run.out, opening("       2400") + "\r\n" + kScaleQuestion + kRefusal +
                           plotTitle("2400") + kContinue + closing());
  }
}

TEST(Dialogue, EchoShowsTheValueAsRead) {
  const ProgramRun run = runZephra({}, "\n0012\n2\n\n2\n\n");
  EXPECT_EQ(run.out.find(opening("         12")), 0u);
  EXPECT_NE(run.out.find(plotTitle("0012")), std::string::npos);
  EXPECT_NE(run.out.find("                    MAXIMUM CAMBER =   0.    % OF THE CHORD\r\n"),
            std::string::npos);
}

TEST(Dialogue, ScaledTableEndsAtTheChord) {
  const struct {
    const char* chord;
    const char* lastRow;
  } cases[] = {{"99.99", "99.99"}, {"100", "100.0"}, {"150.5", "150.5"}, {"1000", "*****"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chord);
    const ProgramRun run = runZephra({}, std::string("\n2412\n1\n") + c.chord + "\n\n2\n\n");
    const std::string before = plotTitle("2412");
    const std::size_t title = run.out.find(before);
    ASSERT_NE(title, std::string::npos);
    const std::size_t lastRow = run.out.rfind("\r\n", title - 1) + 2;
    EXPECT_EQ(run.out.substr(lastRow + 55, 5), c.lastRow);
    EXPECT_NE(run.out.find("WHAT IS THE CHORD OF THE AIRFOIL (IN)?\r\n \r\n"), std::string::npos);
  }
}

TEST(Dialogue, GraphicsStopOnMonochromeAdapter) {
  const ProgramRun run = runZephra({"--adapter", "mda"}, "\n2412\n");
  EXPECT_EQ(run.out, opening("       2412") + "\r\nERROR:  CANNOT SET GRAPHICS MODE\r\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Unreadable answers end the run with their two lines on standard error and status 1.
TEST(Dialogue, ConsoleInputErrorsEndTheRun) {
  const std::string toDesignation = opening("");
  const struct {
    const char* name;
    std::string input;
    std::string out;
    const char* error;
  } cases[] = {
      {"end of input at the pause", "", introduction() + "\r\n",
       "F6501: READ(CON)\r\n- end of file encountered"},
      {"letters as designation", "\nabc\n", toDesignation, "F6101: READ(CON)\r\n- invalid INTEGER"},
      {"real as designation", "\n2412.0\n", toDesignation, "F6101: READ(CON)\r\n- invalid INTEGER"},
      {"overflow", "\n2147483648\n", toDesignation,
       "F6100: READ(CON)\r\n- INTEGER overflow on input"},
      {"control-Z", "\n\x1a\n", toDesignation, "F6501: READ(CON)\r\n- end of file encountered"},
      {"end of input at the designation", "\n", toDesignation,
       "F6501: READ(CON)\r\n- end of file encountered"},
      {"too long a line", "\n" + std::string(132, '1') + "\n", toDesignation,
       "F6407: READ(CON)\r\n- terminal buffer overflow"},
      {"letters as scale answer", "\n2412\nabc\n", opening("       2412") + "\r\n" + kScaleQuestion,
       "F6101: READ(CON)\r\n- invalid INTEGER"},
      {"letters as chord", "\n2412\n1\nabc\n",
       opening("       2412") + "\r\n" + kScaleQuestion +
           "WHAT IS THE CHORD OF THE AIRFOIL (IN)?\r\n",
       "F6103: READ(CON)\r\n- invalid REAL"},
      {"end of input at the plot", "\n2400\n2\n",
       opening("       2400") + "\r\n" + kScaleQuestion + kRefusal + plotTitle("2400"),
       "F6501: READ(CON)\r\n- end of file encountered"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = runZephra({}, c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, std::string("\r\nrun-time error ") + c.error + "\r\n");
    EXPECT_EQ(run.status, 1);
  }
}

TEST(Dialogue, ClosedInputIsRefusedRead) {
  const ProgramRun run = runZephra({}, "", true);
  EXPECT_EQ(run.out, introduction() + "\r\n");
  EXPECT_EQ(
      run.err,
      "\r\nrun-time error F6500: READ(CON)\r\n- file not open for reading or file locked\r\n");
  EXPECT_EQ(run.status, 1);
}

const std::string kUsage =
    "usage: zephra [--adapter NAME] [--display NAME] [--save-screens DIR]\n"
    "              [--save-coordinates DIR] [--save-templates DIR] [--template-unit UNIT]\n"
    "       zephra export DESIGNATION... [options]\n"
    "       zephra describe DESIGNATION... [--json] [--trailing-edge NAME]\n"
    "       zephra ribs --root SECTION --tip SECTION ... -o FILE.pdf|.svg|.dxf\n"
    "       zephra foam --root SECTION --tip SECTION ... -o FILE.gcode\n"
    "       zephra --help | --version\n";
const std::string kAdapters =
    "vga, mcga, ega, ega-mono, cga, hercules, olivetti-cga, olivetti-ega, olivetti-vga, mda";
const std::string kDisplays = "auto, sixel, kitty, text, none";

// A wrong command line is named in one line before the usage lines, and nothing is run.
// (driver/options_test.cpp holds every case of the parse.)
TEST(CommandLine, WrongArgumentsAreNamedBeforeTheUsageAndExitTwo) {
  const struct {
    std::vector<std::string> arguments;
    std::string problem;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--adapter"}, "--adapter needs a name: " + kAdapters},
      {{"--display", "colour"}, "unknown display 'colour'; --display takes " + kDisplays},
      {{"--template-unit", "ft"}, "unknown unit 'ft'; --template-unit takes mm, cm or in"},
      {{"--", "stray"}, "unexpected argument 'stray'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    const ProgramRun run = runZephra(c.arguments, "\n2412\n2\n\n2\n\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "zephra: " + c.problem + "\n" + kUsage);
    EXPECT_EQ(run.status, 2);
  }
}

// Both spellings of a value, the short forms, abbreviations and "--" reach the same run.
TEST(CommandLine, OptionsAsGetoptLongReadsThem) {
  const std::string stop = opening("       2412") + "\r\nERROR:  CANNOT SET GRAPHICS MODE\r\n";
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--adapter=mda"}, std::vector<std::string>{"--adapter", "mda"},
        std::vector<std::string>{"--adap", "mda"},
        std::vector<std::string>{"--adapter", "mda", "--"},
        std::vector<std::string>{"--adapter", "ega", "--display=none", "--adapter", "mda"}}) {
    SCOPED_TRACE(arguments[0] + " " + arguments.back());
    const ProgramRun run = runZephra(arguments, "\n2412\n");
    EXPECT_EQ(run.out, stop);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
  }
  const ProgramRun shortHelp = runZephra({"-h"}, "");
  EXPECT_EQ(shortHelp.out, runZephra({"--help"}, "").out);
  EXPECT_EQ(shortHelp.status, 0);
  const ProgramRun shortVersion = runZephra({"-V"}, "");
  EXPECT_EQ(shortVersion.out, "zephra 2.0\n");
  EXPECT_EQ(shortVersion.status, 0);
}

// A save folder that cannot be made, or none given, ends the run with status 2 before the
// dialogue: nothing on standard output, and the folder named on standard error.
TEST(CommandLine, ASaveFolderThatCannotBeMadeStopsBeforeTheDialogue) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const std::string plain = folder.path + "/plain";
  std::ofstream(plain) << "a file\n";
  const struct {
    std::string option;
    std::string message;  // how standard error begins
  } cases[] = {
      {"--save-screens", "zephra: cannot save screens in " + plain},
      {"--save-coordinates", "zephra: cannot save coordinates in " + plain},
      {"--save-templates", "zephra: cannot save templates: " + plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const ProgramRun run = runZephra({c.option, plain + "/passes"}, "\n2412\n2\n\n2\n\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << run.err;
    EXPECT_EQ(runZephra({c.option}, "").status, 2);
    EXPECT_EQ(runZephra({c.option + "="}, "").status, 2);
  }
}

// A folder that exists but takes no new file is refused at start for every kind of file the
// dialogue saves, templates included: status 2, nothing on standard output, the folder named.
// Root is bound by a read-only file system, everyone else by the folder's permissions.
TEST(CommandLine, ASaveFolderThatTakesNoFileStopsBeforeTheDialogue) {
  const tests::ScratchFolder folder;
  ASSERT_FALSE(folder.path.empty());
  const files::LockedFolder locked(folder.path + "/locked");
  if (!locked.locked) GTEST_SKIP() << "no folder can be locked here";
  const std::string& path = locked.folder;
  const struct {
    std::string option;
    std::string message;
  } cases[] = {
      {"--save-screens", "zephra: cannot save screens in " + path + ": " + locked.reason + "\n"},
      {"--save-coordinates",
       "zephra: cannot save coordinates in " + path + ": " + locked.reason + "\n"},
      {"--save-templates", "zephra: cannot save templates: " + path + ": " + locked.reason + "\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const ProgramRun run = runZephra({c.option, path}, "\n2412\n2\n\n2\n\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

TEST(CommandLine, HelpAndVersion) {
  const ProgramRun help = runZephra({"--help"}, "");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--adapter", "--display", "--save-screens", "--version", "example:"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  const ProgramRun version = runZephra({"--version"}, "");
  EXPECT_EQ(version.out, "zephra 2.0\n");
  EXPECT_EQ(version.status, 0);
}

}  // namespace
