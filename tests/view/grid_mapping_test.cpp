#include "view/grid_mapping.h"

#include <gtest/gtest.h>

#include "platform/ole_date.h"

namespace velkoro {
namespace {

using std::chrono::Saturday;
using std::chrono::Sunday;

double Day(int y, int m, int d) {
  return ToSerial(DateKey(std::chrono::year{y} / m / d));
}

std::chrono::year_month May2024() {
  return std::chrono::year{2024} / std::chrono::May;
}

TEST(GridMapping, DaysSitInTheirWeekdayColumnsFromRowOne) {
  struct Case {
    int first_column;
    double date;
    int row, col;
  };
  for (const Case& c : {Case{0, Day(2024, 5, 1), 1, 3}, Case{0, Day(2024, 5, 31), 5, 5},
                        Case{1, Day(2024, 5, 1), 1, 2}, Case{6, Day(2024, 5, 4), 2, 0},
                        Case{0, Day(2024, 6, 30), 6, 0}, Case{0, Day(2024, 5, 1) + 0.75, 1, 3}}) {
    const std::chrono::year_month_day d = WholeDay(c.date).YearMonthDay();
    std::optional<GridCell> cell = GridMapping(FirstColumn::FromHostNumber(c.first_column),
                                               May2024().year() / MonthNumber(d.month()))
                                       .CellOf(ToDateKey(c.date));
    ASSERT_TRUE(cell) << c.date;
    EXPECT_EQ(cell->row, c.row) << c.date << " first column " << c.first_column;
    EXPECT_EQ(cell->col, c.col) << c.date << " first column " << c.first_column;
  }
  EXPECT_FALSE(GridMapping(FirstColumn(Sunday), May2024()).CellOf(ToDateKey(Day(2024, 6, 1))));
  EXPECT_FALSE(GridMapping(FirstColumn(Sunday), May2024()).CellOf(ToDateKey(Day(2023, 5, 1))));
}

TEST(GridMapping, ColumnsAndWeekdaysFollowTheFirstColumn) {
  EXPECT_EQ(GridMapping(FirstColumn::FromHostNumber(0), May2024()).ColumnOf(Saturday), 6);
  EXPECT_EQ(GridMapping(FirstColumn::FromHostNumber(1), May2024()).ColumnOf(Sunday), 6);
  EXPECT_EQ(GridMapping(FirstColumn::FromHostNumber(1), May2024()).WeekdayOf(5), Saturday);
  EXPECT_EQ(WeekdayOfColumn(FirstColumn::FromHostNumber(6), 1), Sunday);
  // Every first column 0-6 is a weekday, and its columns and weekdays map onto each other.
  for (int number = 0; number <= 6; ++number) {
    const FirstColumn first = FirstColumn::FromHostNumber(number);
    ASSERT_TRUE(first.weekday()) << number;
    EXPECT_EQ(first.host_number(), number);
    EXPECT_EQ(ColumnOfWeekday(first, *first.weekday()), 0) << number;
    for (int col = 0; col < 7; ++col) {
      EXPECT_EQ(ColumnOfWeekday(first, WeekdayOfColumn(first, col)), col) << number << " " << col;
    }
    EXPECT_FALSE(WeekdayOfColumn(first, 7).ok()) << number;  // outside the grid
    EXPECT_FALSE(WeekdayOfColumn(first, -1).ok()) << number;
  }
}

// FirstYoubi set at design time is not checked: a number outside 0-6 names no weekday, and the
// grid keeps the layout it has always had for it. The days sit as for the number counted round
// the week, while the columns move by at most one week, so that some weekdays and columns fall
// outside the grid or name no weekday.
TEST(GridMapping, AFirstColumnOutsideTheWeekKeepsItsLayout) {
  // 0 Sunday .. 6 Saturday, -1 for no weekday.
  auto number_or_none = [](std::chrono::weekday w) {
    return w.ok() ? static_cast<int>(SundayFirstIndex(w)) : -1;
  };
  struct Case {
    int number;
    int offset;  // 1 May 2024 (a Wednesday) is at offset + 1
    int sunday_col, saturday_col;
    std::chrono::weekday col0, col5;  // not ok(): no weekday
  };
  const std::chrono::weekday none{255u};
  for (const Case& c :
       {Case{7, 9, 0, 6, Sunday, std::chrono::Friday},
        Case{9, 7, -2, 4, std::chrono::Tuesday, none}, Case{13, 10, -6, 0, Saturday, none},
        Case{-1, 10, 1, 7, none, std::chrono::Thursday}, Case{-8, 10, 8, 14, none, none}}) {
    const FirstColumn first = FirstColumn::FromHostNumber(c.number);
    EXPECT_FALSE(first.weekday()) << c.number;
    EXPECT_EQ(first.host_number(), c.number);
    const GridMapping mapping(first, May2024());
    EXPECT_EQ(mapping.DayOffset(), c.offset) << c.number;
    EXPECT_EQ(mapping.ColumnOf(Sunday), c.sunday_col) << c.number;
    EXPECT_EQ(mapping.ColumnOf(Saturday), c.saturday_col) << c.number;
    EXPECT_EQ(number_or_none(mapping.WeekdayOf(0)), number_or_none(c.col0)) << c.number;
    EXPECT_EQ(number_or_none(mapping.WeekdayOf(5)), number_or_none(c.col5)) << c.number;
  }
}

}  // namespace
}  // namespace velkoro
