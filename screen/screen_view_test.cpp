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

std::string hintOf(const ViewLayout& layout, int screenColumns, int screenRows,
                   int terminalColumns) {
  std::string hint;
  appendViewHint(layout, screenColumns, screenRows, terminalColumns, hint);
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
       "rows 1-23 of 30: arrows move, Enter continues"},
      {"columns short", 90, 24, 80, 40, "rows 0+24, columns 0+80, hint",
       "columns 1-80 of 90: arrows move, Enter continues"},
      // The hint's row makes the rows short too.
      {"both short", 90, 24, 80, 24, "rows 0+23, columns 0+80, hint",
       "rows 1-23 of 24, columns 1-80 of 90: arrows move, Enter continues"},
      {"hint cut to the width", 80, 30, 7, 3, "rows 0+2, columns 0+7, hint", "rows 1"},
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
            "rows 8-30 of 30: arrows move, Enter continues");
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
  EXPECT_EQ(hintOf(layout, 90, 24, 80),
            "rows 1-23 of 24, columns 3-82 of 90: arrows move, Enter continues");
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
