#include "grid_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QWheelEvent>

#include "core/velkoro.h"
#include "qt_colors.h"
#include "qt_text.h"
#include "device_lines.h"
#include "qt_host.h"
#include "velkoro_widget.h"
#include "view/grid_model.h"

namespace velkoro::qt {
namespace {

// Today's mark: a triangle in the cell's lower right corner, this share of the cell's height.
constexpr double kTodayMarkShare = 0.28;

// The code runs down the columns of a 3 by 3 table of positions: code / 3 picks left, centre or
// right and code % 3 top, middle or bottom, so 7 gives right (2) and vertically centred (1). It
// indexes the arrays directly and must lie in 0 to 8.
Qt::Alignment AlignmentOf(int code) {
  constexpr Qt::Alignment kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  constexpr Qt::Alignment kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return kHorizontal[code / 3] | kVertical[code % 3];
}

}  // namespace

GridView::GridView(VelkoroWidget& owner) : QWidget(&owner), owner_(owner) {
  setObjectName("GridCal");
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not clear the background then, so paintEvent() must cover the whole widget itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

const GridModel& GridView::model() const {
  return owner_.control().constituents().GridCal;
}

int GridView::borderWidth() const {
  return model().BorderStyle() == GridModel::kBorderSingle ? 1 : 0;
}

// Positions come from the running sums in twips, so rounding never adds up across the grid.
int GridView::columnLeft(int col) const {
  double twips = 0;
  for (int c = 0; c < col; ++c) twips += model().ColWidth(c);
  return borderWidth() + owner_.toPixelsX(twips);
}

int GridView::rowTop(int row) const {
  double twips = 0;
  for (int r = 0; r < row; ++r) twips += model().RowHeight(r);
  return borderWidth() + owner_.toPixelsY(twips);
}

QRect GridView::cellRect(int row, int col) const {
  const int left = columnLeft(col), top = rowTop(row);
  // Width and height are the distance to the next edge, so neighbouring cells meet without gap or
  // overlap; col + 1 may be kCols, which gives the grid's right edge.
  return QRect(left, top, columnLeft(col + 1) - left, rowTop(row + 1) - top);
}

std::optional<std::pair<int, int>> GridView::cellAt(QPoint pos) const {
  for (int row = 0; row < GridModel::kRows; ++row) {
    for (int col = 0; col < GridModel::kCols; ++col) {
      if (cellRect(row, col).contains(pos)) return std::pair{row, col};
    }
  }
  return std::nullopt;
}

void GridView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const GridModel& grid = model();
  painter.fillRect(rect(), owner_.color(grid.BackColorBkg()));
  painter.setFont(DrawingFont(*grid.Font()));
  const bool modern = owner_.modern();
  for (int row = 0; row < GridModel::kRows; ++row) {
    for (int col = 0; col < GridModel::kCols; ++col) {
      if (modern) {
        paintModernCell(painter, row, col);
      } else {
        paintCell(painter, row, col);
      }
    }
  }
  paintGridLines(painter);
  if (modern) {
    paintModernToday(painter);
  } else {
    paintTodayMark(painter);
  }
  paintFocus(painter);
  if (borderWidth() > 0 && !modern) {
    DrawDeviceFrame(painter, rect(), owner_.color(kWindowText));
  }
}

// The grid lines between cells, light against the cells as the palette draws frames, drawn
// once every cell is filled so that no neighbour covers them. The modern style keeps only the
// line under the weekdays.
void GridView::paintGridLines(QPainter& painter) const {
  const QColor line = palette().color(QPalette::Mid);
  if (owner_.modern()) {
    const QRect header = cellRect(0, 0).united(cellRect(0, GridModel::kCols - 1));
    DrawDeviceCellEdges(painter, QRect(header.left(), header.top(), header.width() + 1,
                                       header.height()), line);
    return;
  }
  for (int row = 0; row < GridModel::kRows; ++row) {
    for (int col = 0; col < GridModel::kCols; ++col) {
      const QRect cell = cellRect(row, col);
      if (!cell.isEmpty()) DrawDeviceCellEdges(painter, cell, line);
    }
  }
}

// The cell's text colour; the day text of a cell on the palette's highlight is the
// highlight's text, as in any list, and a colour the cell's dark back would hide is drawn
// lighter (ReadableInk).
QColor GridView::inkOf(int row, int col) const {
  QColor ink = owner_.color(model().CellForeColorAt(row, col));
  if (onHighlight(row, col) && ink == palette().color(QPalette::Text)) {
    ink = palette().color(QPalette::HighlightedText);
  }
  return ReadableInk(ink, owner_.color(model().CellBackColorAt(row, col)));
}

// Every cell on the plain cell colour; a cell of another colour (the selection, a day's own
// colour) as a rounded shape inside it; the day number centred at the top and, where the cell
// has no second line, a holiday's name small under it.
void GridView::paintModernCell(QPainter& painter, int row, int col) const {
  const GridModel& grid = model();
  const QRect cell = cellRect(row, col);
  if (cell.isEmpty()) return;
  const QColor plain = owner_.bColorCell();
  const QColor back = owner_.color(grid.CellBackColorAt(row, col));
  painter.fillRect(cell, row == 0 ? back : plain);
  if (row > 0 && back != plain) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(back);
    const qreal radius = std::min(cell.width(), cell.height()) / 5.0;
    painter.drawRoundedRect(QRectF(cell).adjusted(2, 2, -2, -2), radius, radius);
    painter.restore();
  }
  const QStringList lines = ToQString(grid.TextMatrix(row, col)).split(QLatin1Char('\r'));
  painter.setPen(inkOf(row, col));
  const QRect inner = cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding);
  const int first_line = painter.fontMetrics().lineSpacing();
  if (row == 0) {
    painter.drawText(inner, Qt::AlignCenter, lines.value(0));
    return;
  }
  painter.drawText(QRect(inner.left(), inner.top(), inner.width(), first_line),
                   Qt::AlignHCenter | Qt::AlignTop, lines.value(0));
  QString second = lines.value(1);
  QFont small = painter.font();
  if (second.isEmpty()) {
    if (const auto date = owner_.cellDate(row, col)) second = owner_.holidayName(*date);
    small.setPointSizeF(small.pointSizeF() * 0.75);
  }
  if (second.isEmpty()) return;
  painter.save();
  painter.setFont(small);
  const QRect below(inner.left(), inner.top() + first_line, inner.width(),
                    inner.height() - first_line);
  painter.drawText(below, Qt::AlignHCenter | Qt::AlignTop,
                   painter.fontMetrics().elidedText(second, Qt::ElideRight, below.width()));
  painter.restore();
}

