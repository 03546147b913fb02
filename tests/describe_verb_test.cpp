// Whole-program tests of zephra describe: the words and the JSON on standard output, read back
// by a JSON parser; refused designations among good ones, wrong command lines, the verb's help.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "tests/program_run.h"

namespace {

using tests::ProgramRun;
using tests::runZephra;

const std::string kMeanLines =
    " (the five-digit mean lines are 210, 220, 230, 240 and 250, the reflexed 221, 231, 241 and "
    "251)";

// The 16-series figures by hand: the a = 1 line for cli = 0.2 has its greatest camber at
// mid-chord, 0.2 ln 2 / (4 pi), its zero-lift angle is -cli / (2 pi) radians, -18 / pi^2
// degrees, its ideal angle 0 and moment -cli / 4; the modified law of I = 4, M = 5 is 12 % at
// 50 %, its radius 1.1019 (0.12 x 4 / 6)^2 = 0.00705216, its edge 2 d0 = 0.02 t. The 16-012's
// area, the law's polynomials integrated term by term, 0.0885238094.
TEST(Describe, JsonFiguresOfThe16SeriesByHand) {
  const ProgramRun run = runZephra({"describe", "--json", "NACA 16-212"}, "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const nlohmann::json json = nlohmann::json::parse(run.out);
  ASSERT_TRUE(json.is_object());
  EXPECT_EQ(json["name"], "NACA 16-212");
  EXPECT_EQ(json["family"], "16-series");
  const double pi = std::numbers::pi;
  const struct {
    const char* key;
    double value;
  } figures[] = {
      {"max_camber", 0.2 * std::log(2.0) / (4.0 * pi)},
      {"max_camber_position", 0.5},
      {"max_thickness", 0.12},
      {"max_thickness_position", 0.5},
      {"leading_edge_radius", 0.00705216},
      {"trailing_edge_thickness", 0.0024},
      {"design_lift_coefficient", 0.2},
      {"zero_lift_angle_deg", -18.0 / (pi * pi)},
      {"ideal_angle_deg", 0.0},
      {"ideal_lift_coefficient", 0.2},
      {"quarter_chord_moment", -0.05},
  };
  for (const auto& figure : figures) {
    SCOPED_TRACE(figure.key);
    ASSERT_TRUE(json[figure.key].is_number());
    // Ten significant digits: within half a unit of the tenth.
    EXPECT_NEAR(json[figure.key].get<double>(), figure.value, 5e-10 * std::fabs(figure.value));
  }
  const ProgramRun closed =
      runZephra({"describe", "16-012", "--trailing-edge", "closed", "--json"}, "");
  ASSERT_EQ(closed.status, 0) << closed.err;
  const nlohmann::json symmetric = nlohmann::json::parse(closed.out);
  EXPECT_EQ(symmetric["trailing_edge_thickness"].get<double>(), 0.0);
  EXPECT_EQ(symmetric["max_camber"].get<double>(), 0.0);
  EXPECT_EQ(symmetric["design_lift_coefficient"].get<double>(), 0.0);
  const ProgramRun open = runZephra({"describe", "16-012", "--json"}, "");
  EXPECT_NEAR(nlohmann::json::parse(open.out)["area"].get<double>(), 0.0885238094, 1e-10);
}

// Several designations make an array in their order even when some are refused, which are
// named on standard error; a single refused one leaves standard output empty.
TEST(Describe, RefusedDesignationsLeaveTheOthersDescribed) {
  ProgramRun run = runZephra({"describe", "23012", "26012", "0012-34", "2400", "--json"}, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "zephra: describe: 26012: no mean line 260" + kMeanLines +
                         "\n"
                         "zephra: describe: 2400 has zero thickness\n");
  const nlohmann::json json = nlohmann::json::parse(run.out);
  ASSERT_TRUE(json.is_array());
  ASSERT_EQ(json.size(), 2U);
  EXPECT_EQ(json[0]["name"], "NACA 23012");
  EXPECT_EQ(json[0]["family"], "five-digit");
  EXPECT_EQ(json[1]["name"], "NACA 0012-34");
  EXPECT_TRUE(json[1]["design_lift_coefficient"].is_null());

  run = runZephra({"describe", "23012", "21112", "--json"}, "");
  EXPECT_EQ(run.status, 2);
  ASSERT_TRUE(nlohmann::json::parse(run.out).is_array());
  EXPECT_EQ(nlohmann::json::parse(run.out).size(), 1U);

  run = runZephra({"describe", "26012", "--json"}, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "zephra: describe: 26012: no mean line 260" + kMeanLines + "\n");

  run = runZephra({"describe", "16-2", "2412"}, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out.rfind("NACA 2412, a four-digit section\n", 0), 0U) << run.out;
  EXPECT_EQ(run.err,
            "zephra: describe: 16-2: a 16-series designation is 16- and three digits, the design "
            "lift coefficient in tenths and the thickness (16-212)\n");
}

// The words of several sections in their order, parted by one blank line; each block ends with
// the quarter-chord moment, the reflexed line's near zero (it was made for none).
TEST(Describe, WordsOfSeveralSections) {
  const ProgramRun run = runZephra({"describe", "23112", "0012", "naca 2412-63"}, "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> blocks;
  std::size_t start = 0;
  for (std::size_t end = run.out.find("\n\n"); end != std::string::npos;
       start = end + 2, end = run.out.find("\n\n", start)) {
    blocks.push_back(run.out.substr(start, end + 1 - start));
  }
  blocks.push_back(run.out.substr(start));
  ASSERT_EQ(blocks.size(), 3U) << run.out;
  EXPECT_EQ(blocks[0].rfind("NACA 23112, a five-digit reflexed section\n", 0), 0U);
  EXPECT_EQ(blocks[1].rfind("NACA 0012, a four-digit section\n", 0), 0U);
  EXPECT_EQ(blocks[2].rfind("NACA 2412-63, a four-digit modified section\n", 0), 0U);
  for (const std::string& block : blocks) {
    EXPECT_NE(block.find("    quarter-chord moment    "), std::string::npos) << block;
    EXPECT_EQ(block.back(), '\n');
    EXPECT_NE(block[block.size() - 2], '\n');
  }
  // 23112: the thin-airfoil moment of the 231 line is 0.00113 (geometry's hand calculation).
  EXPECT_NE(blocks[0].find("    quarter-chord moment    0.00113131\n"), std::string::npos)
      << blocks[0];
  EXPECT_NE(blocks[1].find("  maximum camber            none\n"), std::string::npos);
}

TEST(Describe, WrongCommandLinesNameTheArgument) {
  const std::string usage =
      "usage: zephra describe DESIGNATION... [--json] [--trailing-edge NAME];\n"
      "       zephra describe --help\n";
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{}, "zephra: describe: no designation given"},
      {{"--json"}, "zephra: describe: no designation given"},
      {{"2412", "--bogus"}, "zephra: describe: unknown option '--bogus'"},
      {{"2412", "--json=yes"}, "zephra: describe: --json takes no value"},
      {{"2412", "--trailing-edge", "sharp"},
       "zephra: describe: --trailing-edge sharp: not a trailing edge (open, closed)"},
      {{"2412", "--trailing-edge"}, "zephra: describe: --trailing-edge needs a name: open, closed"},
      {{"2412", "-o", "file"}, "zephra: describe: unknown option '-o'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> arguments = {"describe"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = runZephra(arguments, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message + "\n" + usage);
  }
  // An abbreviation of --json, after the designation, as for every verb.
  const ProgramRun abbreviated = runZephra({"describe", "0012", "--js"}, "");
  EXPECT_EQ(abbreviated.status, 0);
  EXPECT_TRUE(nlohmann::json::parse(abbreviated.out).is_object());
}

TEST(Describe, HelpIsTheVerbsOwn) {
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const ProgramRun run = runZephra({"describe", "2412", option}, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.rfind("zephra describe tells", 0), 0U);
    for (const char* named : {"DESIGNATION", "0012-34", "16-212", "--json", "--trailing-edge",
                              "quarter_chord_moment", "Exit status"}) {
      EXPECT_NE(run.out.find(named), std::string::npos) << named;
    }
  }
}

TEST(Describe, StandardOutputThatCannotBeWritten) {
  tests::RunSetup full;
  full.out = tests::Sink::kFull;
  const ProgramRun run = tests::runZephraWith({"describe", "23012"}, "", full);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, "zephra: standard output: No space left on device\n");
}

}  // namespace
