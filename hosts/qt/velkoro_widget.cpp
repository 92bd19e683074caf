#include "velkoro_widget.h"

#include <QtWidgets/qdrawutil.h>

#include <QAccessible>
#include <QComboBox>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaProperty>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QToolButton>
#include <algorithm>

#include "automation/registry.h"
#include "device_lines.h"
#include "grid_accessible.h"
#include "grid_view.h"
#include "platform/ole_date.h"
#include "props/property_table.h"
#include "qt_colors.h"
#include "qt_errors.h"
#include "qt_text.h"
#include "load_defaults.h"
#include "move_button_icon.h"
#include "velkoro_widget_p.h"
#include "view/layout.h"

namespace velkoro::qt {
namespace {

constexpr int kDaysPerWeek = 7;

int ButtonsOf(Qt::MouseButtons buttons) {
  // Left counts 1, right 2 and middle 4, so left and middle held together give 5.
  return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
         (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  // Shift counts 1, Control 2 and Alt 4, so Control with Alt gives 6.
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

QRect PlacementOf(const ConstituentModel& model, const QtHost& host) {
  const int left = host.toPixelsX(model.Left()), top = host.toPixelsY(model.Top());
  return QRect(left, top, host.toPixelsX(model.Left() + model.Width()) - left,
               host.toPixelsY(model.Top() + model.Height()) - top);
}

QString EventName(EventId id) {
  const automation::Event* event = automation::FindEvent(id);
  return event ? ToQString(event->name) : QString::number(static_cast<int>(id));
}

QStringList ArgumentTexts(EventId id, const std::vector<Variant>& args) {
  const automation::Event* event = automation::FindEvent(id);
  QStringList texts;
  for (size_t i = 0; i < args.size(); ++i) {
    // An argument the registry has no parameter name for is labelled with its position, counted
    // from 0.
    const QString name =
        event && i < event->params.size() ? ToQString(event->params[i].name) : QString::number(i);
    texts << name + "=" + ToQString(args[i].DisplayText());
  }
  return texts;
}

VelkoroDateEvent DateEventOf(const DateEvent& event) {
  VelkoroDateEvent e;
  e.date = ToQDate(event.date);
  e.DateTag = ToQVariant(event.tag);
  e.blnUserDate = event.is_user_date;
  e.UserDateTag = ToQString(event.user_date_name);
  e.blnHolyDay = event.is_holiday;
  e.HolyDayTag = ToQString(event.holiday_name);
  e.blnFurikae = event.is_substitute;
  e.intRokuyou = event.rokuyou;
  e.RokuyouName = ToQString(event.rokuyou_name);
  return e;
}

VelkoroPageMove PageMoveOf(const PageMove& m) {
  VelkoroPageMove move;
  move.BfPage = m.before_page;
  move.BfYear = m.before_year;
  move.BfMonth = m.before_month;
  move.AfPage = m.after_page;
  move.AfYear = m.after_year;
  move.AfMonth = m.after_month;
  return move;
}

// Beside today's calendar, the widget's own look follows the desktop: the calendar font is the
// application's, and the cells, their text, the weekday header and the selection take the
// palette's colours, unless the bag stores others (a bag that stores RGB or a font keeps its
// look). The control's own defaults keep the classic font and colours.
PropertyBag WidgetLoadDefaults(LoadDefaults which) {
  PropertyBag defaults = HostLoadDefaults(which);
  if (which != LoadDefaults::kTodaysCalendar) return defaults;
  // The calendar's font is the application's, as every other widget's.
  defaults.Set(std::string(FindPersistedProperty("CalFont")->bag_key),
               Variant(std::shared_ptr<AutomationObject>(ToFont(QGuiApplication::font()))));
  for (const auto& [name, color] : {std::pair{"BColorCell", kWindow},
                                    std::pair{"FColorWeekDay", kWindowText},
                                    std::pair{"BColorYoubi", kButtonFace},
                                    std::pair{"BColorOnDate", kHighlight}}) {
    defaults.Set(std::string(FindPersistedProperty(name)->bag_key),
                 Variant(static_cast<int32_t>(color)));
  }
  return defaults;
}

}  // namespace

bool VelkoroEventAnswer::openFor(const char* what) const {
  if (answer_->open) return true;
  qWarning("velkoro: %s set after the control read the event's answer; connect the slot "
           "directly (or with Qt::BlockingQueuedConnection) for the answer to count",
           what);
  return false;
}

void VelkoroEventAnswer::setCancel(bool cancel) const {
  if (openFor("cancel")) answer_->cancel = cancel;
}

void VelkoroDateEvent::setDbColor(qint32 ole_color) const {
  if (openFor("dbColor")) answer_->db_color = ole_color;
}

void VelkoroDateEvent::setBackColor(const QColor& color) const {
  setDbColor(static_cast<qint32>(ToOleColor(color)));
}

QByteArray QtPropertyName(std::string_view public_name) {
  QByteArray name(public_name.data(), static_cast<qsizetype>(public_name.size()));
  // Only the first letter changes: "BackColor" becomes "backColor".
  if (!name.isEmpty()) name[0] = static_cast<char>(std::tolower(name[0]));
  return name;
}

int detail::PropertyWriteStatus::qt_metacall(QMetaObject::Call call, int id, void** args) {
  if (call != QMetaObject::WriteProperty) return QWidget::qt_metacall(call, id, args);
  id = QWidget::qt_metacall(call, id, args);
  const QMetaObject& widget = VelkoroWidget::staticMetaObject;
  if (id < 0 || id >= widget.propertyCount() - widget.propertyOffset()) return id;
  // One of the widget's own properties: written here rather than by the widget's meta-call,
  // so that its setter's refusal reaches the caller as the write's status.
  write_refused_ = false;
  widget.d.static_metacall(this, call, id, args);
  if (write_refused_ && args[2]) *static_cast<int*>(args[2]) = 0;
  return -1;
}

VelkoroWidget::VelkoroWidget(QWidget* parent, bool run_mode, QDate today)
    : VelkoroWidget(parent, run_mode, today, LoadDefaults::kTodaysCalendar) {}

VelkoroWidget::VelkoroWidget(QWidget* parent, bool run_mode, QDate today, LoadDefaults defaults)
    : PropertyWriteStatus(parent), d_(std::make_unique<Private>(this)) {
  InstallGridAccessibility();
  d_->host.setToday(today);
  d_->host.setLoadDefaults(WidgetLoadDefaults(defaults));
  d_->host.setEventSinks([this](EventId id, DateEvent& event) { dispatchDateEvent(id, event); },
                      [this](EventId id, PageMove& move) { dispatchPageMove(id, move); });
  connect(&d_->host, &QtHost::propertyChanged, this, [this](const QString& name) {
    notifyProperty(name);
    emit propertyChanged(name);
  });
  connect(&d_->host, &QtHost::surfaceChanged, this, qOverload<>(&QWidget::update));

  d_->grid = new GridView(*this);
  d_->combo = new QComboBox(this);
  d_->combo->setObjectName("CmbSelMonth");
  d_->combo->setFocusPolicy(Qt::TabFocus);
  connect(d_->combo, &QComboBox::activated, this, [this](int index) {
    if (runMode()) guarded([&] { d_->control->constituents().CmbSelMonth.Pick(index); });
  });
  for (size_t i = 0; i < d_->buttons.size(); ++i) {
    d_->buttons[i] = new QToolButton(this);
    d_->buttons[i]->setFocusPolicy(Qt::NoFocus);
    d_->buttons[i]->setAutoRaise(false);
    d_->buttons[i]->setIconSize(QSize(Picture::kSize, Picture::kSize));
    connect(d_->buttons[i], &QToolButton::clicked, this, [this, i] {
      if (runMode()) guarded([&] { d_->control->constituents().Buttons()[i]->Click(); });
    });
  }
  setFocusProxy(d_->grid);
  resize(sizeHint());
  createControl(run_mode);
  d_->constructed = true;
}

Velkoro& VelkoroWidget::control() {
  return *d_->control;
}
const Velkoro& VelkoroWidget::control() const {
  return *d_->control;
}
QtHost& VelkoroWidget::host() {
  return d_->host;
}
const QtHost& VelkoroWidget::host() const {
  return d_->host;
}
bool VelkoroWidget::runMode() const {
  return d_->control->user_mode();
}
GridView* VelkoroWidget::gridView() const {
  return d_->grid;
}
QComboBox* VelkoroWidget::monthCombo() const {
  return d_->combo;
}
QToolButton* VelkoroWidget::moveButton(int index) const {
  return d_->buttons.at(static_cast<size_t>(index));
}
int VelkoroWidget::toPixelsX(double twips) const {
  return d_->host.toPixelsX(twips);
}
int VelkoroWidget::toPixelsY(double twips) const {
  return d_->host.toPixelsY(twips);
}
const std::optional<VelkoroLoadProblem>& VelkoroWidget::loadProblem() const {
  return d_->load_problem;
}

// A new control's size, or more where this font needs it.
QSize VelkoroWidget::sizeHint() const {
  const QSize classic(d_->host.toPixelsX(kNewControlWidth), d_->host.toPixelsY(kNewControlHeight));
  return d_->control ? classic.expandedTo(sizeFor(2)) : classic;
}

QSize VelkoroWidget::minimumSizeHint() const {
  return d_->control ? sizeFor(1) : sizeHint();
}

// The size at which the caption fits beside the four buttons and every cell shows its day
// number (or weekday) and the tag's characters in `lines` lines of the grid's font, with the
// room the control's layout keeps around the grid and the caption row.
QSize VelkoroWidget::sizeFor(int lines) const {
  const Constituents& ui = d_->control->constituents();
  const QFontMetrics metrics(DrawingFont(*ui.GridCal.Font()));
  const int tag_chars = dispTag() != 0 ? std::clamp(dispTagLen(), 1, 10) : 2;
  const int cell_width =
      std::max(metrics.horizontalAdvance(QStringLiteral("00")),
               metrics.horizontalAdvance(QString(tag_chars, QChar(0x56FD))))  // 国: full width
      + 2 * GridView::kCellPadding + 1;
  const int cell_height = lines * metrics.lineSpacing() + 2;
  const QRect grid = PlacementOf(ui.GridCal, d_->host);
  const QRect combo = PlacementOf(ui.CmbSelMonth, d_->host);
  const QRect first = PlacementOf(ui.CmdFirst, d_->host);
  const QRect last = PlacementOf(ui.CmdLast, d_->host);
  const QSize control = size();
  const int grid_extra_width = control.width() - grid.width();
  const int grid_extra_height = control.height() - grid.height();
  const int caption_width = std::max(combo.width(), d_->combo->sizeHint().width());
  const int row_width = first.left() + (last.right() - first.left() - combo.width()) +
                        caption_width + (control.width() - last.right());
  return QSize(std::max(GridModel::kCols * cell_width + 4 + grid_extra_width, row_width),
               GridModel::kRows * cell_height + 4 + grid_extra_height);
}

VelkoroWidget::~VelkoroWidget() {
  // Done in the destructor's body, while host_ and the other members the control works with still
  // exist.
  destroyControl();
}

void VelkoroWidget::destroyControl() {
  if (!d_->control) return;
  d_->control->constituents().Unsubscribe(d_->subscription);
  d_->control.reset();
}

// A control that cannot save (a font the bag cannot hold) is still replaced, from the bag as
// far as it was written.
void VelkoroWidget::reload(bool run_mode) {
  guarded([&] { saveBag(); });
  createControl(run_mode);
}

void VelkoroWidget::loadBag(const PropertyBag& bag, bool run_mode) {
  d_->host.bag() = bag;
  d_->bag_file.clear();
  createControl(run_mode);
}

const PropertyBag& VelkoroWidget::saveBag() {
  d_->host.bag().RemoveAll();
  d_->control->Save();
  return d_->host.bag();
}

void VelkoroWidget::loadBagFile(const std::filesystem::path& path, bool run_mode) {
  d_->host.readBagFile(path);
  d_->bag_file = path;
  createControl(run_mode);
}

void VelkoroWidget::saveBagFile(const std::filesystem::path& path, bool overwrite) {
  saveBag();
  d_->host.writeBagFile(path, overwrite);
}

QColor VelkoroWidget::color(OleColor ole) const {
  return ToQColor(ole, palette());
}

// ---- Following the models ----

void VelkoroWidget::modelChanged(const Change& change) {
  const Constituents& ui = d_->control->constituents();
  if (change.source == &ui.GridCal) {
    switch (change.aspect) {
      case Aspect::kPlacement:
      case Aspect::kVisible:
        syncPlacement();
        break;
      case Aspect::kToolTip:
        syncGridToolTip();
        break;
      case Aspect::kCurrentCell:
        break;
      default:
        d_->grid->update();
        checkLater();
        break;
    }
    return;
  }
  if (change.source == &ui.CmbSelMonth) {
    if (change.aspect == Aspect::kItems || change.aspect == Aspect::kListIndex) {
      syncCombo(change.aspect == Aspect::kItems ? change.index : -2);
      if (change.aspect == Aspect::kItems) placeCaptionRow();
      d_->grid->update();
      if (change.aspect == Aspect::kItems) emit pageSpanChanged();
      checkLater();
    } else {
      syncPlacement();
    }
    return;
  }
  const auto buttons = ui.Buttons();
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (change.source == buttons[i]) syncButton(i);
  }
}

void VelkoroWidget::syncAll() {
  syncCombo(-1);
  for (size_t i = 0; i < d_->buttons.size(); ++i) {
    const ButtonModel& model = *d_->control->constituents().Buttons()[i];
    d_->buttons[i]->setIcon(MoveButtonIcon(model.Glyph(), d_->buttons[i]));
    d_->buttons[i]->setObjectName(ToQString(model.name()));
    d_->buttons[i]->setAccessibleName(ToQString(model.ToolTipText()));
    syncButton(i);
  }
  syncPlacement();
  d_->grid->update();
  update();
}


void VelkoroWidget::syncPlacement() {
  const Constituents& ui = d_->control->constituents();
  d_->grid->setGeometry(PlacementOf(ui.GridCal, d_->host));
  d_->grid->setVisible(ui.GridCal.Visible());
  d_->combo->setVisible(ui.CmbSelMonth.Visible());
  d_->combo->setFont(DrawingFont(*ui.CmbSelMonth.Font()));
  placeCaptionRow();
}

// The combo gets at least the width its longest caption needs (令和06年05月 with Reki 1 in a
// large font), growing from its centre; the buttons beside it move out by as much.
void VelkoroWidget::placeCaptionRow() {
  QRect combo = PlacementOf(d_->control->constituents().CmbSelMonth, d_->host);
  d_->caption_spill = std::max(0, (d_->combo->sizeHint().width() - combo.width() + 1) / 2);
  d_->combo->setGeometry(combo.adjusted(-d_->caption_spill, 0, d_->caption_spill, 0));
  for (size_t i = 0; i < d_->buttons.size(); ++i) syncButton(i);
}

// The combo's entries as a desktop list shows them: the control pads them with spaces for its
// own drawing, which a Qt combo (and a screen reader reading it) need not repeat.
static QString ItemText(const ComboModel& model, int index) {
  return ToQString(model.List(index)).trimmed();
}

// index: the entry that changed, -1 for all entries, -2 when only the selection moved.
void VelkoroWidget::syncCombo(int index) {
  const ComboModel& model = d_->control->constituents().CmbSelMonth;
  const QSignalBlocker block(d_->combo);
  const int shown = d_->combo->count();
  if (index == -2 && shown == model.ListCount()) {
    // Only the selection moved.
  } else if (index >= 0 && index < shown && shown == model.ListCount()) {
    d_->combo->setItemText(index, ItemText(model, index));
  } else if (index >= 0 && index == shown && shown + 1 == model.ListCount()) {
    d_->combo->addItem(ItemText(model, index));
  } else {
    d_->combo->clear();
    for (int i = 0; i < model.ListCount(); ++i) d_->combo->addItem(ItemText(model, i));
  }
  d_->combo->setCurrentIndex(model.ListIndex());
}

void VelkoroWidget::syncButton(size_t index) {
  const ButtonModel& model = *d_->control->constituents().Buttons()[index];
  QToolButton* button = d_->buttons[index];
  const int outward = index < d_->buttons.size() / 2 ? -d_->caption_spill : d_->caption_spill;
  button->setGeometry(PlacementOf(model, d_->host).translated(outward, 0));
  button->setEnabled(model.Enabled());
  button->setVisible(model.Visible());
  button->setToolTip(ToQString(model.ToolTipText()));
}

void VelkoroWidget::syncGridToolTip() {
  d_->grid->showModelToolTip();
}

// ---- The surface ----

void VelkoroWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (d_->control) guarded([&] { d_->control->Resize(); });
}

void VelkoroWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color(d_->host.SurfaceBackColor()));
  if (d_->host.SurfaceAppearance() == 1) {
    qDrawShadePanel(&painter, rect(), palette(), true, d_->host.SurfaceBorderStyle() == 1 ? 2 : 1);
  } else if (d_->host.SurfaceBorderStyle() == 1) {
    DrawDeviceFrame(painter, rect(), color(kWindowText));
  }
}

