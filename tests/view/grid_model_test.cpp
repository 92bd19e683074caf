/*
 * Exercises the grid model alone: its current cell, the ways of addressing a cell, refused input,
 * alignment, font and mouse events. SetRow and SetCol choose the current cell, and the setters
 * without coordinates then act on it, while the matrix and array accessors name a cell directly.
 * The refusal test compares a text snapshot from before and after each operation, so a setter must
 * check its input before it stores or announces anything.
 */
#include "view/grid_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/expect_raises.h"

namespace velkoro {
namespace {

constexpr OleColor kGreen = 0x0000FF00;

// Everything the grid shows, as one text, to see that a refused operation changed nothing.
std::string Snapshot(const GridModel& grid) {
  std::string s = std::to_string(grid.Row()) + "," + std::to_string(grid.Col()) + ";" +
                  std::to_string(grid.BackColorBkg()) + ";" + std::to_string(grid.BorderStyle()) +
                  ";" + std::to_string(grid.Width()) + "x" + std::to_string(grid.Height()) + ";" +
                  grid.Font()->name() + ";";
  // One index serves for both column widths and row heights, which works because the grid has as
  // many rows as columns, seven of each.
  for (int i = 0; i < GridModel::kCols; ++i) {
    s += std::to_string(grid.ColWidth(i)) + "/" + std::to_string(grid.RowHeight(i)) + "/" +
         std::to_string(grid.ColAlignment(i)) + ";";
  }
  for (int r = 0; r < GridModel::kRows; ++r) {
    for (int c = 0; c < GridModel::kCols; ++c) {
      s += grid.TextMatrix(r, c) + "|" + std::to_string(grid.CellBackColorAt(r, c)) + "|" +
           std::to_string(grid.CellForeColorAt(r, c)) + "|" +
           std::to_string(grid.CellAlignmentAt(r, c)) + ";";
    }
  }
  return s;
}

TEST(GridModel, TheCurrentCellIsWhereTextColoursAndAlignmentGo) {
  GridModel grid;
  grid.SetRow(2);
  grid.SetCol(5);
  grid.SetText("9");
  grid.SetCellBackColor(kGreen);
  grid.SetCellForeColor(kButtonText);
  grid.SetCellAlignment(GridModel::kAlignLeftTop);

  EXPECT_EQ(grid.TextMatrix(2, 5), "9");
  // The single index counts cells row by row, so row 2, column 5 is 2 * 7 + 5 = 19.
  EXPECT_EQ(grid.TextArray(2 * 7 + 5), "9");
  EXPECT_EQ(grid.CellBackColorAt(2, 5), kGreen);
  EXPECT_EQ(grid.CellForeColor(), kButtonText);
  EXPECT_EQ(grid.CellAlignmentAt(2, 5), GridModel::kAlignLeftTop);
  // The transposed cell is untouched.
  EXPECT_EQ(grid.TextMatrix(5, 2), "");
  // A cell that was never coloured reports the window colours, so these two also fix the defaults.
  EXPECT_EQ(grid.CellBackColorAt(5, 2), kWindow);
  EXPECT_EQ(grid.CellForeColorAt(5, 2), kWindowText);
}

TEST(GridModel, CellIndexRunsRowByRowWithSevenColumns) {
  struct Case {
    int index, row, col;
  };
  GridModel grid;
  // The indexes cover both corners, the step from the end of row 0 (6) to the start of row 1 (7),
  // and the last cell, 6 * 7 + 6 = 48.
  for (const Case& c :
       {Case{0, 0, 0}, Case{6, 0, 6}, Case{7, 1, 0}, Case{19, 2, 5}, Case{48, 6, 6}}) {
    const std::string text = "cell " + std::to_string(c.index);
    grid.SetTextArray(c.index, text);
    EXPECT_EQ(grid.TextMatrix(c.row, c.col), text);
    // Each cell is written by index and read by row and column, then written by row and column and
    // read as the current cell, so the three ways must reach the same text. What follows the
    // carriage return must come back too.
    grid.SetTextMatrix(c.row, c.col, text + "\r tag");
    grid.SetRow(c.row);
    grid.SetCol(c.col);
    EXPECT_EQ(grid.Text(), text + "\r tag");
  }
}

TEST(GridModel, RefusedValuesAndIndexesLeaveTheGridAsItWas) {
  struct Case {
    std::string_view what;
    PlatformError error;
    std::function<void(GridModel&)> operation;
  };
  const PlatformError kValue = PlatformError::kInvalidPropertyValue;
  const PlatformError kSubscript = PlatformError::kSubscriptOutOfRange;
  // The error depends on the role of the bad number. A value being assigned gives
  // kInvalidPropertyValue, and that includes the current row or column, so SetRow(7) and
  // ClickCell(3, 7) belong there. An index that picks a cell, column or row to read or write gives
  // kSubscriptOutOfRange, as in SetColWidth(7, 100), whereas SetColWidth(0, -1) has a good index
  // and a bad value.
  const std::vector<Case> cases = {
      {"row -1", kValue, [](GridModel& g) { g.SetRow(-1); }},
      {"row 7", kValue, [](GridModel& g) { g.SetRow(7); }},
      {"col 7", kValue, [](GridModel& g) { g.SetCol(7); }},
      {"back colour beyond BGR", kValue, [](GridModel& g) { g.SetCellBackColor(0x01000000); }},
      {"negative fore colour", kValue, [](GridModel& g) { g.SetCellForeColor(-5); }},
      {"system colour 31", kValue,
       [](GridModel& g) { g.SetBackColorBkg(static_cast<OleColor>(0x8000001Fu)); }},
      {"alignment 9", kValue, [](GridModel& g) { g.SetCellAlignment(9); }},
      {"column alignment -1", kValue, [](GridModel& g) { g.SetColAlignment(0, -1); }},
      {"negative column width", kValue, [](GridModel& g) { g.SetColWidth(0, -1); }},
      {"negative row height", kValue, [](GridModel& g) { g.SetRowHeight(6, -14); }},
      {"column 7 width", kSubscript, [](GridModel& g) { g.SetColWidth(7, 100); }},
      {"row -1 height", kSubscript, [](GridModel& g) { g.SetRowHeight(-1, 100); }},
      {"text of row 7", kSubscript, [](GridModel& g) { g.SetTextMatrix(7, 0, "x"); }},
      {"text of cell 49", kSubscript, [](GridModel& g) { g.SetTextArray(49, "x"); }},
      {"read cell -1", kSubscript, [](GridModel& g) { (void)g.TextArray(-1); }},
      {"read colour of column 7", kSubscript, [](GridModel& g) { (void)g.CellBackColorAt(0, 7); }},
      {"negative width", kValue, [](GridModel& g) { g.SetWidth(-1); }},
      {"negative height", kValue, [](GridModel& g) { g.SetHeight(-1); }},
      {"border style 2", kValue, [](GridModel& g) { g.SetBorderStyle(2); }},
      {"no font", kValue, [](GridModel& g) { g.SetFont(nullptr); }},
      {"click beyond the last column", kValue, [](GridModel& g) { g.ClickCell(3, 7); }},
  };
  for (const Case& c : cases) {
    GridModel grid;
    // The current cell is moved before the listener is added, so these two changes are not counted
    // as notes. It also lies off the origin, so a refused operation that reset it would show in
    // the snapshot.
    grid.SetRow(3);
    grid.SetCol(4);
    int notes = 0;
    grid.Subscribe([&](const Change&) { ++notes; });
    bool clicked = false;
    grid.OnClick([&] { clicked = true; });
    const std::string before = Snapshot(grid);
    EXPECT_RAISES(c.operation(grid), c.error, Description(c.error)) << c.what;
    EXPECT_EQ(Snapshot(grid), before) << c.what;
    EXPECT_EQ(notes, 0) << c.what;
    EXPECT_FALSE(clicked) << c.what;
  }
}

TEST(GridModel, ACellWithoutAnAlignmentOfItsOwnFollowsItsColumn) {
  GridModel grid;
  grid.SetColAlignment(2, GridModel::kAlignCentreCentre);
  EXPECT_EQ(grid.CellAlignmentAt(1, 2), GridModel::kAlignCentreCentre);

  grid.SetRow(1);
  grid.SetCol(2);
  grid.SetCellAlignment(GridModel::kAlignLeftTop);
  // Cell (1, 2) now has an alignment of its own, so this column change must pass it by. Cell (3,
  // 2) has none and takes the new column value, which means the column is looked up on reading and
  // not copied into cells earlier.
  grid.SetColAlignment(2, GridModel::kAlignCentreTop);
  EXPECT_EQ(grid.CellAlignmentAt(1, 2), GridModel::kAlignLeftTop);
  EXPECT_EQ(grid.CellAlignmentAt(3, 2), GridModel::kAlignCentreTop);
}

TEST(GridModel, TheFontIsSharedByReference) {
  GridModel grid;
  EXPECT_EQ(grid.Font()->name(), "ＭＳ Ｐゴシック");
  EXPECT_EQ(grid.Font()->size(), 9);

  // The test keeps its own pointer to the font and changes it from both ends: bold set here is
  // seen through the grid, and size 14 set through the grid is seen here. SetFont must therefore
  // store the pointer, not a copy of the font.
  auto font = std::make_shared<Font>("Noto Sans CJK JP", 11);
  grid.SetFont(font);
  font->set_bold(true);
  EXPECT_EQ(grid.Font().get(), font.get());
  EXPECT_TRUE(grid.Font()->bold());
  grid.Font()->set_size(14);
  EXPECT_EQ(font->size(), 14);
}

TEST(GridModel, AClickMakesTheClickedCellCurrentBeforeClickIsRaised) {
  GridModel grid;
  std::vector<std::pair<int, int>> seen;
  // The position is read inside the handler, so a grid that raised the click first and moved
  // afterwards would record the previous cell, here something other than (4, 6) for the first
  // click.
  grid.OnClick([&] { seen.emplace_back(grid.Row(), grid.Col()); });
  grid.ClickCell(4, 6);
  grid.ClickCell(1, 0);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 6}, {1, 0}}));
}

TEST(GridModel, AMouseMoveIsPassedOnAsReported) {
  GridModel grid;
  float seen_x = 0, seen_y = 0;
  int seen_button = -1, seen_shift = -1;
  grid.MoveMouse(0, 0, 1, 1);  // nobody listens yet: nothing happens
  grid.OnMouseMove([&](int button, int shift, float x, float y) {
    seen_button = button, seen_shift = shift, seen_x = x, seen_y = y;
  });
  // Both coordinates can be held exactly in a float, so plain equality is enough here.
  grid.MoveMouse(1, 2, 735.5f, 1210.f);
  EXPECT_EQ(seen_button, 1);
  EXPECT_EQ(seen_shift, 2);
  EXPECT_EQ(seen_x, 735.5f);
  EXPECT_EQ(seen_y, 1210.f);
}

}  // namespace
}  // namespace velkoro
