/*
 * Works through the grid's current cell, moving it first and then setting colours or text there,
 * so a caller that needs the old position must restore it.
 */
#include "view/month_painter.h"

namespace velkoro {

void MonthPainter::Paint(CellColor which, int32_t color) {
  if (which == CellColor::kBack) {
    grid_.SetCellBackColor(color);
  } else {
    grid_.SetCellForeColor(color);
  }
}

bool MonthPainter::MakeCurrent(const GridMapping& month, DateKey day) {
  const std::optional<GridCell> cell = month.CellOf(day);
  if (!cell) return false;
  grid_.SetRow(cell->row);
  grid_.SetCol(cell->col);
  return true;
}

// Leaves the current cell at row 6 of this column.
void MonthPainter::PaintColumn(int col, CellColor which, int32_t color) {
  grid_.SetCol(col);
  for (int row = 0; row < GridModel::kRows; ++row) {
    grid_.SetRow(row);
    Paint(which, color);
  }
}

// Starts at row 1 so that the weekday header survives, and ends with the bottom-right cell
// current.
void MonthPainter::ClearDayCells(int32_t back, int32_t fore, int alignment) {
  for (int row = 1; row < GridModel::kRows; ++row) {
    grid_.SetRow(row);
    for (int col = 0; col < GridModel::kCols; ++col) {
      grid_.SetCol(col);
      grid_.SetText("");
      grid_.SetCellBackColor(back);
      grid_.SetCellForeColor(fore);
      grid_.SetCellAlignment(alignment);
    }
  }
}

}  // namespace velkoro