// ---- Events and properties ----

// The slots answer through the event's shared answer, which is read back and closed when the
// signal has returned, so that a copy delivered later cannot pretend to answer.
void VelkoroWidget::dispatchDateEvent(EventId id, DateEvent& event) {
  ++d_->events_running;
  const auto done = qScopeGuard([this] { --d_->events_running; });
  VelkoroDateEvent e = DateEventOf(event);
  detail::EventAnswer& answer = *e.answer_;
  answer.cancel = event.cancel.ToBool();
  if (id == EventId::kAfterOnDate) answer.db_color = event.back_color.ToI4();
  const auto close = qScopeGuard([&answer] { answer.open = false; });
  switch (id) {
    case EventId::kBeforeOnDate:
      emit beforeOnDate(e);
      event.cancel = Variant(answer.cancel);
      break;
    case EventId::kBeforeOffDate:
      emit beforeOffDate(e);
      event.cancel = Variant(answer.cancel);
      break;
    case EventId::kAfterOnDate:
      emit afterOnDate(e);
      event.back_color = Variant(static_cast<int32_t>(answer.db_color));
      break;
    case EventId::kAfterOffDate:
      emit afterOffDate(e);
      break;
    default:
      break;
  }
  tellEventRaised(id, event);
}

void VelkoroWidget::dispatchPageMove(EventId id, PageMove& move) {
  ++d_->events_running;
  const auto done = qScopeGuard([this] { --d_->events_running; });
  VelkoroPageMove m = PageMoveOf(move);
  detail::EventAnswer& answer = *m.answer_;
  answer.cancel = move.cancel.ToBool();
  const auto close = qScopeGuard([&answer] { answer.open = false; });
  if (id == EventId::kBeforeCalMove) {
    emit beforeCalMove(m);
    move.cancel = Variant(answer.cancel);
  } else {
    emit afterCalMove(m);
  }
  tellEventRaised(id, move);
}

