#include "velkoro_widget.h"

#include <QtWidgets/qdrawutil.h>

#include <QAccessible>
#include <QComboBox>
#include <QLocale>
#include <QMetaProperty>
#include <QPainter>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QToolButton>
#include <algorithm>
#include <charconv>

#include "automation/registry.h"
#include "grid_accessible.h"
#include "grid_view.h"
#include "platform/ole_date.h"
#include "props/property_table.h"
#include "qt_colors.h"
#include "qt_errors.h"
#include "qt_text.h"
#include "view/layout.h"

namespace velkoro::qt {
namespace {

constexpr int kDaysPerWeek = 7;

int ButtonsOf(Qt::MouseButtons buttons) {
  return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
         (buttons & Qt::MiddleButton ? 4 : 0);
}

int ShiftOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
         (modifiers & Qt::AltModifier ? 4 : 0);
}

// The day number a day cell's text starts with; 0 for a cell without a day.
int DayNumber(std::string_view text) {
  int day = 0;
  const auto end = text.substr(0, text.find('\r'));
  std::from_chars(end.data(), end.data() + end.size(), day);
  return day;
}

// The picture on the desktop's own button face: the classic face colour it is drawn on becomes
// transparent.
QPixmap PixmapOf(const Picture& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  const uint32_t face = OleColorToRgb(kButtonFace);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t rgb = picture.At(x, y);
      image.setPixel(x, y, rgb == face ? 0u : 0xFF000000u | rgb);
    }
  }
  return QPixmap::fromImage(image);
}

QString EventName(EventId id) {
  const automation::Event* event = automation::FindEvent(id);
  return event ? ToQString(event->name) : QString::number(static_cast<int>(id));
}

QStringList ArgumentTexts(EventId id, const std::vector<Variant>& args) {
  const automation::Event* event = automation::FindEvent(id);
  QStringList texts;
  for (size_t i = 0; i < args.size(); ++i) {
    const QString name =
        event && i < event->params.size() ? ToQString(event->params[i].name) : QString::number(i);
    texts << name + "=" + ToQString(args[i].DisplayText());
  }
  return texts;
}

VelkoroDateEvent DateEventOf(const std::vector<Variant>& args) {
  VelkoroDateEvent e;
  e.date = ToQDate(args.at(0).ToDate());
  e.DateTag = ToQVariant(args.at(1));
  e.blnUserDate = args.at(2).ToBool();
  e.UserDateTag = ToQString(args.at(3).ToText());
  e.blnHolyDay = args.at(4).ToBool();
  e.HolyDayTag = ToQString(args.at(5).ToText());
  e.blnFurikae = args.at(6).ToBool();
  e.intRokuyou = args.at(7).ToI2();
  e.RokuyouName = ToQString(args.at(8).ToText());
  return e;
}

VelkoroPageMove PageMoveOf(const std::vector<Variant>& args) {
  return {args.at(0).ToI2(), args.at(1).ToI2(), args.at(2).ToI2(),
          args.at(3).ToI2(), args.at(4).ToI2(), args.at(5).ToI2()};
}

}  // namespace

QByteArray QtPropertyName(std::string_view public_name) {
  QByteArray name(public_name.data(), static_cast<qsizetype>(public_name.size()));
  if (!name.isEmpty()) name[0] = static_cast<char>(std::tolower(name[0]));
  return name;
}

