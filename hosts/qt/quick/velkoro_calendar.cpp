/*
 * Runs a widget calendar inside a Qt Quick scene by keeping a hidden widget and standing between
 * it and the scene. Input arriving at the item is translated to the coordinates of the child under
 * the pointer and sent on as a copied event, while keys go straight to the widget's key handler.
 * In the other direction, the widget's signals are re-emitted by the item, and its repaint
 * requests schedule a repaint of the item, which renders the widget. Without a QApplication there
 * is no widget, and calls fall back to empty values or do nothing.
 */
#include "velkoro_calendar.h"

#include <QApplication>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QtQml/qqmlinfo.h>

#include "velkoro_widget.h"

namespace velkoro::qt {

VelkoroCalendar::VelkoroCalendar(QQuickItem* parent) : QQuickPaintedItem(parent) {
  // Checked before the widget is made, because Qt aborts the program when a QWidget is constructed
  // without a QApplication.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    qmlWarning(this) << "VelkoroCalendar draws a Qt widget and needs a QApplication; "
                        "make the application's QGuiApplication a QApplication (QtWidgets)";
    // From here on widget_ stays null, which is why the other methods test it before use.
    return;
  }
  widget_ = std::make_unique<VelkoroWidget>();
  // Shown, so that it lays itself out, repaints and opens popups as a widget on screen does,
  // but never mapped: the item draws it.
  widget_->setAttribute(Qt::WA_DontShowOnScreen);
  widget_->show();
  // Children's updates are gathered by their top-level window, so a filter on this one widget is
  // enough to notice them.
  widget_->installEventFilter(this);
  connectWidget();
  // A Qt Quick item accepts no mouse buttons and no hover events until told to, so without these
  // two calls the input handlers below would stay idle.
  setAcceptedMouseButtons(Qt::AllButtons);
  setAcceptHoverEvents(true);
  setActiveFocusOnTab(true);
  setImplicitSize(widget_->sizeHint().width(), widget_->sizeHint().height());
}

VelkoroCalendar::~VelkoroCalendar() = default;

// Signals are connected to signals, so a change made directly on the widget also reaches bindings
// on the item.
void VelkoroCalendar::connectWidget() {
  VelkoroWidget* widget = widget_.get();
  connect(widget, &VelkoroWidget::clicked, this, &VelkoroCalendar::clicked);
  connect(widget, &VelkoroWidget::activated, this, &VelkoroCalendar::activated);
  connect(widget, &VelkoroWidget::selectionChanged, this, &VelkoroCalendar::selectionChanged);
  connect(widget, &VelkoroWidget::currentPageChanged, this, &VelkoroCalendar::currentPageChanged);
  connect(widget, &VelkoroWidget::pageSpanChanged, this, &VelkoroCalendar::pageSpanChanged);
  connect(widget, &VelkoroWidget::errorRaised, this, &VelkoroCalendar::errorRaised);
// Adds one connection per persisted property; for firstYoubi it joins firstYoubiChanged of the
// widget to the item's signal of the same name.
#define VELKORO_CALENDAR_FORWARD_NOTIFY(Name, qtName, Kind) \
  connect(widget, &VelkoroWidget::qtName##Changed, this, &VelkoroCalendar::qtName##Changed);
  VELKORO_WIDGET_PROPERTIES(VELKORO_CALENDAR_FORWARD_NOTIFY)
#undef VELKORO_CALENDAR_FORWARD_NOTIFY
}

QObject* VelkoroCalendar::widgetObject() const { return widget_.get(); }

void VelkoroCalendar::paint(QPainter* painter) {
  // The empty region means the whole widget is drawn, not a part of it.
  if (widget_) widget_->render(painter, QPoint(), QRegion(), QWidget::DrawWindowBackground |
                                                                 QWidget::DrawChildren);
}

bool VelkoroCalendar::eventFilter(QObject* watched, QEvent* event) {
  // The widget or one of its children asked to be repainted.
  if (watched == widget_.get() && event->type() == QEvent::UpdateRequest) update();
  // The request is only observed, not consumed, so the widget still handles it.
  return QQuickPaintedItem::eventFilter(watched, event);
}

void VelkoroCalendar::geometryChange(const QRectF& new_geometry, const QRectF& old_geometry) {
  QQuickPaintedItem::geometryChange(new_geometry, old_geometry);
  // A mere move needs no new layout. Fractional sizes are rounded, so a width of 200.6 makes the
  // widget 201 wide.
  if (widget_ && new_geometry.size() != old_geometry.size()) {
    widget_->resize(new_geometry.size().toSize());
    update();
  }
}

// ---- The Qt-shaped calendar, as the widget has it ----

QDate VelkoroCalendar::selectedDate() const { return widget_ ? widget_->selectedDate() : QDate(); }

void VelkoroCalendar::setSelectedDate(QDate date) {
  // An invalid date clears the selection, and a date on another page turns to that page first.
  if (widget_) widget_->setSelectedDate(date);
}

QVariantList VelkoroCalendar::selectedDates() const {
  QVariantList dates;
  if (widget_) {
    for (const QDate& date : widget_->selectedDates()) dates.append(date);
  }
  return dates;
}

QDate VelkoroCalendar::minimumDate() const { return widget_ ? widget_->minimumDate() : QDate(); }
QDate VelkoroCalendar::maximumDate() const { return widget_ ? widget_->maximumDate() : QDate(); }
// Zero means that no month is shown, here and in monthShown.
int VelkoroCalendar::yearShown() const { return widget_ ? widget_->yearShown() : 0; }
int VelkoroCalendar::monthShown() const { return widget_ ? widget_->monthShown() : 0; }

void VelkoroCalendar::setCurrentPage(int year, int month) {
  if (widget_) widget_->setCurrentPage(year, month);
}

void VelkoroCalendar::showToday() {
  if (widget_) widget_->showToday();
}

bool VelkoroCalendar::isHoliday(QDate date) const { return widget_ && widget_->isHoliday(date); }

QString VelkoroCalendar::holidayName(QDate date) const {
  return widget_ ? widget_->holidayName(date) : QString();
}

QVariantMap VelkoroCalendar::dateInfo(QDate date) const {
  return widget_ ? widget_->dateInfo(date) : QVariantMap();
}

// ---- Input ----

QWidget* VelkoroCalendar::widgetAt(QPoint pos) const {
  // The callers have already made sure that widget_ exists.
  QWidget* child = widget_->childAt(pos);
  return child != nullptr ? child : widget_.get();
}

void VelkoroCalendar::sendMouse(QWidget* target, QEvent::Type type, QPointF pos,
                                const QPointF& global, Qt::MouseButton button,
                                Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // The item and the widget share one coordinate origin, so only the target's offset is taken off:
  // for a target at (40, 10), the point (50, 30) becomes (10, 20).
  const QPointF local = pos - QPointF(target->mapTo(widget_.get(), QPoint()));
  QMouseEvent copy(type, local, global, button, buttons, mods);
  // Delivered before returning, as the copy lives on the stack.
  QCoreApplication::sendEvent(target, &copy);
}

void VelkoroCalendar::followItem() {
  const QPoint on_screen = mapToGlobal(QPointF()).toPoint();
  if (widget_->pos() != on_screen) widget_->move(on_screen);
}

void VelkoroCalendar::forwardMouse(QMouseEvent* event) {
  if (!widget_) {
    event->ignore();
    return;
  }
  const QPointF pos = event->position();
  // A press or double click picks its target afresh. The last condition covers a move or release
  // with no grab, including one whose target was deleted, as the QPointer is then null.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick ||
      !mouse_grabber_) {
    // Done before the press is delivered, since the press itself may open a popup.
    followItem();
    mouse_grabber_ = widgetAt(pos.toPoint());
  }
  sendMouse(mouse_grabber_, event->type(), pos, event->globalPosition(), event->button(),
            event->buttons(), event->modifiers());
  // On a release, buttons() holds those still down, so the grab lasts until the last one is let
  // go.
  if (event->type() == QEvent::MouseButtonRelease && event->buttons() == Qt::NoButton)
    mouse_grabber_ = nullptr;
  // Accepted whatever the target did with its copy, because the scene sends the following moves
  // and release to the item that accepted the press.
  event->accept();
  update();
}

