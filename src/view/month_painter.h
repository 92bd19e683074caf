#pragma once
// Puts a month's colours and texts into the grid. Where a day's cell is comes from the month's
// GridMapping; which colour a day gets is the control's decision (it knows the precedence of
// selection, own colours, closures, holidays and user dates), and the painter carries it out.
//
// Invariants:
// - painting a set of days leaves the grid's current cell where it was;
// - a day outside the month given is never painted: it has no cell there.

#include <cstdint>

#include "platform/ole_date.h"
#include "view/grid_mapping.h"
#include "view/grid_model.h"

namespace velkoro {

// Which of a cell's colours a paint sets.
enum class CellColor { kBack, kFore };

class MonthPainter {
 public:
  explicit MonthPainter(GridModel& grid) : grid_(grid) {}

  // Sets the current cell's colour.
  void Paint(CellColor which, int32_t color);
  // Makes the day's cell current; false, and the grid left alone, when the day is not one of
  // the month's.
  bool MakeCurrent(const GridMapping& month, DateKey day);
  // Paints the cell of each day of `days` (anything with ForEach(day, value)) that lies in the
  // month.
  template <typename Days>
  void PaintDays(const GridMapping& month, const Days& days, CellColor which, int32_t color) {
    grid_.KeepingCurrentCell([&] {
      days.ForEach([&](DateKey day, const auto&) {
        if (MakeCurrent(month, day)) Paint(which, color);
      });
    });
  }
  // Paints a whole column, header row included.
  void PaintColumn(int col, CellColor which, int32_t color);
  // Empties every day cell and gives it the plain colours and alignment.
  void ClearDayCells(int32_t back, int32_t fore, int alignment);

 private:
  GridModel& grid_;
};

}  // namespace velkoro
