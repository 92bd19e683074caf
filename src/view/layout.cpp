#include "view/layout.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/errors.h"
#include "platform/variant.h"

namespace velkoro {
namespace {

// Room kept free of columns and rows: the grid's borders and the margins around it.
constexpr double kHorizontalMargin = 300;
constexpr double kBottomMargin = 150;
constexpr int32_t kGapBelowCombo = 50;
// The grid is wider and higher than its cells by its borders.
constexpr int32_t kGridWidthExtra = 40;
constexpr int32_t kGridWidthExtraAfter = 25;
constexpr int32_t kGridHeightExtra = 25;
// How far left of centre the grid sits; a 3D border is thicker.
constexpr int32_t kGridShift = 10;
constexpr int32_t kGridShiftThreeD = 20;
constexpr int32_t kComboShift = 20;
// Gaps between the combo and the inner buttons, and how far the buttons sit below its top.
constexpr int32_t kGapBeforeCombo = 65;
constexpr int32_t kGapAfterCombo = 70;
constexpr int32_t kButtonDrop = 8;

template <typename Int>
Int Narrow(int64_t value) {
  if (value < std::numeric_limits<Int>::min() || value > std::numeric_limits<Int>::max()) {
    Raise(PlatformError::kOverflow);
  }
  return static_cast<Int>(value);
}

// The nearest integer, halves to even, refused with an overflow when it does not fit.
template <typename Int>
Int Nearest(double value) {
  const double rounded = RoundHalfEven(value);
  if (!std::isfinite(rounded) || rounded < std::numeric_limits<Int>::min() ||
      rounded > std::numeric_limits<Int>::max()) {
    Raise(PlatformError::kOverflow);
  }
  return static_cast<Int>(rounded);
}

template <typename Step>
void RunStep(Step&& step) {
  try {
    step();
  } catch (const AutomationError&) {
    // A failed step is skipped; the layout goes on with the next.
  }
}

int32_t GridTop(const ComboModel& combo) {
  return Narrow<int32_t>(int64_t{combo.Top()} + combo.Height() + kGapBelowCombo);
}

// The grid is narrowed to nothing while its columns change, so that a drawn grid never shows
// scroll bars in between; when a width is refused the grid gets its old width back.
void SizeColumns(GridModel& grid, int16_t col_width) {
  const int32_t old_width = grid.Width();
  try {
    grid.SetWidth(0);
    int64_t sum = 0;
    for (int col = 0; col < GridModel::kCols; ++col) {
      grid.SetColWidth(col, col_width);
      sum += grid.ColWidth(col);
    }
    grid.SetWidth(Narrow<int32_t>(sum + kGridWidthExtra));
    grid.SetWidth(Narrow<int32_t>(int64_t{grid.Width()} + kGridWidthExtraAfter));
  } catch (const AutomationError&) {
    grid.SetWidth(old_width);
    throw;
  }
}

void CentreGrid(GridModel& grid, double width, bool three_d_with_border) {
  const int32_t shift = three_d_with_border ? kGridShiftThreeD : kGridShift;
  grid.SetLeft(Nearest<int32_t>((width - grid.Width()) / 2 - shift));
}

void SizeRows(GridModel& grid, int16_t row_height) {
  for (int row = 0; row < GridModel::kRows; ++row) grid.SetRowHeight(row, row_height);
}

void CentreCombo(ComboModel& combo, double width) {
  const int32_t free = Nearest<int32_t>(width - combo.Width());
  combo.SetLeft(Narrow<int32_t>(int64_t{free / 2} - kComboShift));
}

void PlaceButtonLefts(Constituents& form) {
  const int64_t combo_left = form.CmbSelMonth.Left();
  const int64_t combo_right = combo_left + form.CmbSelMonth.Width();
  const int64_t back_left = combo_left - form.CmdBack.Width() - kGapBeforeCombo;
  const int64_t fore_left = combo_right + kGapAfterCombo;
  RunStep([&] { form.CmdBack.SetLeft(Narrow<int32_t>(back_left)); });
  RunStep([&] { form.CmdFore.SetLeft(Narrow<int32_t>(fore_left)); });
  RunStep([&] { form.CmdLast.SetLeft(Narrow<int32_t>(fore_left + form.CmdFore.Width())); });
  RunStep([&] { form.CmdFirst.SetLeft(Narrow<int32_t>(back_left - form.CmdFirst.Width())); });
}

void PlaceButtonTops(Constituents& form) {
  RunStep([&] {
    const int32_t top = Narrow<int32_t>(int64_t{form.CmbSelMonth.Top()} + kButtonDrop);
    for (ButtonModel* button : form.Buttons()) button->SetTop(top);
  });
}

}  // namespace

void LayOutConstituents(Constituents& form, double width, double height, bool three_d_with_border) {
  GridModel& grid = form.GridCal;
  ComboModel& combo = form.CmbSelMonth;
  // A size that could not be computed leaves the steps that apply it nothing to do.
  std::optional<int16_t> col_width;
  std::optional<int16_t> row_height;

  RunStep([&] { grid.SetTop(GridTop(combo)); });
  RunStep([&] { col_width = Nearest<int16_t>((width - kHorizontalMargin) / GridModel::kCols); });
  if (col_width) RunStep([&] { SizeColumns(grid, *col_width); });
  RunStep([&] { CentreGrid(grid, width, three_d_with_border); });
  RunStep([&] {
    row_height = Nearest<int16_t>((height - GridTop(combo) - kBottomMargin) / GridModel::kRows);
  });
  if (row_height) {
    RunStep([&] {
      grid.SetHeight(Narrow<int16_t>(int32_t{*row_height} * GridModel::kRows + kGridHeightExtra));
    });
    RunStep([&] { SizeRows(grid, *row_height); });
  }
  RunStep([&] { CentreCombo(combo, width); });
  PlaceButtonLefts(form);
  PlaceButtonTops(form);
}

}  // namespace velkoro
