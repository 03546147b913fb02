#include "templates/page_plan.h"

#include <gtest/gtest.h>

#include "templates/paper.h"

namespace templates {
namespace {

TEST(Paper, NamesAndSizes) {
  const struct {
    const char* name;
    Paper paper;
    double width;
    double height;
  } cases[] = {
      {"a4", Paper::kA4, 210.0, 297.0},
      {"letter", Paper::kLetter, 215.9, 279.4},  // 8.5 x 11 in
      {"a3", Paper::kA3, 297.0, 420.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Paper paper = Paper::kA3;
    EXPECT_TRUE(findPaper(c.name, paper));
    EXPECT_EQ(paper, c.paper);
    EXPECT_DOUBLE_EQ(paperSize(c.paper).width, c.width);
    EXPECT_DOUBLE_EQ(paperSize(c.paper).height, c.height);
  }
  for (const char* name : {"A4", "legal", "", "a5"}) {
    SCOPED_TRACE(name);
    Paper paper = Paper::kA3;
    EXPECT_FALSE(findPaper(name, paper));
    EXPECT_EQ(paper, Paper::kA3);
  }
}

// The sizes glibc's locales give: 216 x 279 for the letter locales (en_US, en_CA, es_MX ...),
// 210 x 297 for the others, and the C locale's A4.
TEST(Paper, LetterOnlyWhereTheLocalePrintsOnLetter) {
  EXPECT_EQ(paperForLocaleSize(216, 279), Paper::kLetter);
  EXPECT_EQ(paperForLocaleSize(210, 297), Paper::kA4);
  EXPECT_EQ(paperForLocaleSize(279, 216), Paper::kA4);
  EXPECT_EQ(paperForLocaleSize(0, 0), Paper::kA4);
}

// A tile's window is the paper less 2 x (10 mm margin + 6 mm band): A4 portrait 178 x 265,
// landscape 265 x 178; letter landscape 247.4 x 183.9. A page of whole parts keeps only the
// margins and the top band that holds its label: A4 portrait 190 x 271, letter landscape
// 259.4 x 189.9.
TEST(PagePlan, WindowsInsideTheMarginsAndBands) {
  const PageFrame portrait = pageFrameOf(Paper::kA4, false);
  EXPECT_DOUBLE_EQ(portrait.pageWidth, 210.0);
  EXPECT_DOUBLE_EQ(portrait.windowWidth, 178.0);
  EXPECT_DOUBLE_EQ(portrait.windowHeight, 265.0);
  EXPECT_DOUBLE_EQ(portrait.wholeWidth, 190.0);
  EXPECT_DOUBLE_EQ(portrait.wholeHeight, 271.0);
  EXPECT_FALSE(portrait.landscape);
  const PageFrame landscape = pageFrameOf(Paper::kLetter, true);
  EXPECT_DOUBLE_EQ(landscape.pageWidth, 279.4);
  EXPECT_NEAR(landscape.windowWidth, 247.4, 1e-12);
  EXPECT_NEAR(landscape.windowHeight, 183.9, 1e-12);
  EXPECT_NEAR(landscape.wholeWidth, 259.4, 1e-12);
  EXPECT_NEAR(landscape.wholeHeight, 189.9, 1e-12);
  EXPECT_TRUE(landscape.landscape);
}

// Each window past the first adds its width less the 10 mm overlap: (length - 10) / (window -
// 10), rounded up.
TEST(PagePlan, WindowsCoverALengthAndOneFewerWouldNot) {
  const struct {
    double length;
    double window;
    int windows;
  } cases[] = {
      {120.0, 178.0, 1},
      {178.0, 178.0, 1},
      {178.5, 178.0, 2},
      // (604 - 10) / 255 = 2.33: three landscape A4 windows; (604 - 10) / 168 = 3.5: four.
      {604.0, 265.0, 3},
      {604.0, 178.0, 4},
      {520.0, 265.0, 2},  // (520 - 10) / 255 = 2 exactly
      {520.1, 265.0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " in windows of " << c.window);
    const int windows = windowsFor(c.length, c.window);
    EXPECT_EQ(windows, c.windows);
    EXPECT_GE(windowStart(windows - 1, c.window) + c.window, c.length);
    if (windows > 1) {
      EXPECT_LT(windowStart(windows - 2, c.window) + c.window, c.length);
    }
  }
}

TEST(PagePlan, NeighboursOverlapByTenMillimetres) {
  EXPECT_DOUBLE_EQ(windowStart(0, 265.0), 0.0);
  EXPECT_DOUBLE_EQ(windowStart(1, 265.0), 255.0);
  EXPECT_DOUBLE_EQ(windowStart(0, 265.0) + 265.0 - windowStart(1, 265.0), 10.0);
}

TEST(PagePlan, CountsPastThePageLimit) {
  EXPECT_EQ(windowsFor(1.0e9, 178.0), kMaxPages + 1);
  EXPECT_EQ(windowsFor(168.0 * (kMaxPages - 1) + 178.0, 178.0), kMaxPages);
  EXPECT_EQ(windowsFor(168.0 * kMaxPages + 178.0, 178.0), kMaxPages + 1);
}

}  // namespace
}  // namespace templates
