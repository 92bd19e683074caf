#pragma once
// Where the days of a month sit in the 7 x 7 grid. Row 0 is the weekday header; the month's days
// follow from row 1 in weekday columns, the first column being the weekday FirstYoubi names.
// Cell indexes count row by row (row * 7 + col), so day d of the month is at DayOffset() + d.
//
//   GridMapping m(FirstColumn(Sunday), 2024y / May);   // 1 May 2024 is a Wednesday
//   m.CellOf(1 May 2024)         // {row 1, col 3}
//   m.CellOf(1 June 2024)        // nothing: not a day of the month
//   m.ColumnOf(Saturday)         // 6
//
// The queries are const and leave the grid alone: making a date's cell the current cell is the
// caller's step, and what a user sees as the current cell changes only there.

#include <chrono>
#include <optional>

#include "platform/ole_date.h"

namespace velkoro {

struct GridCell {
  int row = 0;
  int col = 0;
};

// The weekday of the grid's first column. The host numbers it as FirstYoubi holds it, 0 Sunday
// to 6 Saturday; a number outside 0-6 (a value set at design time is not checked) names no
// weekday and is kept, so that the grid is laid out as it always was for such a number.
class FirstColumn {
 public:
  explicit FirstColumn(std::chrono::weekday weekday)
      : weekday_(weekday), number_(static_cast<int>(SundayFirstIndex(weekday))) {}
  static FirstColumn FromHostNumber(int number);

  // Nothing for a host number outside 0-6.
  std::optional<std::chrono::weekday> weekday() const { return weekday_; }
  int host_number() const { return number_; }

 private:
  FirstColumn(std::optional<std::chrono::weekday> weekday, int number)
      : weekday_(weekday), number_(number) {}
  std::optional<std::chrono::weekday> weekday_;
  int number_;
};

// The column of a weekday and the weekday of a grid column (0-6) under a first column. A column
// outside the grid, or one a first column outside 0-6 does not reach, names no weekday (the
// result is not ok()).
int ColumnOfWeekday(FirstColumn first, std::chrono::weekday weekday);
std::chrono::weekday WeekdayOfColumn(FirstColumn first, int col);

class GridMapping {
 public:
  GridMapping(FirstColumn first, std::chrono::year_month month);

  int ColumnOf(std::chrono::weekday weekday) const { return ColumnOfWeekday(first_, weekday); }
  std::chrono::weekday WeekdayOf(int col) const { return WeekdayOfColumn(first_, col); }
  int DayOffset() const { return offset_; }
  // The cell of a day of the month; nothing for a day of another month. A day of the month is
  // never in the header row.
  std::optional<GridCell> CellOf(DateKey day) const;

 private:
  FirstColumn first_;
  std::chrono::year_month month_;
  int offset_;
};

}  // namespace velkoro
