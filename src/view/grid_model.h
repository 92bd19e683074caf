#pragma once
// The calendar grid `GridCal`: 7 rows by 7 columns without fixed rows or columns, a current cell,
// and per cell a text (a carriage return starts a second line), two colours and an alignment.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ole_color.h"
#include "view/constituent_model.h"

namespace velkoro {

class GridModel : public ConstituentModel {
 public:
  static constexpr int kRows = 7;
  static constexpr int kCols = 7;
  static constexpr int kCellCount = kRows * kCols;

  // Alignment codes: horizontal position code / 3 (left, centre, right), vertical code % 3 (top,
  // centre, bottom).
  static constexpr int kAlignLeftTop = 0;
  static constexpr int kAlignCentreTop = 3;
  static constexpr int kAlignCentreCentre = 4;
  static constexpr int kLastAlignment = 8;

  static constexpr int kBorderNone = 0;
  static constexpr int kBorderSingle = 1;

  using ClickHandler = std::function<void()>;
  // Button, shift state and the pointer position in twips, as the grid reports a mouse move.
  using MouseMoveHandler = std::function<void(int button, int shift, float x, float y)>;

  GridModel();

  // The current cell. A row or column outside 0 to 6 is refused with the invalid-property-value
  // error.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row);
  void SetCol(int col);
  // Runs paint, which moves the current cell to the cells it colours, and makes the cell that
  // was current before it current again once paint returns. A failure inside paint leaves the
  // current cell where paint stopped, as a host sees it after any failed paint.
  template <typename Paint>
  void KeepingCurrentCell(Paint&& paint) {
    const int row = row_, col = col_;
    paint();
    SetRow(row);
    SetCol(col);
  }

  // Text of the current cell.
  const std::string& Text() const { return TextArray(CurrentIndex()); }
  void SetText(std::string text) { SetTextArray(CurrentIndex(), std::move(text)); }
  // Text of any cell; a row, column or index outside the grid is refused with the subscript error.
  const std::string& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, std::string text);
  const std::string& TextArray(int index) const;
  void SetTextArray(int index, std::string text);

  // Colours and alignment are set on the current cell. An invalid OLE colour or an alignment
  // outside 0 to 8 is refused with the invalid-property-value error.
  void SetCellBackColor(OleColor color);
  void SetCellForeColor(OleColor color);
  void SetCellAlignment(int code);
  OleColor CellBackColor() const { return CellBackColorAt(row_, col_); }
  OleColor CellForeColor() const { return CellForeColorAt(row_, col_); }
  // What front ends draw. A cell without an alignment of its own takes its column's.
  OleColor CellBackColorAt(int row, int col) const;
  OleColor CellForeColorAt(int row, int col) const;
  int CellAlignmentAt(int row, int col) const;

  // Column and row geometry in twips; a negative size is refused with the invalid-property-value
  // error, an index outside 0 to 6 with the subscript error.
  int32_t ColWidth(int col) const;
  void SetColWidth(int col, int32_t width);
  int32_t RowHeight(int row) const;
  void SetRowHeight(int row, int32_t height);
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int code);

  // The colour of the area outside the cells.
  OleColor BackColorBkg() const { return back_color_bkg_; }
  void SetBackColorBkg(OleColor color);

  int BorderStyle() const { return border_style_; }
  void SetBorderStyle(int style);  // kBorderNone or kBorderSingle

  void OnClick(ClickHandler handler);
  void OnMouseMove(MouseMoveHandler handler);
  // A front end forwards a click on a cell: the cell becomes current, then Click is raised.
  void ClickCell(int row, int col);
  void MoveMouse(int button, int shift, float x, float y);

 private:
  struct Cell {
    std::string text;
    OleColor back_color = kWindow;
    OleColor fore_color = kWindowText;
    std::optional<int> alignment;
  };

  void AssignText(int index, std::string&& text);
  int CurrentIndex() const { return row_ * kCols + col_; }
  Cell& CurrentCell() { return cells_[CurrentIndex()]; }
  const Cell& CellAt(int row, int col) const;

  std::array<Cell, kCellCount> cells_;
  std::array<int32_t, kCols> col_widths_;
  std::array<int32_t, kRows> row_heights_;
  std::array<int, kCols> col_alignments_;
  int row_ = 0;
  int col_ = 0;
  OleColor back_color_bkg_ = kAppWorkspace;
  int border_style_ = kBorderSingle;
  std::shared_ptr<ClickHandler> click_;
  std::shared_ptr<MouseMoveHandler> mouse_move_;
};

}  // namespace velkoro
