#include "driver/export_command.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace driver {
namespace {

std::string shown(const std::vector<const char*>& arguments) {
  std::string text;
  for (const char* argument : arguments) text += std::string("[") + argument + "]";
  return text;
}

ExportRequest parsed(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "export");
  ExportRequest request;
  std::string message;
  EXPECT_TRUE(parseExportArguments(arguments, request, message)) << message;
  return request;
}

// The chord's number and the unit it was written in, kept apart for drawings that need real
// sizes; a bare number has no unit. Up to a million, of any unit.
TEST(ExportArguments, ChordLengthWithItsUnit) {
  using units::Unit;
  const struct {
    const char* chord;
    double length;
    Unit unit;
  } cases[] = {
      {"1", 1.0, Unit::kNone},
      {"0.3", 0.3, Unit::kNone},
      {"200mm", 200.0, Unit::kMillimetre},
      {"20cm", 20.0, Unit::kCentimetre},
      {"8in", 8.0, Unit::kInch},
      {"1e3mm", 1000.0, Unit::kMillimetre},
      {"1000000", 1e6, Unit::kNone},
      {"1000000in", 1e6, Unit::kInch},
      {"1e-9", 1e-9, Unit::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chord);
    const ExportRequest request = parsed({"2412", "--chord", c.chord});
    ASSERT_TRUE(request.chord.has_value());
    EXPECT_EQ(request.chord->value, c.length);
    EXPECT_EQ(request.chord->unit, c.unit);
  }
  for (const char* wrong :
       {"1000001", "1000000.1mm", "0mm", "-1", "1 mm", "mm", "1MM", "1m", "1e400", "inf"}) {
    SCOPED_TRACE(wrong);
    ExportRequest request;
    std::string message;
    const std::vector<const char*> arguments = {"export", "2412", "--chord", wrong};
    EXPECT_FALSE(parseExportArguments(arguments, request, message));
    EXPECT_EQ(message.rfind(std::string("zephra: export: --chord ") + wrong +
                                ": not a length (a positive number up to 1000000, which may "
                                "end in mm, cm or in)\n",
                            0),
              0u)
        << message;
  }
}

TEST(ExportArguments, DesignationsAndOptionsInAnyOrder) {
  const std::vector<const char*> orders[] = {
      {"0012", "2412", "-d", "out", "--points", "3", "4412"},
      {"-d", "out", "0012", "--points=3", "2412", "4412"},
      {"--points", "3", "--directory=out", "0012", "2412", "--", "4412"},
  };
  for (const std::vector<const char*>& order : orders) {
    SCOPED_TRACE(shown(order));
    const ExportRequest request = parsed(order);
    EXPECT_EQ(request.designations, (std::vector<std::string_view>{"0012", "2412", "4412"}));
    EXPECT_EQ(request.directory, std::optional<std::string_view>("out"));
    EXPECT_EQ(request.pointsPerSurface, 3);
  }
  // After "--" an argument that looks like an option is a designation (and refused as one
  // later, not here).
  EXPECT_EQ(parsed({"-d", "out", "--", "-2412"}).designations,
            (std::vector<std::string_view>{"-2412"}));
}

