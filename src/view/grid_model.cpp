/*
 * Keeps the state of a 7 by 7 calendar grid and guards changes to it. The property setters check
 * index and value first, so a refused call raises before anything is changed, and then pass the
 * new value to the inherited Update with the aspect it belongs to. Colours and alignment go to the
 * current cell, so a caller picks it with SetRow and SetCol beforehand, while texts can also be
 * addressed directly. Clicks and mouse moves come in through ClickCell and MoveMouse and go out
 * through the stored handlers.
 */
#include "view/grid_model.h"

#include "platform/errors.h"

namespace velkoro {
namespace {

// Until the owner sizes the grid: about one day number of the 9-point font per cell.
constexpr int32_t kInitialColWidth = 480;
constexpr int32_t kInitialRowHeight = 300;
// A column that was never given an alignment places its text left and vertically centred.
constexpr int kInitialColAlignment = 1;

bool InGrid(int index, int count) {
  return index >= 0 && index < count;
}

// The position of an index the host passed, once it is known to lie below count.
size_t Subscript(int index, int count) {
  // Raise has to leave by an exception: if it returned, the cast below would turn -1 into a huge
  // position.
  if (!InGrid(index, count)) Raise(PlatformError::kSubscriptOutOfRange);
  return static_cast<size_t>(index);
}

void RequireValue(bool valid) {
  if (!valid) Raise(PlatformError::kInvalidPropertyValue);
}

void RequireColor(OleColor color) {
  RequireValue(IsValidOleColor(color));
}

void RequireAlignment(int code) {
  RequireValue(code >= GridModel::kAlignLeftTop && code <= GridModel::kLastAlignment);
}

}  // namespace

GridModel::GridModel() : ConstituentModel("GridCal") {
  // The three arrays have no initial values in the class, so without these fills their elements
  // would be indeterminate.
  col_widths_.fill(kInitialColWidth);
  row_heights_.fill(kInitialRowHeight);
  col_alignments_.fill(kInitialColAlignment);
}

void GridModel::SetRow(int row) {
  // Since row_ and col_ change only after such a check, CurrentIndex stays within 0 to 48 and
  // CurrentCell can do without one. The error is the property one, not the subscript error that
  // CellAt raises.
  RequireValue(InGrid(row, kRows));
  Update(row_, row, Aspect::kCurrentCell);
}

void GridModel::SetCol(int col) {
  RequireValue(InGrid(col, kCols));
  Update(col_, col, Aspect::kCurrentCell);
}

// Row and column are checked one by one because their combined index can hide a mistake: row 0,
// column 7 gives 7, which is a real cell, the first of row 1. A valid pair such as row 2, column 3
// gives 2 * 7 + 3 = 17.
const GridModel::Cell& GridModel::CellAt(int row, int col) const {
  Subscript(row, kRows);
  Subscript(col, kCols);
  return cells_[static_cast<size_t>(row * kCols + col)];
}

const std::string& GridModel::TextMatrix(int row, int col) const {
  return CellAt(row, col).text;
}

void GridModel::SetTextMatrix(int row, int col, std::string text) {
  Subscript(row, kRows);
  Subscript(col, kCols);
  AssignText(row * kCols + col, std::move(text));
}

// Takes the row-by-row index, 0 to 48, so that index 17 reads the same cell as TextMatrix(2, 3).
const std::string& GridModel::TextArray(int index) const {
  return cells_[Subscript(index, kCellCount)].text;
}

void GridModel::SetTextArray(int index, std::string text) {
  Subscript(index, kCellCount);
  AssignText(index, std::move(text));
}

// Takes the text by reference: passing it on by value once more trips a false warning of GCC 12.
// The index is one the caller checked.
void GridModel::AssignText(int index, std::string&& text) {
  Update(cells_[static_cast<size_t>(index)].text, std::move(text), Aspect::kCellText, index);
}

void GridModel::SetCellBackColor(OleColor color) {
  RequireColor(color);
  Update(CurrentCell().back_color, color, Aspect::kCellColor, CurrentIndex());
}

void GridModel::SetCellForeColor(OleColor color) {
  RequireColor(color);
  Update(CurrentCell().fore_color, color, Aspect::kCellColor, CurrentIndex());
}

void GridModel::SetCellAlignment(int code) {
  RequireAlignment(code);
  // Once set, the cell's own alignment hides the column's for good, as no method empties the
  // optional again.
  Update(CurrentCell().alignment, std::optional<int>(code), Aspect::kCellAlignment, CurrentIndex());
}

OleColor GridModel::CellBackColorAt(int row, int col) const {
  return CellAt(row, col).back_color;
}

OleColor GridModel::CellForeColorAt(int row, int col) const {
  return CellAt(row, col).fore_color;
}

int GridModel::CellAlignmentAt(int row, int col) const {
  // CellAt runs before the argument of value_or is evaluated, so col is already checked when it
  // indexes the column alignments. The column's value is read even when the cell has its own.
  return CellAt(row, col).alignment.value_or(col_alignments_[static_cast<size_t>(col)]);
}

int32_t GridModel::ColWidth(int col) const {
  return col_widths_[Subscript(col, kCols)];
}

void GridModel::SetColWidth(int col, int32_t width) {
  // The index is checked before the width: a call with both wrong gets the subscript error. A
  // width of 0 is accepted.
  const size_t at = Subscript(col, kCols);
  RequireValue(width >= 0);
  Update(col_widths_[at], width, Aspect::kColumnWidth, col);
}

int32_t GridModel::RowHeight(int row) const {
  return row_heights_[Subscript(row, kRows)];
}

void GridModel::SetRowHeight(int row, int32_t height) {
  const size_t at = Subscript(row, kRows);
  RequireValue(height >= 0);
  Update(row_heights_[at], height, Aspect::kRowHeight, row);
}

int GridModel::ColAlignment(int col) const {
  return col_alignments_[Subscript(col, kCols)];
}

void GridModel::SetColAlignment(int col, int code) {
  const size_t at = Subscript(col, kCols);
  RequireAlignment(code);
  Update(col_alignments_[at], code, Aspect::kColumnAlignment, col);
}

void GridModel::SetBackColorBkg(OleColor color) {
  RequireColor(color);
  Update(back_color_bkg_, color, Aspect::kBackColor);
}

void GridModel::SetBorderStyle(int style) {
  RequireValue(style == kBorderNone || style == kBorderSingle);
  Update(border_style_, style, Aspect::kBorderStyle);
}

void GridModel::OnClick(ClickHandler handler) {
  // A new shared object replaces the old one instead of being assigned into it, so a handler that
  // someone still holds is not changed under them.
  click_ = std::make_shared<ClickHandler>(std::move(handler));
}

void GridModel::OnMouseMove(MouseMoveHandler handler) {
  mouse_move_ = std::make_shared<MouseMoveHandler>(std::move(handler));
}

void GridModel::ClickCell(int row, int col) {
  // Both coordinates are checked before either is set; otherwise a good row with a bad column
  // would move the current row and then fail.
  RequireValue(InGrid(row, kRows) && InGrid(col, kCols));
  SetRow(row);
  SetCol(col);
  // Comes last so that a handler reading Row and Col finds the clicked cell.
  CallHandler(click_);
}

void GridModel::MoveMouse(int button, int shift, float x, float y) {
  CallHandler(mouse_move_, button, shift, x, y);
}

}  // namespace velkoro
