#include "screen/screen_view.h"

#include <gtest/gtest.h>

#include <string>

namespace screen {
namespace {

std::string windowOf(const ViewLayout& layout) {
  const display::CellWindow& w = layout.window;
  return "rows " + std::to_string(w.firstRow) + "+" + std::to_string(w.rows) + ", columns " +
         std::to_string(w.firstColumn) + "+" + std::to_string(w.columns) +
         (layout.hint ? ", hint" : "");
}

std::string hintOf(const ViewLayout& layout, int screenColumns, int screenRows, int terminalColumns,
                   bool enterContinues = true) {
  std::string hint;
  appendViewHint(layout, screenColumns, screenRows, terminalColumns, enterContinues, hint);
  return hint;
}

TEST(ScreenView, ShowsTheTopLeftAndLeavesTheLastRowForTheHint) {
  struct Case {
    const char* name;
    int screenColumns, screenRows, terminalColumns, terminalRows;
    std::string window;
    std::string hint;
  };
  const Case cases[] = {
      {"fits exactly", 80, 30, 80, 30, "rows 0+30, columns 0+80", ""},
      {"fits with room", 80, 30, 120, 40, "rows 0+30, columns 0+80", ""},
      {"rows short", 80, 30, 80, 24, "rows 0+23, columns 0+80, hint",
       "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view, Enter continues"},
      {"columns short", 90, 24, 80, 40, "rows 0+24, columns 0+80, hint",
       "columns 1-80 of 90: arrows, PgUp/PgDn, Home/End move the view, Enter continues"},
      // The hint's row makes the rows short too.
      {"both short", 90, 24, 80, 24, "rows 0+23, columns 0+80, hint",
       "rows 1-23/24, cols 1-80/90: arrows, PgUp/PgDn, Home/End move, Enter continues"},
      {"both short at 60 columns", 80, 30, 60, 24, "rows 0+23, columns 0+60, hint",
       "rows 1-23/30, cols 1-60/80: arrows move, Enter continues"},
      {"no form fits", 80, 30, 7, 3, "rows 0+2, columns 0+7, hint", ""},
      {"no room for a hint", 80, 30, 80, 1, "rows 0+1, columns 0+80", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenView view;
    const ViewLayout layout =
        layoutView(view, c.screenColumns, c.screenRows, c.terminalColumns, c.terminalRows);
    EXPECT_EQ(windowOf(layout), c.window);
    EXPECT_EQ(layout.hint ? hintOf(layout, c.screenColumns, c.screenRows, c.terminalColumns) : "",
              c.hint);
  }
}

// The hint takes the longest of its forms that fits one column less than the terminal's width,
// shortening the place and the keys' names in turn; it never says that Enter continues at a
// read for a value, where Enter alone goes on to the next line. Each form is taken at the
// width it just fits and gives way to the next one column narrower.
TEST(ScreenView, TheHintTakesTheLongestFormThatFits) {
  struct Case {
    int terminalColumns;
    bool enterContinues;
    std::string hint;
  };
  const Case cases[] = {
      {76, true, "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view, Enter continues"},
      {75, true, "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move, Enter continues"},
      {67, true, "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move, Enter continues"},
      {66, true, "rows 1-23/30: arrows, PgUp/PgDn, Home/End move, Enter continues"},
      {64, true, "rows 1-23/30: arrows, PgUp/PgDn, Home/End move, Enter continues"},
      {63, true, "rows 1-23/30: arrows PgUp PgDn Home End, Enter continues"},
      {57, true, "rows 1-23/30: arrows PgUp PgDn Home End, Enter continues"},
      {56, true, "rows 1-23/30: arrows move, Enter continues"},
      {43, true, "rows 1-23/30: arrows move, Enter continues"},
      {42, true, "rows 1-23/30: arrows move"},
      {26, true, "rows 1-23/30: arrows move"},
      {25, true, "rows 1-23/30"},
      {13, true, "rows 1-23/30"},
      {12, true, ""},
      {80, false, "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view"},
      {59, false, "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move the view"},
      {58, false, "rows 1-23 of 30: arrows, PgUp/PgDn, Home/End move"},
      {40, false, "rows 1-23/30: arrows PgUp PgDn Home End"},
  };
  // 23 rows of 30 in view, every column: only the rows are short, whatever the width given.
  ViewLayout layout;
  layout.hint = true;
  layout.window.rows = 23;
  layout.window.columns = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.terminalColumns << (c.enterContinues ? " plot" : ""));
    const std::string hint = hintOf(layout, 40, 30, c.terminalColumns, c.enterContinues);
    EXPECT_EQ(hint, c.hint);
    EXPECT_LT(hint.size(), static_cast<std::size_t>(c.terminalColumns));
  }
}

TEST(ScreenView, KeysMoveTheViewWithinTheScreen) {
  // The 80x30 screen on an 80x24 terminal: 23 rows in view, first rows 0 to 7.
  struct Step {
    terminal::KeyKind key;
    bool moves;
    int firstRow;
  };
  const Step steps[] = {
      {terminal::KeyKind::kUp, false, 0},   {terminal::KeyKind::kDown, true, 1},
      {terminal::KeyKind::kDown, true, 2},  {terminal::KeyKind::kPageDown, true, 7},
      {terminal::KeyKind::kDown, false, 7}, {terminal::KeyKind::kPageUp, true, 0},
      {terminal::KeyKind::kEnd, true, 7},   {terminal::KeyKind::kUp, true, 6},
      {terminal::KeyKind::kHome, true, 0},  {terminal::KeyKind::kRight, false, 0},
      {terminal::KeyKind::kByte, false, 0}, {terminal::KeyKind::kKittyReply, false, 0},
  };
  ScreenView view;
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message()
                 << "key " << static_cast<int>(step.key) << " from row " << view.firstRow);
    const ViewLayout layout = layoutView(view, 80, 30, 80, 24);
    EXPECT_EQ(moveView(view, layout, 80, 30, step.key), step.moves);
    EXPECT_EQ(view.firstRow, step.firstRow);
  }
  moveView(view, layoutView(view, 80, 30, 80, 24), 80, 30, terminal::KeyKind::kEnd);
  EXPECT_EQ(hintOf(layoutView(view, 80, 30, 80, 24), 80, 30, 80),
            "rows 8-30 of 30: arrows, PgUp/PgDn, Home/End move the view, Enter continues");
}