TEST(ExportArguments, EveryOptionAndItsDefault) {
  const ExportRequest defaults = parsed({"2412"});
  EXPECT_FALSE(defaults.format.has_value());
  EXPECT_EQ(defaults.pointsPerSurface, 81);
  EXPECT_EQ(defaults.spacing, geometry::PointSpacing::kCosine);
  EXPECT_EQ(defaults.trailingEdge, geometry::TrailingEdge::kOpen);
  EXPECT_FALSE(defaults.chord.has_value());
  EXPECT_FALSE(defaults.outputFile.has_value());
  EXPECT_FALSE(defaults.directory.has_value());
  EXPECT_FALSE(defaults.paper.has_value());
  EXPECT_FALSE(defaults.decimals.has_value());
  EXPECT_FALSE(defaults.help);

  const ExportRequest given =
      parsed({"2412", "-o", "wing.txt", "--format", "lednicer", "--points", "10000", "--spacing",
              "uniform", "--trailing-edge", "closed", "--paper", "letter", "--decimals", "24"});
  EXPECT_EQ(given.outputFile, std::optional<std::string_view>("wing.txt"));
  EXPECT_EQ(given.format, ExportFormat::kLednicer);
  EXPECT_EQ(given.pointsPerSurface, 10000);
  EXPECT_EQ(given.spacing, geometry::PointSpacing::kUniform);
  EXPECT_EQ(given.trailingEdge, geometry::TrailingEdge::kClosed);
  EXPECT_EQ(given.paper, templates::Paper::kLetter);
  EXPECT_EQ(given.decimals, 24);
  // "-" is a file name like any other here: standard output is the sink's reading of it.
  EXPECT_EQ(parsed({"2412", "-o", "-"}).outputFile, std::optional<std::string_view>("-"));
  EXPECT_EQ(parsed({"2412", "--decimals=1"}).decimals, 1);

  EXPECT_TRUE(parsed({"-h"}).help);
}

// Both sides of each number's limits, and the shared wording of what is wrong with an option.
TEST(ExportArguments, RefusesWhatIsWrongWithAnOption) {
  const struct {
    std::vector<const char*> arguments;
    const char* message;  // the first line
  } cases[] = {
      {{"--points", "2"},
       "--points 2: the points on each surface must be a whole number from 3 to 10000"},
      {{"--points", "10001"},
       "--points 10001: the points on each surface must be a whole number from 3 to 10000"},
      {{"--points", "+5"},
       "--points +5: the points on each surface must be a whole number from 3 to 10000"},
      {{"--decimals", "0"}, "--decimals 0: the decimals must be a whole number from 1 to 24"},
      {{"--decimals", "25"}, "--decimals 25: the decimals must be a whole number from 1 to 24"},
      {{"--decimals"}, "--decimals needs a number"},
      {{"--p", "5"}, "ambiguous option '--p': --points, --paper"},
      {{"--p=5"}, "ambiguous option '--p': --points, --paper"},
      {{"--d", "x"}, "ambiguous option '--d': --directory, --decimals"},
      {{"--po", "2"},
       "--points 2: the points on each surface must be a whole number from 3 to 10000"},
      {{"--out"}, "--output needs a file name"},
      {{"-o"}, "-o needs a file name"},
      {{"-o", ""}, "-o needs a file name"},
      {{"--output="}, "--output needs a file name"},
      {{"-d"}, "-d needs a folder"},
      {{"--format"}, "--format needs a name: selig, lednicer, csv, pdf, svg, dxf"},
      {{"--paper="}, "--paper needs a name: a4, letter, a3"},
      {{"--he=1"}, "--help takes no value"},
      {{"--bogus=3"}, "unknown option '--bogus'"},
      {{"-hx"}, "unknown option '-x'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(shown(c.arguments));
    std::vector<const char*> arguments = {"export", "2412"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ExportRequest request;
    std::string message;
    EXPECT_FALSE(parseExportArguments(arguments, request, message));
    EXPECT_EQ(message.substr(0, message.find('\n')), std::string("zephra: export: ") + c.message);
    EXPECT_NE(message.find("\nusage: zephra export"), std::string::npos) << message;
  }
}

// The scan starts afresh each time: an earlier command line leaves nothing behind.
TEST(ExportArguments, EachCommandLineIsReadAfresh) {
  ExportRequest first;
  std::string message;
  const std::vector<const char*> wrong = {"export", "2412", "-x", "--points", "5"};
  EXPECT_FALSE(parseExportArguments(wrong, first, message));
  EXPECT_EQ(message.rfind("zephra: export: unknown option '-x'\nusage: zephra export", 0), 0u)
      << message;
  const ExportRequest second = parsed({"0012"});
  EXPECT_EQ(second.designations, (std::vector<std::string_view>{"0012"}));
  EXPECT_EQ(second.pointsPerSurface, 81);
}

}  // namespace
}  // namespace driver