// Today as a ring round its number.
void GridView::paintModernToday(QPainter& painter) const {
  const auto cell = owner_.cellOf(owner_.host().today());
  if (!cell) return;
  const QRect r = cellRect(cell->first, cell->second);
  const QFontMetrics metrics = painter.fontMetrics();
  const int diameter = std::min({metrics.lineSpacing() + 6, r.width() - 2, r.height() - 2});
  const QRectF ring(r.center().x() + 0.5 - diameter / 2.0, r.top() + kCellPadding - 3 + 0.5,
                    diameter, diameter);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(markColor(cell->first, cell->second), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(ring);
  painter.restore();
}

void GridView::paintCell(QPainter& painter, int row, int col) const {
  const GridModel& grid = model();
  const QRect cell = cellRect(row, col);
  if (cell.isEmpty()) return;
  painter.fillRect(cell, owner_.color(grid.CellBackColorAt(row, col)));
  // A carriage return starts the second line: the day number above, the tag below.
  QString text = ToQString(grid.TextMatrix(row, col));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  painter.setPen(inkOf(row, col));
  const QRect inner = cell.adjusted(kCellPadding, 0, -kCellPadding, -1);
  painter.drawText(inner, static_cast<int>(AlignmentOf(grid.CellAlignmentAt(row, col))), text);
}

bool GridView::onHighlight(int row, int col) const {
  return owner_.color(model().CellBackColorAt(row, col)) == palette().color(QPalette::Highlight);
}

// Today's mark and the focus frame are the highlight's colour, or its text's on a highlighted
// cell, so that they stay in sight on a selected day.
QColor GridView::markColor(int row, int col) const {
  return palette().color(onHighlight(row, col) ? QPalette::HighlightedText : QPalette::Highlight);
}

void GridView::paintTodayMark(QPainter& painter) const {
  const QDate today = owner_.host().today();
  const auto cell = owner_.cellOf(today);
  if (!cell) return;
  const QRect r = cellRect(cell->first, cell->second).adjusted(0, 0, -1, -1);
  const int size = std::max(4, static_cast<int>(r.height() * kTodayMarkShare));
  const QPoint corner = r.bottomRight();
  const QPoint points[] = {corner, corner - QPoint(size, 0), corner - QPoint(0, size)};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(markColor(cell->first, cell->second));
  painter.drawPolygon(points, 3);
  painter.restore();
}

void GridView::paintFocus(QPainter& painter) const {
  if (!hasFocus()) return;
  const auto cell = owner_.focusCell();
  if (!cell) return;
  painter.save();
  QPen pen(markColor(cell->first, cell->second), 2);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  const QRect frame = cellRect(cell->first, cell->second).adjusted(1, 1, -2, -2);
  if (owner_.modern()) {
    // The same rounded shape as a selected day's, so that the focus reads as part of the style.
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = std::min(frame.width(), frame.height()) / 5.0;
    painter.drawRoundedRect(QRectF(frame).adjusted(1, 1, 0, 0), radius, radius);
  } else {
    painter.drawRect(frame);
  }
  painter.restore();
}

// A click is a press and a release on the same cell, as the classic grid reports it.
void GridView::mousePressEvent(QMouseEvent* event) {
  pressed_.reset();
  if (event->button() == Qt::LeftButton) pressed_ = cellAt(event->position().toPoint());
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  const auto cell = cellAt(event->position().toPoint());
  const auto pressed = std::exchange(pressed_, std::nullopt);
  if (cell && cell == pressed) owner_.clickCell(cell->first, cell->second, event->modifiers());
}

// The second press of a double click activates the day instead of clicking it again.
void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  pressed_.reset();
  if (event->button() != Qt::LeftButton) return;
  if (const auto cell = cellAt(event->position().toPoint())) {
    owner_.doubleClickCell(cell->first, cell->second);
  }
}

