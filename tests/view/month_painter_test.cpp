#include "view/month_painter.h"

#include <gtest/gtest.h>

#include "platform/ordered_dict.h"

namespace velkoro {
namespace {

using std::chrono::May;
using std::chrono::year;

DateKey Day(int y, unsigned m, unsigned d) {
  return DateKey(year{y} / std::chrono::month{m} / std::chrono::day{d});
}

// May 2024 under a Sunday first column: 1 May is a Wednesday, at row 1, column 3.
const GridMapping kMay2024(FirstColumn(std::chrono::Sunday), year{2024} / May);

TEST(MonthPainterTest, PaintsTheDaysOfTheMonthOnlyTheColourAskedAndKeepsTheCurrentCell) {
  GridModel grid;
  MonthPainter painter(grid);
  grid.SetRow(6);
  grid.SetCol(6);
  OrderedDict<DateKey, std::string> days;
  days.Set(Day(2024, 5, 1), "");
  days.Set(Day(2024, 5, 31), "");
  days.Set(Day(2024, 6, 1), "");  // another month: no cell here
  painter.PaintDays(kMay2024, days, CellColor::kBack, 0x123456);
  painter.PaintDays(kMay2024, days, CellColor::kFore, 0x654321);
  EXPECT_EQ((std::vector<int>{grid.Row(), grid.Col()}), (std::vector<int>{6, 6}));
  EXPECT_EQ(grid.CellBackColorAt(1, 3), 0x123456);  // 1 May
  EXPECT_EQ(grid.CellForeColorAt(1, 3), 0x654321);
  EXPECT_EQ(grid.CellBackColorAt(5, 5), 0x123456);  // 31 May, a Friday
  // 1 June would be the cell after 31 May: it is left alone.
  EXPECT_EQ(grid.CellBackColorAt(5, 6), GridModel().CellBackColorAt(5, 6));
}

TEST(MonthPainterTest, MakeCurrentMovesOnlyToADayOfTheMonth) {
  GridModel grid;
  MonthPainter painter(grid);
  EXPECT_FALSE(painter.MakeCurrent(kMay2024, Day(2024, 4, 30)));
  EXPECT_EQ((std::vector<int>{grid.Row(), grid.Col()}), (std::vector<int>{0, 0}));
  EXPECT_TRUE(painter.MakeCurrent(kMay2024, Day(2024, 5, 1)));
  EXPECT_EQ((std::vector<int>{grid.Row(), grid.Col()}), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace velkoro