TEST(ScreenView, PagesKeepOneRowInCommon) {
  ScreenView view;
  const ViewLayout layout = layoutView(view, 80, 100, 80, 25);  // 24 rows in view
  moveView(view, layout, 80, 100, terminal::KeyKind::kPageDown);
  EXPECT_EQ(view.firstRow, 23);
}

TEST(ScreenView, ColumnsMoveWhereTheyAreShort) {
  // The 90x24 screen on an 80x24 terminal: first columns 0 to 10.
  ScreenView view;
  ViewLayout layout = layoutView(view, 90, 24, 80, 24);
  EXPECT_TRUE(moveView(view, layout, 90, 24, terminal::KeyKind::kRight));
  EXPECT_EQ(view.firstColumn, 8);
  EXPECT_TRUE(moveView(view, layout, 90, 24, terminal::KeyKind::kRight));
  EXPECT_EQ(view.firstColumn, 10);
  EXPECT_FALSE(moveView(view, layout, 90, 24, terminal::KeyKind::kRight));
  EXPECT_TRUE(moveView(view, layout, 90, 24, terminal::KeyKind::kLeft));
  EXPECT_EQ(view.firstColumn, 2);
  layout = layoutView(view, 90, 24, 80, 24);
  EXPECT_EQ(hintOf(layout, 90, 24, 80, false),
            "rows 1-23 of 24, columns 3-82 of 90: arrows, PgUp/PgDn, Home/End move the view");
  EXPECT_TRUE(moveView(view, layout, 90, 24, terminal::KeyKind::kHome));
  EXPECT_EQ(view.firstColumn, 0);
}

TEST(ScreenView, ALargerTerminalBringsTheViewBack) {
  ScreenView view{7, 10};
  const ViewLayout layout = layoutView(view, 90, 30, 100, 40);
  EXPECT_EQ(windowOf(layout), "rows 0+30, columns 0+90");
  EXPECT_EQ(view.firstRow, 0);
  EXPECT_EQ(view.firstColumn, 0);
}

TEST(ScreenView, BringsACellIntoView) {
  ScreenView view;
  ViewLayout layout = layoutView(view, 90, 30, 80, 24);
  EXPECT_FALSE(bringIntoView(view, layout, 90, 30, 3, 22));  // in view already
  EXPECT_TRUE(bringIntoView(view, layout, 90, 30, 3, 29));
  EXPECT_EQ(view.firstRow, 7);
  EXPECT_TRUE(bringIntoView(view, layout, 90, 30, 85, 29));
  EXPECT_EQ(view.firstColumn, 6);
  layout = layoutView(view, 90, 30, 80, 24);
  EXPECT_TRUE(bringIntoView(view, layout, 90, 30, 0, 0));
  EXPECT_EQ(view.firstRow, 0);
  EXPECT_EQ(view.firstColumn, 0);
}

}  // namespace
}  // namespace screen