// The answers are read back from the list into the event unchanged: the slots have answered.
template <typename Event>
void VelkoroWidget::tellEventRaised(EventId id, Event& event) {
  automation::RaiseAsArguments(id, event, [this](EventId raised, std::vector<Variant>& args) {
    emit eventRaised(EventName(raised), ArgumentTexts(raised, args));
  });
}

// The property a widget setter is setting is told by the setter itself, once it knows whether
// the value changed.
void VelkoroWidget::notifyProperty(const QString& notification) {
  for (const PersistedProperty& p : PersistedProperties()) {
    if (ToQString(p.notification).compare(notification, Qt::CaseInsensitive) == 0 &&
        p.name != d_->setting) {
      emitNotify(p.name);
    }
  }
}

void VelkoroWidget::emitNotify(std::string_view public_name) {
  const QMetaObject* meta = metaObject();
  const int index = meta->indexOfProperty(QtPropertyName(public_name).constData());
  // A persisted property without a Qt property of that name, or without a NOTIFY signal, is passed
  // over.
  if (index < 0) return;
  const QMetaProperty property = meta->property(index);
  if (property.hasNotifySignal()) property.notifySignal().invoke(this);
}

template <typename Call>
bool VelkoroWidget::guarded(Call&& call) {
  const bool done =
      Contain(std::forward<Call>(call),
              [this](const ReportedError& e) { emit errorRaised(e.number, e.description); });
  checkSelection();
  checkPage();
  return done;
}

