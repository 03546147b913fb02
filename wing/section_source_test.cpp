#include "wing/section_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "files/testing/scratch_folder.h"
#include "wing/section_designation.h"
#include "wing/testing/section_testing.h"

namespace wing {
namespace {

TEST(SectionSource, ReadsDesignationsInTheirUsualForms) {
  for (const char* text : {"2412", "NACA 2412", "naca2412", "Naca 2412", "NACA  2412"}) {
    SCOPED_TRACE(text);
    SectionSource source;
    std::string message;
    ASSERT_TRUE(resolveSection(text, source, message)) << message;
    EXPECT_EQ(source.kind, SectionKind::kExact);
    EXPECT_EQ(source.name, "NACA 2412");
    // The exact section's upper surface at x = 0.3, from the definition.
    const testing::Point truth = testing::surfacePoint(testing::fourDigit("2412"), 0.3, 1);
    const geometry::StationPoints points = sourceStation(source, 0.3);
    EXPECT_NEAR(points.upper.x, truth.x, 1e-15);
    EXPECT_NEAR(points.upper.y, truth.y, 1e-15);
  }
}

// Every family's designation is a designation, named as the program names it.
TEST(SectionSource, ReadsEveryFamilysDesignation) {
  struct Case {
    const char* text;
    const char* name;
  };
  for (const Case c : {Case{"23012", "NACA 23012"}, Case{"naca 0012-34", "NACA 0012-34"},
                       Case{"16-212", "NACA 16-212"}, Case{"NACA23112", "NACA 23112"}}) {
    SCOPED_TRACE(c.text);
    SectionSource source;
    std::string message;
    ASSERT_TRUE(resolveSection(c.text, source, message)) << message;
    EXPECT_EQ(source.kind, SectionKind::kExact);
    EXPECT_EQ(source.name, c.name);
    EXPECT_FALSE(hasFourDigitParameters(source.shape));
  }
  SectionSource source;
  std::string message;
  ASSERT_TRUE(resolveSection("4412", source, message)) << message;
  EXPECT_TRUE(hasFourDigitParameters(source.shape));
}

TEST(SectionSource, RefusesDesignationsItCannotDrawAndNamesFiles) {
  struct Case {
    const char* text;
    DesignationRead read;
    const char* message;
  };
  const Case cases[] = {
      // Geometry's own refusals, passed on.
      {"2400", DesignationRead::kRefused, "2400 has zero thickness"},
      {"NACA 0000", DesignationRead::kRefused, "NACA 0000 has zero thickness"},
      {"naca12", DesignationRead::kRefused,
       "naca12 is not a NACA designation (2412, 0012-34, 23012, 23112, 23015-64 or 16-212 are)"},
      {"naca", DesignationRead::kNotADesignation, ""},
      {"NACA 2412.dat", DesignationRead::kNotADesignation, ""},
      {"wing/root.dat", DesignationRead::kNotADesignation, ""},
      {"2412 ", DesignationRead::kNotADesignation, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    geometry::ExactShape shape;
    std::string name;
    std::string message;
    EXPECT_EQ(readDesignation(c.text, shape, name, message), c.read);
    EXPECT_EQ(message, c.message);
  }
}

TEST(SectionSource, ReadsACoordinateFileAndNamesItsFaults) {
  const files::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::filesystem::path folder = scratch.path;
  std::ofstream(folder / "clark.dat") << "MY SECTION\n1 0.001\n0.3 0.08\n0 0\n0.3 -0.03\n1 0\n";
  std::ofstream(folder / "noname.dat") << "1 0.001\n0.3 0.08\n0 0\n0.3 -0.03\n1 0\n";
  std::ofstream(folder / "bad.dat") << "B\n1 0.001\n0.3 0.08\n0 0\n0.3 -0.03\n0.2 -0.02\n1 0\n";
  SectionSource source;
  std::string message;
  ASSERT_TRUE(resolveSection((folder / "clark.dat").string(), source, message)) << message;
  EXPECT_EQ(source.kind, SectionKind::kTable);
  EXPECT_EQ(source.name, "MY SECTION");
  const double noseX = source.table.noseX;
  EXPECT_NEAR(sourceStation(source, (0.3 - noseX) / (1.0 - noseX)).upper.y, 0.08, 1e-12);
  ASSERT_TRUE(resolveSection((folder / "noname.dat").string(), source, message)) << message;
  EXPECT_EQ(source.name, "noname.dat");

  EXPECT_FALSE(resolveSection((folder / "bad.dat").string(), source, message));
  EXPECT_EQ(message, (folder / "bad.dat").string() +
                         ", line 6: x 0.2 does not rise from 0.3 towards the trailing edge of "
                         "the lower surface");
  EXPECT_FALSE(resolveSection((folder / "none.dat").string(), source, message));
  EXPECT_EQ(message,
            "cannot read " + (folder / "none.dat").string() + ": No such file or directory");
}

}  // namespace
}  // namespace wing
