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

// Windows are the paper less 2 x (10 mm margin + 6 mm band): A4 portrait 178 x 265, landscape
// 265 x 178; each further page adds a window less the 10 mm overlap.
TEST(PagePlan, FewestPagesInEitherOrientation) {
  const struct {
    const char* what;
    double width;
    double height;
    Paper paper;
    bool landscape;
    int columns;
    int rows;
  } cases[] = {
      {"fits portrait", 120.0, 80.0, Paper::kA4, false, 1, 1},
      {"as wide as the portrait window", 178.0, 80.0, Paper::kA4, false, 1, 1},
      {"just wider: landscape", 178.5, 80.0, Paper::kA4, true, 1, 1},
      // (604 - 10) / 255 = 2.3: three landscape pages; portrait (604 - 10) / 168: four.
      {"600 mm chord", 604.0, 121.0, Paper::kA4, true, 3, 1},
      {"tall: portrait", 100.0, 260.0, Paper::kA4, false, 1, 1},
      // 265 x 178 windows: (790 - 10) / 255 -> 4 columns, (290 - 10) / 168 -> 2 rows (8);
      // portrait (790 - 10) / 168 -> 5 by (290 - 10) / 255 -> 2 (10).
      {"rows and columns", 790.0, 290.0, Paper::kA4, true, 4, 2},
      // Letter landscape 247.4 x 183.9: (400 - 10) / 237.4 -> 2; portrait (400 - 10) / 173.9
      // -> 3. At 300 mm both need two: portrait.
      {"letter", 400.0, 100.0, Paper::kLetter, true, 2, 1},
      {"letter, as many either way", 300.0, 100.0, Paper::kLetter, false, 2, 1},
      {"a3 portrait", 265.0, 388.0, Paper::kA3, false, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PagePlan plan = planPages(c.width, c.height, c.paper);
    EXPECT_EQ(plan.landscape, c.landscape);
    EXPECT_EQ(plan.columns, c.columns);
    EXPECT_EQ(plan.rows, c.rows);
    EXPECT_EQ(plan.landscape, plan.pageWidth > plan.pageHeight);
    EXPECT_DOUBLE_EQ(plan.windowWidth, plan.pageWidth - 32.0);
    EXPECT_DOUBLE_EQ(plan.windowHeight, plan.pageHeight - 32.0);
    // The windows cover the template, and one fewer would not.
    EXPECT_GE(windowLeft(plan, plan.columns - 1) + plan.windowWidth, c.width);
    EXPECT_GE(windowTop(plan, plan.rows - 1) + plan.windowHeight, c.height);
    if (plan.columns > 1) {
      EXPECT_LT(windowLeft(plan, plan.columns - 2) + plan.windowWidth, c.width);
    }
  }
}

TEST(PagePlan, NeighboursOverlapByTenMillimetres) {
  const PagePlan plan = planPages(604.0, 121.0, Paper::kA4);
  EXPECT_DOUBLE_EQ(windowLeft(plan, 0), 0.0);
  EXPECT_DOUBLE_EQ(windowLeft(plan, 1), 255.0);
  EXPECT_DOUBLE_EQ(windowLeft(plan, 0) + plan.windowWidth - windowLeft(plan, 1), 10.0);
}

TEST(PagePlan, CountsPastThePageLimit) {
  const PagePlan plan = planPages(1.0e9, 1.0e9, Paper::kA4);
  EXPECT_GT(static_cast<long>(plan.rows) * plan.columns, kMaxPages);
  EXPECT_LE(plan.columns, kMaxPages + 1);
}

}  // namespace
}  // namespace templates