// The count and the last selected day tell every change one call can make: a day added is the
// last, one removed lowers the count, and a single selection that moves changes the last day.
void VelkoroWidget::checkSelection() {
  if (!d_->control) return;
  const std::pair<int, QDate> now{d_->control->OnDaysCount(), selectedDate()};
  if (now == d_->told_selection) return;
  d_->told_selection = now;
  emit selectionChanged();
}

// The models tell their changes while a member of the control is still at work: what they
// add up to is told once it has returned.
void VelkoroWidget::checkLater() {
  if (d_->check_queued) return;
  d_->check_queued = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        d_->check_queued = false;
        checkSelection();
        checkPage();
      },
      Qt::QueuedConnection);
}

void VelkoroWidget::checkPage() {
  const std::pair<int, int> now{yearShown(), monthShown()};
  if (now == d_->told_page || now.first == 0) return;
  d_->told_page = now;
  emit currentPageChanged(now.first, now.second);
}

// Announced by the control or not (some properties are announced in design mode only), a
// setter ends with the property's NOTIFY signal once when the value changed, and never when it
// did not.
bool VelkoroWidget::setControlProperty(std::string_view name, const Variant& value) {
  const QByteArray qt_name = QtPropertyName(name);
  const QVariant before = property(qt_name.constData());
  const std::string_view outer = std::exchange(d_->setting, name);
  const PersistedProperty* persisted = FindPersistedProperty(name);
  bool taken = false;
  if (runMode() && persisted && persisted->shape == SetterShape::kDesignTime) {
    taken = setDesignTimeProperty(name, value);
  } else {
    taken = guarded([&] { d_->control->SetProperty(name, value); });
  }
  d_->setting = outer;
  if (property(qt_name.constData()) != before) emitNotify(name);
  if (!taken) writeRefused();
  return taken;
}