VelkoroWidget::VelkoroWidget(QWidget* parent, bool run_mode, QDate today, LoadDefaults defaults)
    : QWidget(parent), host_(this) {
  InstallGridAccessibility();
  host_.setToday(today);
  host_.setLoadDefaults(HostLoadDefaults(defaults));
  host_.setEventSink([this](EventId id, std::vector<Variant>& args) { dispatchEvent(id, args); });
  connect(&host_, &QtHost::propertyChanged, this, [this](const QString& name) {
    notifyProperty(name);
    emit propertyChanged(name);
  });
  connect(&host_, &QtHost::surfaceChanged, this, qOverload<>(&QWidget::update));

  grid_ = new GridView(*this);
  combo_ = new QComboBox(this);
  combo_->setObjectName("CmbSelMonth");
  combo_->setFocusPolicy(Qt::TabFocus);
  connect(combo_, &QComboBox::activated, this, [this](int index) {
    if (runMode()) guarded([&] { control_->constituents().CmbSelMonth.Pick(index); });
  });
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i] = new QToolButton(this);
    buttons_[i]->setFocusPolicy(Qt::NoFocus);
    buttons_[i]->setAutoRaise(false);
    buttons_[i]->setIconSize(QSize(Picture::kSize, Picture::kSize));
    connect(buttons_[i], &QToolButton::clicked, this, [this, i] {
      if (runMode()) guarded([&] { control_->constituents().Buttons()[i]->Click(); });
    });
  }
  setFocusProxy(grid_);
  resize(sizeHint());
  createControl(run_mode);
  constructed_ = true;
}

QSize VelkoroWidget::sizeHint() const {
  return QSize(host_.toPixelsX(kNewControlWidth), host_.toPixelsY(kNewControlHeight));
}

VelkoroWidget::~VelkoroWidget() {
  destroyControl();
}

void VelkoroWidget::destroyControl() {
  if (!control_) return;
  control_->constituents().Unsubscribe(subscription_);
  control_.reset();
}

// A control that cannot save (a font the bag cannot hold) is still replaced, from the bag as
// far as it was written.
void VelkoroWidget::reload(bool run_mode) {
  guarded([&] { saveBag(); });
  createControl(run_mode);
}

void VelkoroWidget::loadBag(const PropertyBag& bag, bool run_mode) {
  host_.bag() = bag;
  bag_file_.clear();
  createControl(run_mode);
}

const PropertyBag& VelkoroWidget::saveBag() {
  host_.bag().RemoveAll();
  control_->Save();
  return host_.bag();
}

void VelkoroWidget::loadBagFile(const std::filesystem::path& path, bool run_mode) {
  host_.readBagFile(path);
  bag_file_ = path;
  createControl(run_mode);
}

void VelkoroWidget::saveBagFile(const std::filesystem::path& path, bool overwrite) {
  saveBag();
  host_.writeBagFile(path, overwrite);
}

QColor VelkoroWidget::color(OleColor ole) const {
  return ToQColor(ole, palette());
}

// ---- Following the models ----

