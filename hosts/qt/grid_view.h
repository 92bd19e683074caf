#pragma once
// The calendar grid `GridCal` on the desktop: draws the grid model's cells (text in one or two
// lines, fore and back colour, alignment, the column widths and row heights in twips), its
// border and the area outside the cells, and on top of them a mark on today's cell and the
// keyboard's focus cell. Clicks, mouse moves, tooltips and keys go to the owning widget.

#include <QWidget>
#include <optional>
#include <utility>

namespace velkoro {
class GridModel;
}

namespace velkoro::qt {

class VelkoroWidget;

class GridView : public QWidget {
  Q_OBJECT

 public:
  // Room between a cell's edge and its text, in pixels.
  static constexpr int kCellPadding = 2;

  explicit GridView(VelkoroWidget& owner);

  // A cell's rectangle in the view's coordinates, and the cell under a point.
  QRect cellRect(int row, int col) const;
  std::optional<std::pair<int, int>> cellAt(QPoint pos) const;
  VelkoroWidget& owner() const { return owner_; }
  // The tooltip the grid model holds now, shown at once when the mouse rests on a cell.
  void showModelToolTip();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const GridModel& model() const;
  int borderWidth() const;
  int columnLeft(int col) const;
  int rowTop(int row) const;
  void paintCell(QPainter& painter, int row, int col) const;
  QColor inkOf(int row, int col) const;
  void paintModernCell(QPainter& painter, int row, int col) const;
  void paintModernToday(QPainter& painter) const;
  void paintGridLines(QPainter& painter) const;
  void paintTodayMark(QPainter& painter) const;
  bool onHighlight(int row, int col) const;
  QColor markColor(int row, int col) const;
  void paintFocus(QPainter& painter) const;

  VelkoroWidget& owner_;
  std::optional<std::pair<int, int>> pressed_;
  QPoint tool_tip_pos_;
  bool tool_tip_asked_ = false;
};

}  // namespace velkoro::qt
