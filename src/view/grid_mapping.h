#pragma once
// Where the days of a month sit in the 7 x 7 grid. Row 0 is the weekday header; the month's days
// follow from row 1 in weekday columns, the first column being the weekday FirstYoubi names.
// Cell indexes count row by row (row * 7 + col), so day d of the month is at DayOffset() + d.
//
//   GridMapping m(0, 2024, 5);   // Sunday first; 1 May 2024 is a Wednesday
//   m.CellOf(1 May 2024)         // {row 1, col 3}
//   m.CellOf(1 June 2024)        // nothing: not a day of the month
//   m.ColumnOf(Saturday)         // 6
//
// The queries are const and leave the grid alone: making a date's cell the current cell is the
// caller's step, and what a user sees as the current cell changes only there.

#include <chrono>
#include <optional>

namespace velkoro {

struct GridCell {
  int row = 0;
  int col = 0;
};

// The column of a weekday and the weekday of a column when the first column shows first_column
// (0 Sunday .. 6 Saturday, as FirstYoubi holds it).
int ColumnOfWeekday(int first_column, std::chrono::weekday weekday);
std::chrono::weekday WeekdayOfColumn(int first_column, int col);

class GridMapping {
 public:
  GridMapping(int first_column, int year, int month);

  int ColumnOf(std::chrono::weekday weekday) const {
    return ColumnOfWeekday(first_column_, weekday);
  }
  std::chrono::weekday WeekdayOf(int col) const { return WeekdayOfColumn(first_column_, col); }
  int DayOffset() const { return offset_; }
  // The cell of a date of the month, its time of day ignored; nothing for a date of another
  // month. A day of the month is never in the header row.
  std::optional<GridCell> CellOf(double date) const;

 private:
  int first_column_;
  int year_;
  int month_;
  int offset_;
};

}  // namespace velkoro