void GridView::wheelEvent(QWheelEvent* event) {
  owner_.turnWheel(event->angleDelta().y());
  event->accept();
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  if (tool_tip_asked_) tool_tip_pos_ = event->position().toPoint();
  owner_.moveMouse(event->position().toPoint(), event->buttons(), event->modifiers());
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (!owner_.handleKey(event->key(), event->modifiers())) QWidget::keyPressEvent(event);
}

void GridView::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void GridView::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

bool GridView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    tool_tip_pos_ = help->pos();
    tool_tip_asked_ = true;
    showModelToolTip();
    // Handled here, so QWidget does not show the widget's own tooltip property as well.
    return true;
  }
  if (event->type() == QEvent::Leave) {
    tool_tip_asked_ = false;
    QToolTip::hideText();
    owner_.mouseLeft();
  }
  return QWidget::event(event);
}

// The control sets the tooltip on every mouse move; once the desktop has asked for a tooltip
// the shown one follows the model until the mouse leaves.
void GridView::showModelToolTip() {
  if (!tool_tip_asked_) return;
  const QString text = ToQString(model().ToolTipText());
  if (text.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  const auto cell = cellAt(tool_tip_pos_);
  // Given a cell's area, Qt hides the tooltip once the mouse leaves that cell.
  const QRect area = cell ? cellRect(cell->first, cell->second) : QRect();
  QToolTip::showText(mapToGlobal(tool_tip_pos_), text, this, area);
}

}  // namespace velkoro::qt
