#include "driver/section_computation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "console/testing/in_memory_console.h"

namespace driver {
namespace {

std::string readFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Pass {
  geometry::SectionParameters parameters;
  geometry::SectionTables tables;
  geometry::SurfacePoints surface;
  report::ScaleChoice scale;
  std::unique_ptr<console::InMemoryConsole> console = std::make_unique<console::InMemoryConsole>();
};

std::string runPass(Pass& pass, std::int32_t designation, std::string_view answers) {
  console::bindInMemory(*pass.console, answers);
  pass.console->screen.str("");
  computeSection(designation, pass.parameters, pass.tables, pass.surface, pass.console->channel,
                 pass.scale);
  return pass.console->screen.str();
}

// The recorded 2412 session holds the scale question, the report and the table in full.
TEST(ComputeSection, ReportOf2412MatchesRecordedSession) {
  const std::string session = readFile(ZEPHRA_SESSIONS_DIR "/2412-unscaled.out");
  const std::size_t begin = session.find("DO YOU WANT TO SCALE");
  const std::size_t end = session.find("\r\n THIS IS A FULL SCREEN PLOT");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  Pass pass;
  EXPECT_EQ(runPass(pass, 2412, "2\n"), session.substr(begin, end - begin));
}

TEST(ComputeSection, RefusalKeepsSlopeAndTablesOfLastAcceptedSection) {
  Pass pass;
  runPass(pass, 2412, "2\n");
  const geometry::SectionTables accepted = pass.tables;
  const std::string output = runPass(pass, 2400, "2\n");
  EXPECT_EQ(output,
            "DO YOU WANT TO SCALE THE AIRFOIL 1)YES 2)NO\r\n"
            "NACA NUMBER OUT OF RANGE\r\nYOU CAN NOT HAVE A ZERO THICKNESS!!");
  EXPECT_EQ(pass.parameters.camberDigit, 2);
  EXPECT_EQ(pass.parameters.positionDigit, 4);
  EXPECT_EQ(pass.parameters.thicknessTens, 0);
  EXPECT_EQ(pass.parameters.thicknessUnits, 0);
  EXPECT_EQ(pass.parameters.leadingEdgeRadius, 0.0f);
  EXPECT_NEAR(pass.parameters.leadingEdgeSlope, 0.095f, 1e-7);
  EXPECT_EQ(pass.tables.upper.element, accepted.upper.element);
  EXPECT_EQ(pass.tables.station.element, accepted.station.element);
}

TEST(ComputeSection, NegativeDesignationIsRefusedWithItsRadius) {
  Pass pass;
  runPass(pass, -2412, "2\n");
  EXPECT_EQ(pass.parameters.thicknessUnits, -2);
  EXPECT_NEAR(pass.parameters.leadingEdgeRadius, 1.5867f, 1e-4);
  EXPECT_EQ(pass.parameters.leadingEdgeSlope, 0.0f);  // before any accepted designation
  EXPECT_EQ(pass.tables.station[1000], 0.0f);
}

TEST(ComputeSection, ScaledPassAsksChordAndWritesTwentyRows) {
  Pass pass;
  const std::string output = runPass(pass, 2412, "1\n10\n");
  EXPECT_EQ(output.rfind("DO YOU WANT TO SCALE THE AIRFOIL 1)YES 2)NO\r\n"
                         "WHAT IS THE CHORD OF THE AIRFOIL (IN)?\r\n \r\n",
                         0),
            0u);
  // The slope line has no heading; the scaled table has its own.
  EXPECT_NE(output.find("  SLOPE OF LEADING EDGE =    .0950\r\n"), std::string::npos);
  EXPECT_EQ(output.find("Xchord"), std::string::npos);
  const std::string heading = "\r\n" + std::string(57, ' ') + "X  Yupper   Ylower\r\n";
  const std::size_t table = output.find(heading);
  ASSERT_NE(table, std::string::npos);
  // First and last rows: 2412 at 5 % is 4.134 / -3.008 percent of chord, at 100 %
  // +-0.126 about a chord line of zero camber (as the unscaled table shows them), over 10.
  const std::string pad(55, ' ');
  EXPECT_EQ(output.substr(table + heading.size(), pad.size() + 21), pad + "  .50    .413   -.301");
  EXPECT_EQ(output.substr(output.size() - 21), "10.00    .013   -.013");
  EXPECT_EQ(pass.scale.chordLength, 10.0f);
}

}  // namespace
}  // namespace driver
