#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/testing/in_memory_console.h"
#include "report/coordinate_table.h"
#include "report/parameter_report.h"
#include "report/scale_dialogue.h"

namespace report {
namespace {

struct Report {
  std::unique_ptr<console::InMemoryConsole> console = std::make_unique<console::InMemoryConsole>();
  geometry::SectionTables tables;

  Report() {
    console::bindInMemory(*console, "");
    // A section of constant ordinates: 5 % above and 2 % below the chord.
    for (int k = 1; k <= geometry::kStationCount; ++k) {
      tables.station[k] = static_cast<float>(k / 1000.0);
      tables.upper[k] = 5.0f;
      tables.lower[k] = -2.0f;
    }
  }
  std::string screen() const { return console->screen.str(); }
};

// Splits "\r\n"-separated records.
std::vector<std::string> records(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = text.find("\r\n", begin)) != std::string::npos; begin = end + 2) {
    lines.push_back(text.substr(begin, end - begin));
  }
  lines.push_back(text.substr(begin));
  return lines;
}

TEST(ParameterReport, LinesOf0012) {
  Report report;
  geometry::SectionParameters section;
  section.thickness = 12.0f;
  section.leadingEdgeRadius = 1.586736f;
  writeParameterLines(report.console->channel, section);
  writeSlopeLine(report.console->channel, 0.0f, ScaleChoice{});
  EXPECT_EQ(report.screen(),
            " \r\n"
            "                    MAXIMUM CAMBER =   0.    % OF THE CHORD\r\n"
            "        POSITION OF MAXIMUM CAMBER =   0.    % OF THE CHORD\r\n"
            "                         THICKNESS =  12.    % OF THE CHORD\r\n"
            "               LEADING EDGE RADIUS =   1.587 % OF THE CHORD\r\n"
            "             SLOPE OF LEADING EDGE =    .0000          Xchord  Yupper  Ylower");
}

TEST(ParameterReport, SlopeLineForms) {
  const struct {
    float slope;
    std::int32_t scaleAnswer;
    const char* line;
  } cases[] = {
      {-0.005f, 2, "             SLOPE OF LEADING EDGE =   -.0050          Xchord  Yupper  Ylower"},
      {-0.005f, 1, "             SLOPE OF LEADING EDGE =   -.0050"},
      {0.095f, 0, "             SLOPE OF LEADING EDGE =    .0950          Xchord  Yupper  Ylower"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Report report;
    writeSlopeLine(report.console->channel, c.slope, ScaleChoice{c.scaleAnswer, 10.0f});
    EXPECT_EQ(report.screen(), c.line);
  }
}

TEST(ParameterReport, RefusalLines) {
  Report report;
  writeRefusal(report.console->channel);
  EXPECT_EQ(report.screen(), "NACA NUMBER OUT OF RANGE\r\nYOU CAN NOT HAVE A ZERO THICKNESS!!");
}

TEST(CoordinateTable, RowTestPicksEveryFiftiethStation) {
  for (int k : {50, 100, 950, 1000}) EXPECT_TRUE(isTableRow(k)) << k;
  for (int k : {1, 49, 51, 999}) EXPECT_FALSE(isTableRow(k)) << k;
}

TEST(CoordinateTable, UnscaledRowInPercent) {
  Report report;
  writeTableRow(report.console->channel, 50, report.tables);
  EXPECT_EQ(report.screen(), std::string(55, ' ') + " 5.00   5.000  -2.000");
}

// Rows of the constant section for chord lengths on both sides of the layout limit and of
// the field widths: the first row (station 50) and the last (the trailing edge, x = L).
TEST(CoordinateTable, ScaledTableForChordLengths) {
  const std::string pad(55, ' ');
  const struct {
    float chord;
    const char* first;
    const char* last;
  } cases[] = {
      {10.0f, "  .50    .500   -.200", "10.00    .500   -.200"},
      {99.99f, " 5.00   4.999  -2.000", "99.99   4.999  -2.000"},
      {100.0f, "  5.0   5.000  -2.000", "100.0   5.000  -2.000"},
      {150.5f, "  7.5   7.525  -3.010", "150.5   7.525  -3.010"},
      {1000.0f, " 50.0  50.000 -20.000", "*****  50.000 -20.000"},
      {-5.0f, " -.25   -.250    .100", "-5.00   -.250    .100"},
      {0.0f, "  .00    .000    .000", "  .00    .000    .000"},
      {30000.0f, "***** ******* *******", "***** ******* *******"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chord);
    Report report;
    writeScaledTable(report.console->channel, report.tables, ScaleChoice{1, c.chord});
    const std::vector<std::string> lines = records(report.screen());
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], std::string(57, ' ') + "X  Yupper   Ylower");
    EXPECT_EQ(lines[1], pad + c.first);
    EXPECT_EQ(lines[20], pad + c.last);
  }
}

// The chord as the user typed it, in inches: the float read of 1000.3 is 1000.29998779296875,
// of 150.5 exactly 150.5; the shortest decimal of each float gives the typed digits back.
TEST(ScaleDialogue, TheChordIsTheTypedLengthInInches) {
  const struct {
    float read;
    double typed;
  } cases[] = {{1000.3f, 1000.3}, {150.5f, 150.5}, {99.99f, 99.99}, {1e-3f, 0.001}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const units::Length chord = chordOf(ScaleChoice{1, c.read}, units::Unit::kInch);
    EXPECT_EQ(chord.value, c.typed);
    EXPECT_EQ(chord.unit, units::Unit::kInch);
  }
  // The same digits in the unit the dialogue was told to read them in.
  const units::Length millimetres = chordOf(ScaleChoice{1, 1000.3f}, units::Unit::kMillimetre);
  EXPECT_EQ(millimetres.value, 1000.3);
  EXPECT_EQ(millimetres.unit, units::Unit::kMillimetre);
  // Unscaled, whatever a pass before typed: fractions of the chord.
  const units::Length unscaled = chordOf(ScaleChoice{2, 1000.3f}, units::Unit::kCentimetre);
  EXPECT_EQ(unscaled.value, 1.0);
  EXPECT_EQ(unscaled.unit, units::Unit::kNone);
}

}  // namespace
}  // namespace report
