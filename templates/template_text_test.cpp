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
  TitleBlock cambered{"NACA 2412", 200.0, ChordUnit::kMillimetre, 2.0, 40.0, 12.0, 1.5867};
  const std::array<std::string, kTitleLineCount> lines = titleLines(cambered);
  EXPECT_EQ(lines[0], "NACA 2412");
  EXPECT_EQ(lines[1], "chord 200 mm");
  EXPECT_EQ(lines[2], "maximum camber 2 % of chord at 40 % of chord");
  EXPECT_EQ(lines[3], "thickness 12 % of chord");
  EXPECT_EQ(lines[4], "leading-edge radius 1.587 % of chord");
  EXPECT_EQ(lines[5], "ZEPHRA " ZEPHRA_VERSION);

  TitleBlock symmetric{"NACA 0012", 8.0, ChordUnit::kInch, 0.0, 0.0, 12.0, 1.5867};
  EXPECT_EQ(titleLines(symmetric)[1], "chord 8 in");
  EXPECT_EQ(titleLines(symmetric)[2], "no camber: a symmetric section");
  symmetric.chord = 20.5;
  symmetric.chordUnit = ChordUnit::kCentimetre;
  EXPECT_EQ(titleLines(symmetric)[1], "chord 20.5 cm");
}

TEST(TemplateText, LabelsAndScaleBar) {
  EXPECT_EQ(pageLabel("NACA 2412", 2, 3, 1, 2), "NACA 2412, page 2 of 3 (row 1, column 2)");
  EXPECT_EQ(stationLabel(0), "0 %");
  EXPECT_EQ(stationLabel(10), "100 %");
  EXPECT_EQ(scaleBarText(LengthUnit::kMillimetre), "50 mm: check this bar before cutting");
  EXPECT_EQ(scaleBarText(LengthUnit::kInch), "2 in: check this bar before cutting");
  EXPECT_EQ(scaleBarMillimetres(LengthUnit::kInch), 50.8);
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