// What a form designer does: the control is saved, loaded in design mode, given the value and
// loaded again in run mode from what it saved, with the page and the selection kept where they
// still exist. A value the design-mode control refuses, or one the run-mode load does not take
// as it was given, leaves the control as it was and is reported through errorRaised.
bool VelkoroWidget::setDesignTimeProperty(std::string_view name, const Variant& value) {
  if (d_->events_running > 0) {
    // The control running the event cannot be replaced under it: the value is set once the
    // event has returned, and a refusal then comes as errorRaised alone.
    QMetaObject::invokeMethod(
        this, [this, key = std::string(name), value] { setControlProperty(key, value); },
        Qt::QueuedConnection);
    return true;
  }
  const PropertyBag before = saveBag();
  const QList<QDate> selected = selectedDates();
  const std::pair<int, int> page{yearShown(), monthShown()};
  const QVariant wanted = ToQVariant(value);
  std::optional<ReportedError> refused;
  d_->quiet_loads = true;
  createControl(false);
  Contain([&] { d_->control->SetProperty(name, value); },
          [&](const ReportedError& e) { refused = e; });
  if (!refused) {
    saveBag();
    createControl(true);
    if (d_->load_problem) {
      refused = ReportedError{d_->load_problem->number, d_->load_problem->description};
    } else if (ToQVariant(d_->control->GetProperty(name)).toString() != wanted.toString()) {
      refused = ReportedError{RaisedNumber(PlatformError::kInvalidPropertyValue),
                              tr("%1 に %2 は使えません").arg(ToQString(name), wanted.toString())};
    }
  }
  if (refused) {
    d_->host.bag() = before;
    createControl(true);
  }
  d_->quiet_loads = false;
  guarded([&] {
    if (page.first != 0 && (page.first != yearShown() || page.second != monthShown())) {
      if (d_->control->ymPage(static_cast<int16_t>(page.first), static_cast<int16_t>(page.second)) > 0)
        d_->control->MoveDirectCal(static_cast<int16_t>(page.first), static_cast<int16_t>(page.second));
    }
    for (const QDate& date : selected) {
      if (d_->control->ymPage(static_cast<int16_t>(date.year()), static_cast<int16_t>(date.month())) > 0 &&
          !d_->control->OnExists(ToSerial(date))) {
        d_->control->AddOnDate(ToSerial(date));
      }
    }
  });
  if (refused) emit errorRaised(refused->number, refused->description);
  return !refused;
}

int VelkoroWidget::readInt(std::string_view name) const {
  try {
    const Variant value = d_->control->GetProperty(name);
    return value.IsNumeric() ? value.ToI4() : 0;
  } catch (const AutomationError&) {
    return 0;
  }
}

void VelkoroWidget::writeInt(std::string_view name, int value) {
  const bool fits16 = value >= INT16_MIN && value <= INT16_MAX;
  setControlProperty(
      name, fits16 ? Variant(static_cast<int16_t>(value)) : Variant(static_cast<int32_t>(value)));
}

// A system colour reads as this widget's palette shows it; a stored value that is no colour
// reads as an invalid QColor.
QColor VelkoroWidget::readColour(std::string_view name) const {
  try {
    const Variant value = d_->control->GetProperty(name);
    if (!value.IsNumeric()) return {};
    return color(static_cast<OleColor>(value.ToI4()));
  } catch (const AutomationError&) {
    return {};
  }
}

// A QColor is stored as its RGB; the exact value (a system colour) is control().SetProperty's.
void VelkoroWidget::writeColour(std::string_view name, const QColor& value) {
  if (!value.isValid()) {
    emit errorRaised(RaisedNumber(PlatformError::kInvalidPropertyValue),
                     tr("%1 に無効な色は使えません").arg(ToQString(name)));
    writeRefused();
    return;
  }
  setControlProperty(name, Variant(static_cast<int32_t>(ToOleColor(value))));
}

OleColor VelkoroWidget::storedColour(std::string_view name) const {
  return static_cast<OleColor>(readInt(name));
}

bool VelkoroWidget::setStoredColour(std::string_view name, OleColor value) {
  return setControlProperty(name, Variant(static_cast<int32_t>(value)));
}

QString VelkoroWidget::readText(std::string_view name) const {
  try {
    return ToQString(d_->control->GetProperty(name).ToText());
  } catch (const AutomationError&) {
    return {};
  }
}

