#include "driver/export_command.h"

#include <gtest/gtest.h>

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
// sizes; a bare number has no unit.
TEST(ExportArguments, ChordLengthWithItsUnit) {
  using geometry::LengthUnit;
  const struct {
    const char* chord;
    double length;
    LengthUnit unit;
  } cases[] = {
      {"1", 1.0, LengthUnit::kNone},
      {"0.3", 0.3, LengthUnit::kNone},
      {"200mm", 200.0, LengthUnit::kMillimetre},
      {"20cm", 20.0, LengthUnit::kCentimetre},
      {"8in", 8.0, LengthUnit::kInch},
      {"1e3mm", 1000.0, LengthUnit::kMillimetre},
      {"1000000", 1e6, LengthUnit::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chord);
    const ExportRequest request = parsed({"2412", "--chord", c.chord});
    EXPECT_EQ(request.chord.length, c.length);
    EXPECT_EQ(request.chord.unit, c.unit);
  }
  for (const char* wrong : {"1000001", "0mm", "-1", "1 mm", "mm", "1MM", "1m", "1e400", "inf"}) {
    SCOPED_TRACE(wrong);
    ExportRequest request;
    std::string message;
    const std::vector<const char*> arguments = {"export", "2412", "--chord", wrong};
    EXPECT_FALSE(parseExportArguments(arguments, request, message));
    EXPECT_EQ(message.rfind(std::string("zephra: export: --chord ") + wrong + ": not a length", 0),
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
    EXPECT_EQ(request.directory, "out");
    EXPECT_EQ(request.pointsPerSurface, 3);
  }
  // After "--" an argument that looks like an option is a designation (and refused as one
  // later, not here).
  EXPECT_EQ(parsed({"-d", "out", "--", "-2412"}).designations,
            (std::vector<std::string_view>{"-2412"}));
}

TEST(ExportArguments, EveryOptionAndItsDefault) {
  const ExportRequest defaults = parsed({"2412"});
  EXPECT_EQ(defaults.format, ExportFormat::kSelig);
  EXPECT_FALSE(defaults.formatGiven);
  EXPECT_EQ(defaults.pointsPerSurface, 81);
  EXPECT_EQ(defaults.spacing, geometry::PointSpacing::kCosine);
  EXPECT_EQ(defaults.trailingEdge, geometry::TrailingEdge::kOpen);
  EXPECT_EQ(defaults.chord.length, 1.0);
  EXPECT_EQ(defaults.outputFile, "");
  EXPECT_FALSE(defaults.help);

  const ExportRequest given =
      parsed({"2412", "-o", "wing.txt", "--format", "lednicer", "--points", "10000", "--spacing",
              "uniform", "--trailing-edge", "closed"});
  EXPECT_EQ(given.outputFile, "wing.txt");
  EXPECT_EQ(given.format, ExportFormat::kLednicer);
  EXPECT_TRUE(given.formatGiven);
  EXPECT_EQ(given.pointsPerSurface, 10000);
  EXPECT_EQ(given.spacing, geometry::PointSpacing::kUniform);
  EXPECT_EQ(given.trailingEdge, geometry::TrailingEdge::kClosed);

  EXPECT_TRUE(parsed({"-h"}).help);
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
