#include "view/layout.h"

#include <gtest/gtest.h>

namespace velkoro {
namespace {

class LayoutTest : public ::testing::Test {
 protected:
  // The grid as the control sets it up at creation, before the first resize.
  void SetUp() override {
    for (int i = 0; i < 7; ++i) {
      form.GridCal.SetColWidth(i, 478);
      form.GridCal.SetRowHeight(i, 300);
    }
  }

  void ExpectColumnsAndRows(int32_t col_width, int32_t row_height) {
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(form.GridCal.ColWidth(i), col_width) << "column " << i;
      EXPECT_EQ(form.GridCal.RowHeight(i), row_height) << "row " << i;
    }
  }

  void ExpectButtonLefts(int32_t first, int32_t back, int32_t fore, int32_t last) {
    EXPECT_EQ(form.CmdFirst.Left(), first);
    EXPECT_EQ(form.CmdBack.Left(), back);
    EXPECT_EQ(form.CmdFore.Left(), fore);
    EXPECT_EQ(form.CmdLast.Left(), last);
  }

  Constituents form;
};

TEST_F(LayoutTest, ANewlyPlacedControl) {
  for (bool three_d_with_border : {false, true}) {
    LayOutConstituents(form, kNewControlWidth, kNewControlHeight, three_d_with_border);
    EXPECT_EQ(form.GridCal.Top(), 485);
    EXPECT_EQ(form.GridCal.Width(), 3362);
    EXPECT_EQ(form.GridCal.Left(), three_d_with_border ? 99 : 109);
    EXPECT_EQ(form.GridCal.Height(), 2209);
    ExpectColumnsAndRows(471, 312);
    EXPECT_EQ(form.CmbSelMonth.Left(), 970);
    ExpectButtonLefts(275, 590, 2660, 2975);
    for (const ButtonModel* button : form.Buttons()) {
      EXPECT_EQ(button->Top(), 128);
      EXPECT_EQ(button->Width(), 315);
      EXPECT_EQ(button->Height(), 315);
    }
    EXPECT_EQ(form.CmbSelMonth.Top(), 120);
    EXPECT_EQ(form.CmbSelMonth.Width(), 1620);
    EXPECT_EQ(form.CmbSelMonth.Height(), 315);
  }
}

// Column width (201 - 300) / 7 rounds to -14, which the grid refuses: its columns and width stay.
TEST_F(LayoutTest, ANarrowControlKeepsItsColumnsAndLaysOutTheRest) {
  LayOutConstituents(form, 201, kNewControlHeight, false);
  ExpectColumnsAndRows(478, 312);
  EXPECT_EQ(form.GridCal.Width(), 3360);
  EXPECT_EQ(form.GridCal.Left(), -1590);  // (201 - 3360) / 2 - 10 = -1589.5, to even
  EXPECT_EQ(form.GridCal.Height(), 2209);
  EXPECT_EQ(form.CmbSelMonth.Left(), -729);  // -1419 div 2 truncates to -709
  ExpectButtonLefts(-1424, -1109, 961, 1276);
}

// Row height (300 - 485 - 150) / 7 rounds to -48: grid height -311 and the rows are refused.
TEST_F(LayoutTest, AVeryLowControlKeepsItsRowsAndGridHeight) {
  LayOutConstituents(form, kNewControlWidth, 300, false);
  ExpectColumnsAndRows(471, 300);
  EXPECT_EQ(form.GridCal.Height(), 2235);
  EXPECT_EQ(form.GridCal.Width(), 3362);
  EXPECT_EQ(form.CmbSelMonth.Left(), 970);
}

TEST_F(LayoutTest, SixteenBitOverflowsSkipOnlyTheirStep) {
  // (300000 - 300) / 7 does not fit 16 bits: no column step; the grid is centred as it is.
  LayOutConstituents(form, 300000, kNewControlHeight, false);
  ExpectColumnsAndRows(478, 312);
  EXPECT_EQ(form.GridCal.Left(), 148310);
  EXPECT_EQ(form.CmbSelMonth.Left(), 149170);

  // Row height 5000 fits, but 5000 * 7 + 25 does not: the rows change, the grid height not.
  LayOutConstituents(form, kNewControlWidth, 35635, false);
  ExpectColumnsAndRows(471, 5000);
  EXPECT_EQ(form.GridCal.Height(), 2209);
}

TEST_F(LayoutTest, HalvesRoundToEven) {
  struct Case {
    double width, height;
    int32_t col_width, row_height, combo_left;
  };
  const Case cases[] = {
      // (W - 300) / 7 = 470.5, (H - 635) / 7 = 312.5, nearest(W - 1620) = nearest(1973.5)
      {3593.5, 2822.5, 470, 312, 967},
      // 471.5, 313.5, nearest(1980.5)
      {3600.5, 2829.5, 472, 314, 970},
  };
  for (const Case& c : cases) {
    LayOutConstituents(form, c.width, c.height, false);
    ExpectColumnsAndRows(c.col_width, c.row_height);
    EXPECT_EQ(form.CmbSelMonth.Left(), c.combo_left) << c.width;
  }
}

TEST_F(LayoutTest, FollowsTheComboAndTheButtonWidthsAsTheyAre) {
  form.CmbSelMonth.SetTop(200);
  form.CmbSelMonth.SetHeight(400);
  form.CmbSelMonth.SetWidth(1600);
  form.CmdBack.SetWidth(400);
  form.CmdFore.SetWidth(200);
  LayOutConstituents(form, kNewControlWidth, kNewControlHeight, false);
  EXPECT_EQ(form.GridCal.Top(), 650);
  EXPECT_EQ(form.GridCal.RowHeight(0), 289);  // (2820 - 650 - 150) / 7 = 288.57
  EXPECT_EQ(form.CmbSelMonth.Left(), 980);
  ExpectButtonLefts(200, 515, 2650, 2850);
  EXPECT_EQ(form.CmdFirst.Top(), 208);
}

}  // namespace
}  // namespace velkoro