void VelkoroWidget::writeText(std::string_view name, const QString& value) {
  setControlProperty(name, Variant(ToStdString(value)));
}

QFont VelkoroWidget::readFont(std::string_view name) const {
  try {
    const Variant value = d_->control->GetProperty(name);
    if (value.type() == VarType::kObject) {
      if (auto font = std::dynamic_pointer_cast<Font>(value.ToObject())) return ToQFont(*font);
    }
  } catch (const AutomationError&) {
  }
  return {};
}

void VelkoroWidget::writeFont(std::string_view name, const QFont& value) {
  setControlProperty(name, Variant(std::shared_ptr<AutomationObject>(ToFont(value))));
}

// ---- Cells and dates ----

// The month the grid shows: the selected combo entry's, as the control maps cells to dates.
static std::optional<std::chrono::year_month> ShownMonth(const Velkoro& control) {
  const ComboModel& combo = control.constituents().CmbSelMonth;
  if (combo.ListIndex() < 0 || combo.ListIndex() >= combo.ListCount()) return std::nullopt;
  const auto first = DateKey::FromSerialDay(combo.ItemData(combo.ListIndex())).YearMonthDay();
  return first.year() / first.month();
}

// Where the shown month's days sit, as the control lays them out.
static std::optional<std::pair<std::chrono::year_month, GridMapping>> ShownMapping(
    const Velkoro& control) {
  const auto month = ShownMonth(control);
  if (!month) return std::nullopt;
  return std::pair{*month, control.MappingOf(YearNumber(month->year()), MonthNumber(month->month()))};
}

std::optional<QDate> VelkoroWidget::cellDate(int row, int col) const {
  if (row < 1 || row >= GridModel::kRows || col < 0 || col >= GridModel::kCols) return {};
  const auto shown = ShownMapping(*d_->control);
  if (!shown) return {};
  const auto& [month, mapping] = *shown;
  const int day = row * GridModel::kCols + col - mapping.DayOffset();
  if (day < 1 || day > DaysIn(month)) return {};
  return QDate(YearNumber(month.year()), MonthNumber(month.month()), day);
}

std::optional<std::pair<int, int>> VelkoroWidget::cellOf(QDate date) const {
  const auto shown = ShownMapping(*d_->control);
  if (!shown || !date.isValid()) return std::nullopt;
  const auto& [month, mapping] = *shown;
  if (date.year() != YearNumber(month.year()) || date.month() != MonthNumber(month.month()))
    return std::nullopt;
  const auto cell = mapping.CellOf(ToDateKey(ToSerial(date)));
  if (!cell) return std::nullopt;
  return std::pair{cell->row, cell->col};
}

int VelkoroWidget::focusDay() const {
  const auto month = ShownMonth(*d_->control);
  if (!month) return 0;
  const int last = DaysIn(*month);
  if (d_->focus_day > 0) return std::min(d_->focus_day, last);
  const QDate today = d_->host.today();
  if (today.year() == YearNumber(month->year()) && today.month() == MonthNumber(month->month()))
    return today.day();
  return 1;
}

std::optional<std::pair<int, int>> VelkoroWidget::focusCell() const {
  const auto month = ShownMonth(*d_->control);
  if (!month) return std::nullopt;
  return cellOf(QDate(YearNumber(month->year()), MonthNumber(month->month()), focusDay()));
}

QString VelkoroWidget::cellDescription(int row, int col) const {
  const GridModel& grid = d_->control->constituents().GridCal;
  if (row == 0) return ToQString(grid.TextMatrix(row, col));
  const auto date = cellDate(row, col);
  if (!date) return {};
  QStringList parts{
      QLocale(QLocale::Japanese, QLocale::Japan).toString(*date, "yyyy年M月d日 dddd")};
  auto add = [&parts](const std::string& text) {
    if (!text.empty()) parts << ToQString(text);
  };
  const double serial = ToSerial(*date);
  if (auto info = d_->control->PeekDateInfo(serial)) {
    if (info->blnHolyDay()) add(info->TagHolyDay().DisplayText());
    if (info->blnUserDate()) add(info->TagUserDate().DisplayText());
    // A closure or a weekly day off; a holiday has been named already.
    if (!info->blnBusinessDay() && !info->blnHolyDay()) add(info->ClosedReason());
    add(info->RokuyouName());
    if (auto notes = d_->control->PeekKoyomi(serial)) {
      if (!notes->Kyureki().empty()) add("旧" + notes->Kyureki());
      add(notes->Sekki());
      add(notes->Zassetsu());
    }
    add(info->Tag().DisplayText());
    if (info->blnOnDate()) parts << QStringLiteral("選択");
    if (info->blnDisableDate()) parts << QStringLiteral("選択不可");
  }
  return parts.join(QStringLiteral("、"));
}

// ---- Input ----

void VelkoroWidget::clickCell(int row, int col, Qt::KeyboardModifiers modifiers) {
  if (!runMode()) return;
  const std::optional<QDate> date = cellDate(row, col);
  const bool range = date && d_->anchor.isValid() && (modifiers & Qt::ShiftModifier) &&
                     !singleSelection() && cellOf(d_->anchor);
  if (range) {
    // Each day as a click selects it, so that BeforeOnDate may refuse any of them; the days
    // already selected stay.
    const int step = d_->anchor <= *date ? 1 : -1;
    for (QDate day = d_->anchor.addDays(step);; day = day.addDays(step)) {
      const auto cell = cellOf(day);
      if (cell && !d_->control->OnExists(ToSerial(day))) {
        guarded([&] { d_->control->constituents().GridCal.ClickCell(cell->first, cell->second); });
      }
      if (day == *date) break;
    }
  } else {
    guarded([&] { d_->control->constituents().GridCal.ClickCell(row, col); });
  }
  if (date) {
    d_->focus_day = date->day();
    if (!range) d_->anchor = *date;
    emit clicked(*date);
  }
  d_->grid->update();
}

