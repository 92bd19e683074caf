#pragma once
// VelkoroCalendar: the calendar in a Qt Quick scene (`import Velkoro`). The item owns a
// VelkoroWidget that is never on screen, draws it into the scene and hands the user's clicks,
// mouse moves, wheel turns and keys to it, so that the scene shows exactly what the widget shows
// (the same constituents, the same colours and tooltips) and the control behaves the same.
// The widget's popups (the month combo's list, tooltips) open where the item is.
//
// The item has the widget's calendar API as QCalendarWidget names it: selectedDate,
// selectedDates, minimumDate, maximumDate, yearShown, monthShown; setCurrentPage, showToday,
// isHoliday, holidayName, dateInfo; clicked, activated, selectionChanged, currentPageChanged.
// Every persisted property of the control is a property of the item too, named and typed as the
// widget has it (firstYoubi: 1, holidayLaw: 1, fColorSunday: "crimson"), so a scene declares
// them; a design-time one takes effect as it does on the widget. Everything else of the
// widget is there through `widget` (QML sees its Q_PROPERTYs, slots, invokables and signals).
//
// The widget needs a QApplication (QtWidgets): in an application that made only a
// QGuiApplication the item warns once and stays empty.

#include <QColor>
#include <QDate>
#include <QFont>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "velkoro_widget.h"
#include "widget_properties.h"

namespace velkoro::qt {

class VelkoroCalendar : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QDate selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectionChanged)
  Q_PROPERTY(QVariantList selectedDates READ selectedDates NOTIFY selectionChanged)
  Q_PROPERTY(QDate minimumDate READ minimumDate NOTIFY pageSpanChanged)
  Q_PROPERTY(QDate maximumDate READ maximumDate NOTIFY pageSpanChanged)
  Q_PROPERTY(int yearShown READ yearShown NOTIFY currentPageChanged)
  Q_PROPERTY(int monthShown READ monthShown NOTIFY currentPageChanged)
  Q_PROPERTY(QObject* widget READ widgetObject CONSTANT)
#define VELKORO_CALENDAR_Q_PROPERTY(Name, qtName, Kind)                                    \
  Q_PROPERTY(VELKORO_WIDGET_TYPE_##Kind qtName READ qtName WRITE set##Name NOTIFY qtName##Changed)
  VELKORO_WIDGET_PROPERTIES(VELKORO_CALENDAR_Q_PROPERTY)
#undef VELKORO_CALENDAR_Q_PROPERTY

 public:
  explicit VelkoroCalendar(QQuickItem* parent = nullptr);
  ~VelkoroCalendar() override;

  void paint(QPainter* painter) override;

  // The widget the item draws; null without a QApplication.
  VelkoroWidget* widget() const { return widget_.get(); }
  QObject* widgetObject() const;

  QDate selectedDate() const;
  void setSelectedDate(QDate date);
  QVariantList selectedDates() const;
  QDate minimumDate() const;
  QDate maximumDate() const;
  int yearShown() const;
  int monthShown() const;

  Q_INVOKABLE void setCurrentPage(int year, int month);
  Q_INVOKABLE void showToday();
  Q_INVOKABLE bool isHoliday(QDate date) const;
  Q_INVOKABLE QString holidayName(QDate date) const;
  Q_INVOKABLE QVariantMap dateInfo(QDate date) const;

  // The persisted properties, as the widget reads and writes them (nothing without a widget).
#define VELKORO_CALENDAR_ACCESSORS(Name, qtName, Kind)                           \
  VELKORO_WIDGET_TYPE_##Kind qtName() const {                                    \
    return widget_ ? widget_->qtName() : VELKORO_WIDGET_TYPE_##Kind();           \
  }                                                                              \
  void set##Name(const VELKORO_WIDGET_TYPE_##Kind& value) {                      \
    if (widget_) widget_->set##Name(value);                                      \
  }
  VELKORO_WIDGET_PROPERTIES(VELKORO_CALENDAR_ACCESSORS)
#undef VELKORO_CALENDAR_ACCESSORS

 signals:
  void clicked(QDate date);
  void activated(QDate date);
  void selectionChanged();
  void currentPageChanged(int year, int month);
  void pageSpanChanged();
  // A property setter or the user's input ended in one of the control's errors.
  void errorRaised(int number, const QString& description);
#define VELKORO_CALENDAR_NOTIFY(Name, qtName, Kind) void qtName##Changed();
  VELKORO_WIDGET_PROPERTIES(VELKORO_CALENDAR_NOTIFY)
#undef VELKORO_CALENDAR_NOTIFY

 protected:
  void geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void hoverMoveEvent(QHoverEvent* event) override;
  void hoverLeaveEvent(QHoverEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void connectWidget();
  // The widget under the item's point, where a mouse event goes; the whole widget off its
  // children.
  QWidget* widgetAt(QPoint pos) const;
  void sendMouse(QWidget* target, QEvent::Type type, QPointF pos, const QPointF& global,
                 Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
  void forwardMouse(QMouseEvent* event);
  // Keeps the hidden widget where the item is on the screen, so that its popups open there.
  void followItem();

  std::unique_ptr<VelkoroWidget> widget_;
  // The widget that took the mouse press, which gets the moves and the release (a grab).
  QPointer<QWidget> mouse_grabber_;
};

}  // namespace velkoro::qt
