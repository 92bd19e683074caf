/*
 * Presents the calendar grid to assistive technology as a table whose cells are numbered in one
 * flat, row by row sequence, weekday header first. Qt calls the factory for a grid view and gets
 * the table interface, which creates a cell interface when it is first asked for and keeps its
 * registration id. Cells store a position rather than content: names, rectangles and states are
 * read from the view and its owner on each call, so there is no copy to keep up to date. Actions
 * travel the other way, into the owner's clickCell().
 */
#include "grid_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "core/velkoro.h"
#include "grid_view.h"
#include "qt_text.h"
#include "velkoro_widget.h"
#include "view/grid_model.h"

namespace velkoro::qt {
namespace {

class GridAccessible;

// A cell of the grid. The header row's cells are the table's column headers (日 ... 土); the
// six rows below are the table's rows, and a day cell can be pressed (single selection) or
// toggled (multiple selection) as a click does.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
 public:
  CellAccessible(GridAccessible* table, GridView* view, int index)
      : table_(table), view_(view), index_(index) {}

  // The QPointer clears itself when the view is destroyed, so a cell still held by a client then
  // reports itself invalid.
  bool isValid() const override { return !view_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessible::Role role() const override {
    return gridRow() == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }
  // A cell without a day is named as such, so that a screen reader does not fall silent on it.
  QString text(QAccessible::Text t) const override {
    if (!view_ || t != QAccessible::Name) return {};
    const QString name = view_->owner().cellDescription(gridRow(), col());
    return name.isEmpty() ? QStringLiteral("空") : name;
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!view_) return {};
    // cellRect() answers in the view's own coordinates, while accessibility clients expect the
    // screen's.
    const QRect r = view_->cellRect(gridRow(), col());
    return QRect(view_->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    // A header cell offers neither interface: its rowIndex() would be -1, outside the rows of
    // days.
    if (gridRow() == 0) return nullptr;
    if (type == QAccessible::TableCellInterface)
      return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // QAccessibleTableCellInterface: the rows count from the first row of days.
  bool isSelected() const override { return state().selected; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col(); }
  int rowIndex() const override { return gridRow() - 1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  // QAccessibleActionInterface.
  QStringList actionNames() const override;
  void doAction(const QString& action) override;
  QStringList keyBindingsForAction(const QString& action) const override;

 private:
  // The flat index splits by the column count: with seven columns, index 9 is grid row 1, column
  // 2.
  int gridRow() const { return index_ / GridModel::kCols; }
  int col() const { return index_ % GridModel::kCols; }
  bool hasDay() const { return view_ && view_->owner().cellDate(gridRow(), col()).has_value(); }

  // Not owned: the table deletes its registered cells in its own destructor, so they do not
  // outlive it.
  GridAccessible* table_;
  QPointer<GridView> view_;
  int index_;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(GridView* view) : QAccessibleWidget(view, QAccessible::Table) {
    // Zero marks a cell not created yet. child(), indexOfChild() and the destructor test for it,
    // and the array has no initial value of its own.
    ids_.fill(0);
  }
  // Registration handed the cells to Qt's accessibility cache, which frees a cell when its id is
  // deleted.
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
    // A reference into the cache, so that the id assigned below is kept and later calls return the
    // same interface for this index.
    QAccessible::Id& id = ids_[static_cast<size_t>(index)];
    if (!id) {
      id = QAccessible::registerAccessibleInterface(
          new CellAccessible(const_cast<GridAccessible*>(this), view(), index));
    }
    return QAccessible::accessibleInterface(id);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (size_t i = 0; i < ids_.size(); ++i) {
      // Only cells already created can match, so the search creates none.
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
    // The owner's focus cell alone is not enough: without keyboard focus on the view no child is
    // reported.
    return cell && view()->hasFocus() ? child(cell->first * GridModel::kCols + cell->second)
                                      : nullptr;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // The cast relies on GridFactory, which creates this interface for GridView objects only.
  GridView* view() const { return static_cast<GridView*>(widget()); }

  // QAccessibleTableInterface: six rows of days under a header row of weekdays.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    // Table row 0 is grid row 1, so row 0, column 2 becomes child 1 * 7 + 2 = 9. The bounds are
    // checked first because a column of 7 would otherwise slip into the next row's first cell.
    return child((row + 1) * GridModel::kCols + column);
  }
  QAccessibleInterface* columnHeader(int column) const { return child(column); }
  int columnCount() const override { return GridModel::kCols; }
  int rowCount() const override { return GridModel::kRows - 1; }
  QString columnDescription(int column) const override {
    return ToQString(view()->owner().control().constituents().GridCal.TextMatrix(0, column));
  }
  QString rowDescription(int) const override { return {}; }
  // Asks every day cell for its state, which creates the cells not requested before. The list only
  // points to them; they stay with the table.
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (int row = 0; row < rowCount(); ++row) {
      for (int column = 0; column < columnCount(); ++column) {
        QAccessibleInterface* cell = cellAt(row, column);
        if (cell->state().selected) cells << cell;
      }
    }
    return cells;
  }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  // Days are selected one by one: whole rows and columns are not.
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  // Mutable because the const child() fills it on demand.
  mutable std::array<QAccessible::Id, GridModel::kCellCount> ids_;
};

QAccessibleInterface* CellAccessible::parent() const {
  return table_;
}

QAccessibleInterface* CellAccessible::table() const {
  return table_;
}

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  return {table_->columnHeader(col())};
}

QAccessible::State CellAccessible::state() const {
  QAccessible::State s;
  // Header cells, like cells without a day below, keep the default state: neither selectable nor
  // focusable.
  if (!view_ || gridRow() == 0) return s;
  VelkoroWidget& owner = view_->owner();
  const auto date = owner.cellDate(gridRow(), col());
  if (!date) return s;
  s.selectable = true;
  s.focusable = true;
  const auto focus = owner.focusCell();
  // The focus cell counts grid rows, header included, so it is compared with gridRow() and not
  // with rowIndex().
  s.focused = view_->hasFocus() && focus && *focus == std::pair{gridRow(), col()};
  // Without date info the day stays selectable but reads as neither selected nor disabled.
  if (auto info = owner.control().PeekDateInfo(ToSerial(*date))) {
    s.selected = info->blnOnDate();
    s.disabled = info->blnDisableDate();
  }
  return s;
}

// With single selection a day is pressed (it becomes the selected day); with multiple
// selection it is toggled.
QStringList CellAccessible::actionNames() const {
  // hasDay() comes first because it also covers a view already destroyed, which the second test
  // would dereference.
  if (!hasDay() || !view_->owner().runMode()) return {};
  return {view_->owner().multiSel() == 0 ? pressAction() : toggleAction()};
}

void CellAccessible::doAction(const QString& action) {
  // The name is checked against what the cell offers now, so a toggle requested under multiple
  // selection does nothing once single selection is on, and a cell without a day ignores every
  // action. An accepted action enters the same clickCell() as a mouse click in the view.
  if (actionNames().contains(action)) view_->owner().clickCell(gridRow(), col());
}

QStringList CellAccessible::keyBindingsForAction(const QString& action) const {
  if (!actionNames().contains(action)) return {};
  return {QStringLiteral("Space")};
}

// Qt passes the meta-object's class name, namespace included, so the string must follow any
// renaming of the class, or the table is no longer offered. A null result leaves the object to
// other factories.
QAccessibleInterface* GridFactory(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("velkoro::qt::GridView") && object && object->isWidgetType()) {
    return new GridAccessible(static_cast<GridView*>(object));
  }
  return nullptr;
}

}  // namespace

// The static's initialiser runs on the first call only; later calls install nothing.
void InstallGridAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(GridFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace velkoro::qt