// The day is selected as a click selects it, unless it is already, and activated.
void VelkoroWidget::doubleClickCell(int row, int col) {
  if (!runMode()) return;
  const auto date = cellDate(row, col);
  if (!date) return;
  if (!d_->control->OnExists(ToSerial(*date))) clickCell(row, col);
  emit activated(*date);
}

void VelkoroWidget::turnWheel(int angle_delta) {
  if (!runMode()) return;
  constexpr int kNotch = 120;
  d_->wheel_angle += angle_delta;
  while (std::abs(d_->wheel_angle) >= kNotch) {
    const bool up = d_->wheel_angle > 0;
    d_->wheel_angle -= up ? kNotch : -kNotch;
    movePage(up ? &Velkoro::MovePrevCal : &Velkoro::MoveNextCal);
  }
}

void VelkoroWidget::moveMouse(QPoint pos, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers) {
  if (!runMode()) return;
  guarded([&] {
    d_->control->constituents().GridCal.MoveMouse(ButtonsOf(buttons), ShiftOf(modifiers),
                                               static_cast<float>(d_->host.toTwipsX(pos.x())),
                                               static_cast<float>(d_->host.toTwipsY(pos.y())));
  });
  const auto cell = d_->grid->cellAt(pos);
  const QDate date = cell ? cellDate(cell->first, cell->second).value_or(QDate()) : QDate();
  if (date != d_->hovered) {
    d_->hovered = date;
    emit hoveredDateChanged(date);
  }
}

void VelkoroWidget::mouseLeft() {
  if (!d_->hovered.isValid()) return;
  d_->hovered = QDate();
  emit hoveredDateChanged(d_->hovered);
}

void VelkoroWidget::focusMoved() {
  d_->grid->update();
  const auto cell = focusCell();
  if (!cell || !d_->grid->hasFocus() || !QAccessible::isActive()) return;
  QAccessibleEvent event(d_->grid, QAccessible::Focus);
  event.setChild(cell->first * GridModel::kCols + cell->second);
  QAccessible::updateAccessibility(&event);
}

// As on every Qt calendar: with MultiSel 0 the arrows move the selection, with 1 the focus,
// which Space toggles; Home and End go to the month's first and last day, with Ctrl to the
// first and last page; Page Up and Page Down move a month; Return activates the day.
bool VelkoroWidget::handleKey(int key, Qt::KeyboardModifiers modifiers) {
  if (!runMode()) return false;
  const bool ctrl = modifiers & Qt::ControlModifier;
  switch (key) {
    case Qt::Key_Left:
      moveFocus(-1);
      return true;
    case Qt::Key_Right:
      moveFocus(1);
      return true;
    case Qt::Key_Up:
      moveFocus(-kDaysPerWeek);
      return true;
    case Qt::Key_Down:
      moveFocus(kDaysPerWeek);
      return true;
    case Qt::Key_PageUp:
      movePage(&Velkoro::MovePrevCal);
      return true;
    case Qt::Key_PageDown:
      movePage(&Velkoro::MoveNextCal);
      return true;
    case Qt::Key_Home:
      if (ctrl) {
        movePage(&Velkoro::MoveFirstCal);
      } else {
        focusDayOfMonth(1);
      }
      return true;
    case Qt::Key_End:
      if (ctrl) {
        movePage(&Velkoro::MoveLastCal);
      } else {
        focusDayOfMonth(31);
      }
      return true;
    case Qt::Key_Space:
      if (const auto cell = focusCell()) {
        guarded([&] { d_->control->constituents().GridCal.ClickCell(cell->first, cell->second); });
        d_->anchor = cellDate(cell->first, cell->second).value_or(QDate());
        d_->grid->update();
      }
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (const auto cell = focusCell()) {
        if (const auto date = cellDate(cell->first, cell->second)) emit activated(*date);
      }
      return true;
    default:
      return false;
  }
}

bool VelkoroWidget::singleSelection() const {
  return multiSel() == 0;
}

void VelkoroWidget::selectFocusInSingleMode() {
  if (!singleSelection()) return;
  const auto cell = focusCell();
  const auto date = cell ? cellDate(cell->first, cell->second) : std::nullopt;
  if (!date || d_->control->OnExists(ToSerial(*date))) return;
  guarded([&] { d_->control->constituents().GridCal.ClickCell(cell->first, cell->second); });
  d_->anchor = *date;
  d_->grid->update();
}

void VelkoroWidget::focusDayOfMonth(int day) {
  const auto month = ShownMonth(*d_->control);
  if (!month) return;
  d_->focus_day = std::clamp(day, 1, DaysIn(*month));
  focusMoved();
  selectFocusInSingleMode();
}

