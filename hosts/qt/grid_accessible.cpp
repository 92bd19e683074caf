/*
 * Answers assistive technology's questions about the calendar grid as a table whose children are
 * its cells, numbered row by row. A factory hands Qt the table object for a grid view; the table
 * makes a cell object the first time it is asked for, registers it with Qt and keeps only its id.
 * Names, rectangles and states are not stored but read when asked, from the view (geometry, focus)
 * and its owning widget (text, dates, selection).
 */
#include "grid_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "grid_view.h"
#include "qt_text.h"
#include "velkoro_widget.h"
#include "view/grid_model.h"

namespace velkoro::qt {
namespace {

class GridAccessible;

// Addressed by one index: with 7 columns, index 25 is row 3, column 4, and row 0 is the header. It
// has no QObject of its own, so it watches the view through a QPointer, and isValid() turns false
// once the view is gone.
class CellAccessible : public QAccessibleInterface {
 public:
  CellAccessible(GridAccessible* table, GridView* view, int index)
      : table_(table), view_(view), index_(index) {}

  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override {
    return row() == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  QString text(QAccessible::Text t) const override {
    if (!view_ || t != QAccessible::Name) return {};
    return view_->owner().cellDescription(row(), col());
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!view_) return {};
    const QRect r = view_->cellRect(row(), col());
    return QRect(view_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override;

 private:
  int row() const { return index_ / GridModel::kCols; }
  int col() const { return index_ % GridModel::kCols; }

  GridAccessible* table_;
  QPointer<GridView> view_;
  int index_;
};

class GridAccessible : public QAccessibleWidget {
 public:
  explicit GridAccessible(GridView* view) : QAccessibleWidget(view, QAccessible::Table) {
    ids_.fill(0);
  }
  // Deleting by id takes the cell out of Qt's cache and destroys it. The cells hold a plain
  // pointer to this table, so they must not outlive it.
  ~GridAccessible() override {
    for (QAccessible::Id id : ids_) {
      if (id) QAccessible::deleteAccessibleInterface(id);
    }
  }

  // The table is named by the month it shows.
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    return ToQString(view()->owner().control().constituents().CmbSelMonth.Text()).trimmed();
  }
  int childCount() const override { return GridModel::kCellCount; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= GridModel::kCellCount) return nullptr;
    QAccessible::Id& id = ids_[static_cast<size_t>(index)];
    if (!id) {
      id = QAccessible::registerAccessibleInterface(
          new CellAccessible(const_cast<GridAccessible*>(this), view(), index));
    }
    return QAccessible::accessibleInterface(id);
  }
  // Cells not created yet are skipped, since no caller can hold one.
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < ids_.size(); ++i) {
      if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == child) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const auto cell = view()->cellAt(view()->mapFromGlobal(QPoint(x, y)));
    return cell ? child(cell->first * GridModel::kCols + cell->second) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    const auto cell = view()->owner().focusCell();
    return cell && view()->hasFocus() ? child(cell->first * GridModel::kCols + cell->second)
                                      : nullptr;
  }
  GridView* view() const { return static_cast<GridView*>(widget()); }

 private:
  // 0 marks a cell not asked for yet; mutable because child() fills it in from a const method.
  mutable std::array<QAccessible::Id, GridModel::kCellCount> ids_;
};

QAccessibleInterface* CellAccessible::parent() const {
  return table_;
}

QAccessible::State CellAccessible::state() const {
  QAccessible::State s;
  // Header cells and cells without a date keep the default state: not selectable, not focusable,
  // not focused.
  if (!view_ || row() == 0) return s;
  VelkoroWidget& owner = view_->owner();
  const auto date = owner.cellDate(row(), col());
  if (!date) return s;
  s.selectable = true;
  s.focusable = true;
  const auto focus = owner.focusCell();
  s.focused = view_->hasFocus() && focus && *focus == std::pair{row(), col()};
  if (auto info = owner.control().PeekDateInfo(ToSerial(*date))) {
    s.selected = info->blnOnDate();
    s.disabled = info->blnDisableDate();
  }
  return s;
}

QAccessibleInterface* GridFactory(const QString& class_name, QObject* object) {
  // The name must match the class's meta-object name, namespace included; null for other objects
  // leaves them to other factories.
  if (class_name == QLatin1String("velkoro::qt::GridView") && object && object->isWidgetType()) {
    return new GridAccessible(static_cast<GridView*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallGridAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(GridFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace velkoro::qt