void VelkoroWidget::modelChanged(const Change& change) {
  const Constituents& ui = control_->constituents();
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
        grid_->update();
        checkLater();
        break;
    }
    return;
  }
  if (change.source == &ui.CmbSelMonth) {
    if (change.aspect == Aspect::kItems || change.aspect == Aspect::kListIndex) {
      syncCombo(change.aspect == Aspect::kItems ? change.index : -2);
      grid_->update();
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
  for (size_t i = 0; i < buttons_.size(); ++i) {
    const ButtonModel& model = *control_->constituents().Buttons()[i];
    QIcon icon;
    icon.addPixmap(PixmapOf(model.EnabledPicture()), QIcon::Normal);
    icon.addPixmap(PixmapOf(model.DisabledPicture()), QIcon::Disabled);
    buttons_[i]->setIcon(icon);
    buttons_[i]->setObjectName(ToQString(model.name()));
    buttons_[i]->setAccessibleName(ToQString(model.ToolTipText()));
    syncButton(i);
  }
  syncPlacement();
  grid_->update();
  update();
}

static QRect PlacementOf(const ConstituentModel& model, const QtHost& host) {
  const int left = host.toPixelsX(model.Left()), top = host.toPixelsY(model.Top());
  return QRect(left, top, host.toPixelsX(model.Left() + model.Width()) - left,
               host.toPixelsY(model.Top() + model.Height()) - top);
}

void VelkoroWidget::syncPlacement() {
  const Constituents& ui = control_->constituents();
  grid_->setGeometry(PlacementOf(ui.GridCal, host_));
  grid_->setVisible(ui.GridCal.Visible());
  combo_->setGeometry(PlacementOf(ui.CmbSelMonth, host_));
  combo_->setVisible(ui.CmbSelMonth.Visible());
  combo_->setFont(ToQFont(*ui.CmbSelMonth.Font()));
  for (size_t i = 0; i < buttons_.size(); ++i) syncButton(i);
}

// index: the entry that changed, -1 for all entries, -2 when only the selection moved.
void VelkoroWidget::syncCombo(int index) {
  const ComboModel& model = control_->constituents().CmbSelMonth;
  const QSignalBlocker block(combo_);
  const int shown = combo_->count();
  if (index == -2 && shown == model.ListCount()) {
    // Only the selection moved.
  } else if (index >= 0 && index < shown && shown == model.ListCount()) {
    combo_->setItemText(index, ToQString(model.List(index)));
  } else if (index >= 0 && index == shown && shown + 1 == model.ListCount()) {
    combo_->addItem(ToQString(model.List(index)));
  } else {
    combo_->clear();
    for (int i = 0; i < model.ListCount(); ++i) combo_->addItem(ToQString(model.List(i)));
  }
  combo_->setCurrentIndex(model.ListIndex());
}

void VelkoroWidget::syncButton(size_t index) {
  const ButtonModel& model = *control_->constituents().Buttons()[index];
  QToolButton* button = buttons_[index];
  button->setGeometry(PlacementOf(model, host_));
  button->setEnabled(model.Enabled());
  button->setVisible(model.Visible());
  button->setToolTip(ToQString(model.ToolTipText()));
}

void VelkoroWidget::syncGridToolTip() {
  grid_->showModelToolTip();
}

// ---- The surface ----

void VelkoroWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (control_) guarded([&] { control_->Resize(); });
}

void VelkoroWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), color(host_.SurfaceBackColor()));
  if (host_.SurfaceAppearance() == 1) {
    qDrawShadePanel(&painter, rect(), palette(), true, host_.SurfaceBorderStyle() == 1 ? 2 : 1);
  } else if (host_.SurfaceBorderStyle() == 1) {
    painter.setPen(color(kWindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

// ---- Events and properties ----

void VelkoroWidget::dispatchEvent(EventId id, std::vector<Variant>& args) {
  ++events_running_;
  const auto done = qScopeGuard([this] { --events_running_; });
  switch (id) {
    case EventId::kBeforeOnDate:
    case EventId::kBeforeOffDate: {
      bool cancel = args.at(9).ToBool();
      if (id == EventId::kBeforeOnDate) {
        emit beforeOnDate(DateEventOf(args), cancel);
      } else {
        emit beforeOffDate(DateEventOf(args), cancel);
      }
      args[9] = Variant(cancel);
      break;
    }
    case EventId::kAfterOnDate: {
      qint32 db_color = args.at(9).ToI4();
      emit afterOnDate(DateEventOf(args), db_color);
      args[9] = Variant(static_cast<int32_t>(db_color));
      break;
    }
    case EventId::kAfterOffDate:
      emit afterOffDate(DateEventOf(args));
      break;
    case EventId::kBeforeCalMove: {
      bool cancel = args.at(6).ToBool();
      emit beforeCalMove(PageMoveOf(args), cancel);
      args[6] = Variant(cancel);
      break;
    }
    case EventId::kAfterCalMove:
      emit afterCalMove(PageMoveOf(args));
      break;
  }
  emit eventRaised(EventName(id), ArgumentTexts(id, args));
}

// The property a widget setter is setting is told by the setter itself, once it knows whether
// the value changed.
void VelkoroWidget::notifyProperty(const QString& notification) {
  for (const PersistedProperty& p : PersistedProperties()) {
    if (ToQString(p.notification).compare(notification, Qt::CaseInsensitive) == 0 &&
        p.name != setting_) {
      emitNotify(p.name);
    }
  }
}

void VelkoroWidget::emitNotify(std::string_view public_name) {
  const QMetaObject* meta = metaObject();
  const int index = meta->indexOfProperty(QtPropertyName(public_name).constData());
  if (index < 0) return;
  const QMetaProperty property = meta->property(index);
  if (property.hasNotifySignal()) property.notifySignal().invoke(this);
}

template <typename Call>
void VelkoroWidget::guarded(Call&& call) {
  Contain(std::forward<Call>(call),
          [this](const ReportedError& e) { emit errorRaised(e.number, e.description); });
  checkSelection();
  checkPage();
}

// The count and the last selected day tell every change one call can make: a day added is the
// last, one removed lowers the count, and a single selection that moves changes the last day.
void VelkoroWidget::checkSelection() {
  if (!control_) return;
  const std::pair<int, QDate> now{control_->OnDaysCount(), selectedDate()};
  if (now == told_selection_) return;
  told_selection_ = now;
  emit selectionChanged();
}

// The models tell their changes while a member of the control is still at work: what they
// add up to is told once it has returned.
void VelkoroWidget::checkLater() {
  if (check_queued_) return;
  check_queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        check_queued_ = false;
        checkSelection();
        checkPage();
      },
      Qt::QueuedConnection);
}

void VelkoroWidget::checkPage() {
  const std::pair<int, int> now{yearShown(), monthShown()};
  if (now == told_page_ || now.first == 0) return;
  told_page_ = now;
  emit currentPageChanged(now.first, now.second);
}

// Announced by the control or not (some properties are announced in design mode only), a
// setter ends with the property's NOTIFY signal once when the value changed, and never when it
// did not.
void VelkoroWidget::setControlProperty(std::string_view name, const Variant& value) {
  const QByteArray qt_name = QtPropertyName(name);
  const QVariant before = property(qt_name.constData());
  const std::string_view outer = std::exchange(setting_, name);
  const PersistedProperty* persisted = FindPersistedProperty(name);
  if (runMode() && persisted && persisted->shape == SetterShape::kDesignTime) {
    setDesignTimeProperty(name, value);
  } else {
    guarded([&] { control_->SetProperty(name, value); });
  }
  setting_ = outer;
  if (property(qt_name.constData()) != before) emitNotify(name);
}

// What a form designer does: the control is saved, loaded in design mode, given the value and
// loaded again in run mode from what it saved, with the page and the selection kept where they
// still exist. A value the design-mode control refuses, or one the run-mode load does not take
// as it was given, leaves the control as it was and is reported through errorRaised.
void VelkoroWidget::setDesignTimeProperty(std::string_view name, const Variant& value) {
  if (events_running_ > 0) {
    // The control running the event cannot be replaced under it.
    QMetaObject::invokeMethod(
        this, [this, key = std::string(name), value] { setControlProperty(key, value); },
        Qt::QueuedConnection);
    return;
  }
  const PropertyBag before = saveBag();
  const QList<QDate> selected = selectedDates();
  const std::pair<int, int> page{yearShown(), monthShown()};
  const QVariant wanted = ToQVariant(value);
  std::optional<ReportedError> refused;
  quiet_loads_ = true;
  createControl(false);
  Contain([&] { control_->SetProperty(name, value); },
          [&](const ReportedError& e) { refused = e; });
  if (!refused) {
    saveBag();
    createControl(true);
    if (load_problem_) {
      refused = ReportedError{load_problem_->number, load_problem_->description};
    } else if (ToQVariant(control_->GetProperty(name)).toString() != wanted.toString()) {
      refused = ReportedError{RaisedNumber(PlatformError::kInvalidPropertyValue),
                              tr("%1 に %2 は使えません").arg(ToQString(name), wanted.toString())};
    }
  }
  if (refused) {
    host_.bag() = before;
    createControl(true);
  }
  quiet_loads_ = false;
  guarded([&] {
    if (page.first != 0 && (page.first != yearShown() || page.second != monthShown())) {
      if (control_->ymPage(static_cast<int16_t>(page.first), static_cast<int16_t>(page.second)) > 0)
        control_->MoveDirectCal(static_cast<int16_t>(page.first), static_cast<int16_t>(page.second));
    }
    for (const QDate& date : selected) {
      if (control_->ymPage(static_cast<int16_t>(date.year()), static_cast<int16_t>(date.month())) > 0 &&
          !control_->OnExists(ToSerial(date))) {
        control_->AddOnDate(ToSerial(date));
      }
    }
  });
  if (refused) emit errorRaised(refused->number, refused->description);
}

int VelkoroWidget::intProperty(std::string_view name) const {
  try {
    const Variant value = control_->GetProperty(name);
    return value.IsNumeric() ? value.ToI4() : 0;
  } catch (const AutomationError&) {
    return 0;
  }
}

void VelkoroWidget::setIntProperty(std::string_view name, int value) {
  const bool fits16 = value >= INT16_MIN && value <= INT16_MAX;
  setControlProperty(
      name, fits16 ? Variant(static_cast<int16_t>(value)) : Variant(static_cast<int32_t>(value)));
}

QString VelkoroWidget::textProperty(std::string_view name) const {
  try {
    return ToQString(control_->GetProperty(name).ToText());
  } catch (const AutomationError&) {
    return {};
  }
}

void VelkoroWidget::setTextProperty(std::string_view name, const QString& value) {
  setControlProperty(name, Variant(ToStdString(value)));
}

QFont VelkoroWidget::fontProperty(std::string_view name) const {
  try {
    const Variant value = control_->GetProperty(name);
    if (value.type() == VarType::kObject) {
      if (auto font = std::dynamic_pointer_cast<Font>(value.ToObject())) return ToQFont(*font);
    }
  } catch (const AutomationError&) {
  }
  return {};
}

void VelkoroWidget::setFontProperty(std::string_view name, const QFont& value) {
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

std::optional<QDate> VelkoroWidget::cellDate(int row, int col) const {
  if (row < 1 || row >= GridModel::kRows || col < 0 || col >= GridModel::kCols) return {};
  const int day = DayNumber(control_->constituents().GridCal.TextMatrix(row, col));
  const auto month = ShownMonth(*control_);
  if (day == 0 || !month) return {};
  const QDate date(YearNumber(month->year()), MonthNumber(month->month()), day);
  return date.isValid() ? std::optional(date) : std::nullopt;
}

std::optional<std::pair<int, int>> VelkoroWidget::cellOf(QDate date) const {
  const auto month = ShownMonth(*control_);
  if (!month || !date.isValid() || date.year() != YearNumber(month->year()) ||
      date.month() != MonthNumber(month->month())) {
    return std::nullopt;
  }
  const GridModel& grid = control_->constituents().GridCal;
  for (int row = 1; row < GridModel::kRows; ++row) {
    for (int col = 0; col < GridModel::kCols; ++col) {
      if (DayNumber(grid.TextMatrix(row, col)) == date.day()) return std::pair{row, col};
    }
  }
  return std::nullopt;
}

int VelkoroWidget::focusDay() const {
  const auto month = ShownMonth(*control_);
  if (!month) return 0;
  const int last = DaysIn(*month);
  if (focus_day_ > 0) return std::min(focus_day_, last);
  const QDate today = host_.today();
  if (today.year() == YearNumber(month->year()) && today.month() == MonthNumber(month->month()))
    return today.day();
  return 1;
}

std::optional<std::pair<int, int>> VelkoroWidget::focusCell() const {
  const auto month = ShownMonth(*control_);
  if (!month) return std::nullopt;
  return cellOf(QDate(YearNumber(month->year()), MonthNumber(month->month()), focusDay()));
}

QString VelkoroWidget::cellDescription(int row, int col) const {
  const GridModel& grid = control_->constituents().GridCal;
  if (row == 0) return ToQString(grid.TextMatrix(row, col));
  const auto date = cellDate(row, col);
  if (!date) return {};
  QStringList parts{
      QLocale(QLocale::Japanese, QLocale::Japan).toString(*date, "yyyy年M月d日 dddd")};
  if (auto info = control_->PeekDateInfo(ToSerial(*date))) {
    if (info->blnHolyDay()) parts << ToQString(info->TagHolyDay().DisplayText());
    if (info->blnUserDate()) parts << ToQString(info->TagUserDate().DisplayText());
    if (!info->RokuyouName().empty()) parts << ToQString(info->RokuyouName());
    const QString tag = ToQString(info->Tag().DisplayText());
    if (!tag.isEmpty()) parts << tag;
    if (info->blnOnDate()) parts << QStringLiteral("選択");
    if (info->blnDisableDate()) parts << QStringLiteral("選択不可");
  }
  return parts.join(QStringLiteral("、"));
}

// ---- Input ----

void VelkoroWidget::clickCell(int row, int col, Qt::KeyboardModifiers modifiers) {
  if (!runMode()) return;
  const std::optional<QDate> date = cellDate(row, col);
  const bool range = date && anchor_.isValid() && (modifiers & Qt::ShiftModifier) &&
                     !singleSelection() && cellOf(anchor_);
  if (range) {
    // Each day as a click selects it, so that BeforeOnDate may refuse any of them; the days
    // already selected stay.
    const int step = anchor_ <= *date ? 1 : -1;
    for (QDate day = anchor_.addDays(step);; day = day.addDays(step)) {
      const auto cell = cellOf(day);
      if (cell && !control_->OnExists(ToSerial(day))) {
        guarded([&] { control_->constituents().GridCal.ClickCell(cell->first, cell->second); });
      }
      if (day == *date) break;
    }
  } else {
    guarded([&] { control_->constituents().GridCal.ClickCell(row, col); });
  }
  if (date) {
    focus_day_ = date->day();
    if (!range) anchor_ = *date;
    emit clicked(*date);
  }
  grid_->update();
}

// The day is selected as a click selects it, unless it is already, and activated.
void VelkoroWidget::doubleClickCell(int row, int col) {
  if (!runMode()) return;
  const auto date = cellDate(row, col);
  if (!date) return;
  if (!control_->OnExists(ToSerial(*date))) clickCell(row, col);
  emit activated(*date);
}

void VelkoroWidget::turnWheel(int angle_delta) {
  if (!runMode()) return;
  constexpr int kNotch = 120;
  wheel_angle_ += angle_delta;
  while (std::abs(wheel_angle_) >= kNotch) {
    const bool up = wheel_angle_ > 0;
    wheel_angle_ -= up ? kNotch : -kNotch;
    movePage(up ? &Velkoro::MovePrevCal : &Velkoro::MoveNextCal);
  }
}

void VelkoroWidget::moveMouse(QPoint pos, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers) {
  if (!runMode()) return;
  guarded([&] {
    control_->constituents().GridCal.MoveMouse(ButtonsOf(buttons), ShiftOf(modifiers),
                                               static_cast<float>(host_.toTwipsX(pos.x())),
                                               static_cast<float>(host_.toTwipsY(pos.y())));
  });
  const auto cell = grid_->cellAt(pos);
  const QDate date = cell ? cellDate(cell->first, cell->second).value_or(QDate()) : QDate();
  if (date != hovered_) {
    hovered_ = date;
    emit hoveredDateChanged(date);
  }
}

void VelkoroWidget::mouseLeft() {
  if (!hovered_.isValid()) return;
  hovered_ = QDate();
  emit hoveredDateChanged(hovered_);
}

void VelkoroWidget::focusMoved() {
  grid_->update();
  const auto cell = focusCell();
  if (!cell || !grid_->hasFocus() || !QAccessible::isActive()) return;
  QAccessibleEvent event(grid_, QAccessible::Focus);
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
        guarded([&] { control_->constituents().GridCal.ClickCell(cell->first, cell->second); });
        anchor_ = cellDate(cell->first, cell->second).value_or(QDate());
        grid_->update();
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
  if (!date || control_->OnExists(ToSerial(*date))) return;
  guarded([&] { control_->constituents().GridCal.ClickCell(cell->first, cell->second); });
  anchor_ = *date;
  grid_->update();
}

void VelkoroWidget::focusDayOfMonth(int day) {
  const auto month = ShownMonth(*control_);
  if (!month) return;
  focus_day_ = std::clamp(day, 1, DaysIn(*month));
  focusMoved();
  selectFocusInSingleMode();
}

// Moving off the month goes to the next or previous page, when there is one and the host lets
// the move happen; the focus then lands on the day it was moved to.
void VelkoroWidget::moveFocus(int days) {
  const auto month = ShownMonth(*control_);
  if (!month) return;
  const QDate from(YearNumber(month->year()), MonthNumber(month->month()), focusDay());
  const QDate to = from.addDays(days);
  if (to.month() != from.month()) {
    movePage(days > 0 ? &Velkoro::MoveNextCal : &Velkoro::MovePrevCal);
    const auto now = ShownMonth(*control_);
    if (!now || YearNumber(now->year()) != to.year() || MonthNumber(now->month()) != to.month())
      return;
  }
  focus_day_ = to.day();
  focusMoved();
  selectFocusInSingleMode();
}

void VelkoroWidget::movePage(void (Velkoro::*step)()) {
  focus_day_ = focusDay();
  guarded([&] { ((*control_).*step)(); });
  focusMoved();
}

// ---- The Qt-shaped calendar ----

QDate VelkoroWidget::selectedDate() const {
  const Variant last = control_->CurOnDate();
  return last.IsNull() ? QDate() : ToQDate(last.ToDate());
}

void VelkoroWidget::setSelectedDate(QDate date) {
  guarded([&] {
    if (!date.isValid()) {
      control_->ClearOnDays();
      return;
    }
    const double serial = ToSerial(date);
    if (!cellOf(date)) {
      control_->MoveDirectCal(static_cast<int16_t>(date.year()),
                              static_cast<int16_t>(date.month()));
    }
    if (control_->OnDaysCount() == 1 && control_->OnExists(serial)) return;
    control_->ClearOnDays();
    control_->AddOnDate(serial);
  });
  grid_->update();
}

QList<QDate> VelkoroWidget::selectedDates() const {
  QList<QDate> dates;
  for (int16_t i = 0; i < control_->OnDaysCount(); ++i) {
    dates << ToQDate(control_->OnDays(i)->OnDate());
  }
  return dates;
}

QDate VelkoroWidget::minimumDate() const {
  const auto first = control_->PageInfo(1);
  return QDate(first->Year(), first->Month(), 1);
}

QDate VelkoroWidget::maximumDate() const {
  const auto last = control_->PageInfo(control_->CalPageCount());
  return ToQDate(last->MLastDate());
}

int VelkoroWidget::yearShown() const {
  const auto month = ShownMonth(*control_);
  return month ? YearNumber(month->year()) : 0;
}

int VelkoroWidget::monthShown() const {
  const auto month = ShownMonth(*control_);
  return month ? MonthNumber(month->month()) : 0;
}

void VelkoroWidget::setCurrentPage(int year, int month) {
  if (!QDate(year, month, 1).isValid()) return;
  guarded([&] {
    control_->MoveDirectCal(static_cast<int16_t>(year), static_cast<int16_t>(month));
  });
  focusMoved();
}

void VelkoroWidget::showToday() {
  const QDate today = host_.today();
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

// A date outside the years the control covers has no information: an empty map.
QVariantMap VelkoroWidget::dateInfo(QDate date) const {
  QVariantMap map;
  if (!date.isValid()) return map;
  try {
    const auto info = control_->DateInfo(ToSerial(date));
    for (const auto& [name, value] : info->Properties()) map.insert(ToQString(name), ToQVariant(value));
  } catch (const AutomationError&) {
    map.clear();
  }
  return map;
}

}  // namespace velkoro::qt
