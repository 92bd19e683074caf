#include "view/grid_mapping.h"

#include <gtest/gtest.h>

#include "platform/ole_date.h"

namespace velkoro {
namespace {

using std::chrono::Saturday;
using std::chrono::Sunday;

double Day(int y, int m, int d) {
  return ToSerial(DaySerial({y, m, d}));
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
    const CivilDate d = CivilFromDay(WholeDay(c.date));
    std::optional<GridCell> cell = GridMapping(c.first_column, d.year, d.month).CellOf(c.date);
    ASSERT_TRUE(cell) << c.date;
    EXPECT_EQ(cell->row, c.row) << c.date << " first column " << c.first_column;
    EXPECT_EQ(cell->col, c.col) << c.date << " first column " << c.first_column;
  }
  EXPECT_FALSE(GridMapping(0, 2024, 5).CellOf(Day(2024, 6, 1)));
}

TEST(GridMapping, ColumnsAndWeekdaysFollowTheFirstColumn) {
  EXPECT_EQ(GridMapping(0, 2024, 5).ColumnOf(Saturday), 6);
  EXPECT_EQ(GridMapping(1, 2024, 5).ColumnOf(Sunday), 6);
  EXPECT_EQ(GridMapping(1, 2024, 5).WeekdayOf(5), Saturday);
  EXPECT_EQ(WeekdayOfColumn(6, 1), Sunday);
  // A first column no check has seen names no weekday rather than wrapping onto Sunday.
  EXPECT_NE(WeekdayOfColumn(9, 5), Sunday);
}

}  // namespace
}  // namespace velkoro
