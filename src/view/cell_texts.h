#pragma once
// One text per cell of the calendar grid, addressed by row and column as the grid addresses its
// cells. Painting keeps the holiday and user-date names of each day's cell in these, and the
// tooltip reads them back for the cell under the pointer.

#include <array>
#include <cstddef>
#include <string>

#include "view/grid_model.h"

namespace velkoro {

class CellTexts {
 public:
  // The row and column lie inside the grid.
  std::string& At(int row, int col) { return texts_[Slot(row, col)]; }
  const std::string& At(int row, int col) const { return texts_[Slot(row, col)]; }
  void Clear() { texts_.fill(std::string()); }

 private:
  static size_t Slot(int row, int col) { return static_cast<size_t>(row * GridModel::kCols + col); }

  std::array<std::string, GridModel::kCellCount> texts_;
};

}  // namespace velkoro