void VelkoroCalendar::mousePressEvent(QMouseEvent* event) {
  // Keys reach the item only while it has active focus.
  forceActiveFocus(Qt::MouseFocusReason);
  forwardMouse(event);
}

void VelkoroCalendar::mouseMoveEvent(QMouseEvent* event) { forwardMouse(event); }
void VelkoroCalendar::mouseReleaseEvent(QMouseEvent* event) { forwardMouse(event); }
void VelkoroCalendar::mouseDoubleClickEvent(QMouseEvent* event) { forwardMouse(event); }

void VelkoroCalendar::hoverMoveEvent(QHoverEvent* event) {
  if (!widget_) return;
  followItem();
  const QPointF pos = event->position();
  // Hovering becomes a mouse move with no button, aimed at whatever is under the pointer now
  // rather than at a grabber.
  sendMouse(widgetAt(pos.toPoint()), QEvent::MouseMove, pos, event->globalPosition(), Qt::NoButton,
            Qt::NoButton, event->modifiers());
  update();
}

void VelkoroCalendar::hoverLeaveEvent(QHoverEvent* event) {
  if (widget_) {
    // Tells the widget to forget its hovered date, which it announces as an invalid one.
    widget_->mouseLeft();
    update();
  }
  QQuickPaintedItem::hoverLeaveEvent(event);
}

void VelkoroCalendar::wheelEvent(QWheelEvent* event) {
  if (!widget_) {
    event->ignore();
    return;
  }
  const QPointF pos = event->position();
  QWidget* target = widgetAt(pos.toPoint());
  const QPointF local = pos - QPointF(target->mapTo(widget_.get(), QPoint()));
  QWheelEvent copy(local, event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                   event->buttons(), event->modifiers(), event->phase(), event->inverted());
  QCoreApplication::sendEvent(target, &copy);
  // A turn the target did not want stays unaccepted, so that an item around this one, such as a
  // Flickable, can scroll.
  event->setAccepted(copy.isAccepted());
  update();
}

void VelkoroCalendar::keyPressEvent(QKeyEvent* event) {
  // Called directly instead of sending a key event, so the hidden widget needs no keyboard focus.
  // It returns false for keys it does not use and for every key in design mode.
  if (widget_ && widget_->handleKey(event->key(), event->modifiers())) {
    event->accept();
    update();
    return;
  }
  event->ignore();
}

}  // namespace velkoro::qt