// Moving off the month goes to the next or previous page, when there is one and the host lets
// the move happen; the focus then lands on the day it was moved to.
void VelkoroWidget::moveFocus(int days) {
  const auto month = ShownMonth(*d_->control);
  if (!month) return;
  const QDate from(YearNumber(month->year()), MonthNumber(month->month()), focusDay());
  const QDate to = from.addDays(days);
  if (to.month() != from.month()) {
    movePage(days > 0 ? &Velkoro::MoveNextCal : &Velkoro::MovePrevCal);
    const auto now = ShownMonth(*d_->control);
    if (!now || YearNumber(now->year()) != to.year() || MonthNumber(now->month()) != to.month())
      return;
  }
  d_->focus_day = to.day();
  focusMoved();
  selectFocusInSingleMode();
}

void VelkoroWidget::movePage(void (Velkoro::*step)()) {
  d_->focus_day = focusDay();
  guarded([&] { ((*d_->control).*step)(); });
  focusMoved();
}

// ---- The Qt-shaped calendar ----

QDate VelkoroWidget::selectedDate() const {
  const Variant last = d_->control->CurOnDate();
  return last.IsNull() ? QDate() : ToQDate(last.ToDate());
}

void VelkoroWidget::setSelectedDate(QDate date) {
  guarded([&] {
    if (!date.isValid()) {
      d_->control->ClearOnDays();
      return;
    }
    const double serial = ToSerial(date);
    if (!cellOf(date)) {
      d_->control->MoveDirectCal(static_cast<int16_t>(date.year()),
                              static_cast<int16_t>(date.month()));
    }
    if (d_->control->OnDaysCount() == 1 && d_->control->OnExists(serial)) return;
    d_->control->ClearOnDays();
    d_->control->AddOnDate(serial);
  });
  d_->grid->update();
}

QList<QDate> VelkoroWidget::selectedDates() const {
  QList<QDate> dates;
  for (int16_t i = 0; i < d_->control->OnDaysCount(); ++i) {
    dates << ToQDate(d_->control->OnDays(i)->OnDate());
  }
  return dates;
}

QDate VelkoroWidget::minimumDate() const {
  const auto first = d_->control->PageInfo(1);
  return QDate(first->Year(), first->Month(), 1);
}

QDate VelkoroWidget::maximumDate() const {
  const auto last = d_->control->PageInfo(d_->control->CalPageCount());
  return ToQDate(last->MLastDate());
}

int VelkoroWidget::yearShown() const {
  const auto month = ShownMonth(*d_->control);
  return month ? YearNumber(month->year()) : 0;
}

bool VelkoroWidget::modern() const {
  return d_->modern;
}

void VelkoroWidget::setModern(bool modern) {
  if (modern == d_->modern) return;
  d_->modern = modern;
  d_->grid->update();
  emit modernChanged();
}

int VelkoroWidget::monthShown() const {
  const auto month = ShownMonth(*d_->control);
  return month ? MonthNumber(month->month()) : 0;
}

void VelkoroWidget::setCurrentPage(int year, int month) {
  if (!QDate(year, month, 1).isValid()) return;
  guarded([&] {
    d_->control->MoveDirectCal(static_cast<int16_t>(year), static_cast<int16_t>(month));
  });
  focusMoved();
}

void VelkoroWidget::showToday() {
  const QDate today = d_->host.today();
  setCurrentPage(today.year(), today.month());
}

bool VelkoroWidget::isHoliday(QDate date) const {
  return dateInfo(date).value(QStringLiteral("blnHolyDay")).toBool();
}

QString VelkoroWidget::holidayName(QDate date) const {
  const QVariantMap info = dateInfo(date);
  return info.value(QStringLiteral("blnHolyDay")).toBool()
             ? info.value(QStringLiteral("TagHolyDay")).toString()
             : QString();
}

static QVariantMap MapOf(const ResultObject& result) {
  QVariantMap map;
  for (const auto& [name, value] : result.Properties()) map.insert(ToQString(name), ToQVariant(value));
  return map;
}

QVariantMap VelkoroWidget::koyomi(QDate date) const {
  if (!date.isValid()) return {};
  const auto notes = d_->control->PeekKoyomi(ToSerial(date));
  return notes ? MapOf(*notes) : QVariantMap();
}

bool VelkoroWidget::isBusinessDay(QDate date) {
  bool business = false;
  if (date.isValid()) guarded([&] { business = d_->control->IsBusinessDay(ToSerial(date)); });
  return business;
}

QDate VelkoroWidget::addBusinessDays(QDate date, int days) {
  QDate result;
  if (date.isValid()) {
    guarded([&] { result = ToQDate(d_->control->AddBusinessDays(ToSerial(date), days)); });
  }
  return result;
}

int VelkoroWidget::businessDaysBetween(QDate from, QDate to) {
  int count = 0;
  if (from.isValid() && to.isValid()) {
    guarded([&] { count = d_->control->BusinessDaysBetween(ToSerial(from), ToSerial(to)); });
  }
  return count;
}

QString VelkoroWidget::closedReason(QDate date) const {
  if (!date.isValid()) return {};
  const auto info = d_->control->PeekDateInfo(ToSerial(date));
  return info && !info->blnBusinessDay() ? ToQString(info->ClosedReason()) : QString();
}

// A date outside the years the control covers has no information: an empty map.
QVariantMap VelkoroWidget::dateInfo(QDate date) const {
  if (!date.isValid()) return {};
  const auto info = d_->control->PeekDateInfo(ToSerial(date));
  return info ? MapOf(*info) : QVariantMap();
}

}  // namespace velkoro::qt
