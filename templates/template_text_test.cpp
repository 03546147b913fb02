#include "templates/template_text.h"

#include <gtest/gtest.h>

#include "templates/template_file.h"
#include "version/version.h"

namespace templates {
namespace {

TEST(TemplateText, DecimalsWithoutTrailingZeros) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.0, 2, "2"},          {40.0, 2, "40"},         {1.5867, 3, "1.587"},
      {8.25, 3, "8.25"},      {0.0, 2, "0"},           {-0.0001, 2, "0"},
      {0.011019, 3, "0.011"}, {107.997, 3, "107.997"}, {1000000.0, 3, "1000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(formatDecimal(c.value, c.decimals), c.text);
  }
}

// The title block of 2412 at a 200 mm chord and of 0012 at 8 inches, with the figures the
// program's report prints (2412: 2 %, 40 %, 12 %, radius 1.587 %).
TEST(TemplateText, TitleBlockLines) {
  const TitleBlock cambered{"NACA 2412", {200.0, units::Unit::kMillimetre}, 2.0, 40.0, 12.0, 1.5867,
                            ""};
  const std::vector<std::string> lines = titleLines(cambered);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "NACA 2412");
  EXPECT_EQ(lines[1], "chord 200 mm");
  EXPECT_EQ(lines[2], "maximum camber 2 % of chord at 40 % of chord");
  EXPECT_EQ(lines[3], "thickness 12 % of chord");
  EXPECT_EQ(lines[4], "leading-edge radius 1.587 % of chord");
  EXPECT_EQ(lines[5], "ZEPHRA " ZEPHRA_VERSION);

  TitleBlock symmetric{"NACA 0012", {8.0, units::Unit::kInch}, 0.0, 0.0, 12.0, 1.5867, ""};
  EXPECT_EQ(titleLines(symmetric)[1], "chord 8 in");
  EXPECT_EQ(titleLines(symmetric)[2], "no camber: a symmetric section");
  symmetric.chord = {20.5, units::Unit::kCentimetre};
  EXPECT_EQ(titleLines(symmetric)[1], "chord 20.5 cm");
  symmetric.chord = {150.0, units::Unit::kNone};  // a bare chord is millimetres
  EXPECT_EQ(titleLines(symmetric)[1], "chord 150 mm");

  // Another family: its line after the chord; a modified law of radius index 0 has a sharp
  // edge, no radius.
  const TitleBlock modified{"NACA 23015-04",
                            {100.0, units::Unit::kMillimetre},
                            1.8386,
                            14.989,
                            15.0,
                            0.0,
                            "five-digit modified: design lift coefficient 0.3"};
  const std::string program = std::string("ZEPHRA ") + ZEPHRA_VERSION;
  EXPECT_EQ(titleLines(modified),
            (std::vector<std::string>{"NACA 23015-04", "chord 100 mm",
                                      "five-digit modified: design lift coefficient 0.3",
                                      "maximum camber 1.84 % of chord at 14.99 % of chord",
                                      "thickness 15 % of chord", "sharp leading edge", program}));
}

TEST(TemplateText, PageLabelsSayOnlyWhatThePageNeeds) {
  const struct {
    PagePlace place;
    const char* label;
  } cases[] = {
      {{1, 1, false, 0, 1, 1}, "NACA 2412"},
      {{2, 5, false, 0, 1, 1}, "NACA 2412, page 2 of 5"},
      {{2, 3, true, 0, 1, 2}, "NACA 2412, page 2 of 3 (row 1, column 2)"},
      {{7, 9, true, 4, 2, 3}, "NACA 2412, page 7 of 9 (part 4, row 2, column 3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(pageLabel("NACA 2412", c.place), c.label);
  }
}

TEST(TemplateText, StationLabelsAndScaleBars) {
  EXPECT_EQ(stationLabel(0), "0 %");
  EXPECT_EQ(stationLabel(10), "100 %");
  const ScaleBar metric = scaleBarOf(units::Unit::kMillimetre);
  EXPECT_EQ(metric.millimetres, 50.0);
  EXPECT_EQ(metric.segments, 5);
  EXPECT_EQ(metric.words[0], "50 mm each way:");
  const ScaleBar imperial = scaleBarOf(units::Unit::kInch);
  EXPECT_EQ(imperial.millimetres, 50.8);  // 2 in
  EXPECT_EQ(imperial.segments, 4);
  EXPECT_EQ(imperial.words[0], "2 in each way:");
}

TEST(TemplateFile, FormatFromTheFileNameOrItsName) {
  const struct {
    const char* fileName;
    bool known;
    TemplateFormat format;
  } cases[] = {
      {"rib.pdf", true, TemplateFormat::kPdf},   {"plans/rib.svg", true, TemplateFormat::kSvg},
      {"RIB.DXF", true, TemplateFormat::kDxf},   {"rib.Pdf", true, TemplateFormat::kPdf},
      {"rib.dat", false, TemplateFormat::kSvg},  {"pdf", false, TemplateFormat::kSvg},
      {"rib.pdfx", false, TemplateFormat::kSvg}, {"rib.", false, TemplateFormat::kSvg},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fileName);
    TemplateFormat format = TemplateFormat::kSvg;
    EXPECT_EQ(formatOfFileName(c.fileName, format), c.known);
    EXPECT_EQ(format, c.format);
  }
  TemplateFormat format = TemplateFormat::kPdf;
  EXPECT_TRUE(findTemplateFormat("dxf", format));
  EXPECT_EQ(format, TemplateFormat::kDxf);
  EXPECT_FALSE(findTemplateFormat("png", format));
  EXPECT_EQ(format, TemplateFormat::kDxf);
}

}  // namespace
}  // namespace templates
