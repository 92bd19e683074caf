#include <gtest/gtest.h>

#include "core/control_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::BagKey;
using test::ControlTest;

// The grid after the first resize of a new control is 3362 x 2209 twips: cells of 480 x 315.
constexpr double kCellWidth = 3362 / 7;
constexpr double kCellHeight = 2209 / 7;

class TooltipTest : public ControlTest {
 protected:
  Velkoro& OnSeptember2009() {
    Velkoro& c = Loaded();
    c.Resize();
    c.RestrictPage(2009, 9, 2009, 9);
    return c;
  }
  // Moves the pointer to the middle of a cell.
  std::string TipAt(int row, int col) {
    grid().MoveMouse(0, 0, static_cast<float>((col + 0.5) * kCellWidth),
                     static_cast<float>((row + 0.5) * kCellHeight));
    return grid().ToolTipText();
  }
};

TEST_F(TooltipTest, ShowsTheHolidayAndTheRokuyouOfTheDayUnderThePointer) {
  host.bag().Set(BagKey("TipRokuyou"), int16_t{1});
  OnSeptember2009();
  // 21 September 2009 (敬老の日) sits in row 4, column 1; it is day 3 of lunar month 8: (3 + 1) mod 6 = 4, 仏滅.
  EXPECT_EQ(TipAt(4, 1), "敬老の日 , 仏滅");
  EXPECT_EQ(grid().Row(), 4);
  EXPECT_EQ(grid().Col(), 1);
  EXPECT_EQ(TipAt(4, 2), "休日 , 大安");  // the sandwiched day, without its mark
}

TEST_F(TooltipTest, EachKindOfTextNeedsItsProperty) {
  host.bag().Set(BagKey("UserDate"), Variant("09/21:記念日"));
  for (const char* key : {"TipHolyDay", "TipUserDate", "TipRokuyou", "TipTag"}) {
    host.bag().Set(BagKey(key), int16_t{0});
  }
  OnSeptember2009();
  EXPECT_EQ(TipAt(4, 1), "");
  host.bag().Set(BagKey("TipUserDate"), int16_t{1});
  OnSeptember2009();
  EXPECT_EQ(TipAt(4, 1), "記念日");  // no separator before the only text
  EXPECT_EQ(TipAt(4, 4), "");         // a plain day
}

TEST_F(TooltipTest, EmptyCellsClearTheTipAndTheHeaderLeavesIt) {
  OnSeptember2009();
  EXPECT_EQ(TipAt(4, 1), "敬老の日");
  EXPECT_EQ(TipAt(0, 3), "敬老の日");  // over the weekday header nothing changes
  EXPECT_EQ(TipAt(1, 0), "");          // before the first of the month
}

TEST_F(TooltipTest, AGridTooSmallToHoldCellsIgnoresThePointer) {
  OnSeptember2009();
  EXPECT_EQ(TipAt(4, 1), "敬老の日");
  grid().SetHeight(6);
  grid().MoveMouse(0, 0, 500, 3);
  EXPECT_EQ(grid().ToolTipText(), "敬老の日");
  EXPECT_EQ(grid().Row(), 4);
}

}  // namespace
}  // namespace velkoro
