#pragma once
// VelkoroWidget: one calendar control on a Qt form. The widget owns the control and its host,
// draws the control's constituents as their models say (the year-month combo, the four move
// buttons, the 7 x 7 grid), follows them through their listeners and hands the user's clicks,
// picks, mouse moves and keys to the control's own handlers.
//
// Events. The control's six events arrive as the signals below, while the control waits, each
// with a value type (a Q_GADGET) that tells what the event tells and carries its answer: a slot
// sets it through the const reference it gets (event.setCancel(true), event.setDbColor(...)),
// and every copy of the event shares it.
//
//   connect(calendar, &VelkoroWidget::beforeOnDate,
//           [](const VelkoroDateEvent& e) { e.setCancel(e.blnHolyDay); });
//   connect(calendar, &VelkoroWidget::afterOnDate,
//           [](const VelkoroDateEvent& e) { e.setBackColor(Qt::yellow); });
//
// Delivery rule: the control reads the answer when the signal returns, so an answer counts from
// a slot connected directly (the default for a receiver in the widget's thread) or with
// Qt::BlockingQueuedConnection (a receiver in another thread). A queued slot, and a QSignalSpy,
// get a copy that tells the event in full; the answer is closed by then (answerable() is false,
// and a setter changes nothing and says so in a warning).
//
// A slot may call back into the control (calendar->control().MoveNextCal(), ...). A control
// raises its first page commit while it is being created: during reload() and loadBag() those
// two events arrive before control() returns the new control.
//
// Members. Every public member of the control is callable through control(). Every persisted
// property is also a Q_PROPERTY named as the control names it with a lower-case first letter
// (FirstYoubi is firstYoubi), made from the control's property list, with a NOTIFY signal that
// fires when the value changed and only then. A colour property is a QColor: a system colour
// reads as this widget's palette shows it, and a QColor written is stored as its RGB; the exact
// stored value (0x00BBGGRR or 0x80000000 plus a system colour index) is storedColour() and
// control().GetProperty(). A setter that the control refuses emits errorRaised, leaves the
// error in control().CalError() and makes QObject::setProperty return false. A
// design-time property (firstYoubi, spanPrev, spanFore, useHolyDay, holyDay, userDate,
// dateDefFile, holidayLaw) set at run time, from code or by a form's setupUi, takes effect as a
// form designer applies it: the widget saves the control, sets the value in design mode and
// loads it again, keeping the page and the selection where they still exist; a value the
// control does not take leaves it as it was, with errorRaised. control().SetProperty keeps the
// control's own rule (9011 at run time). Reading a number property whose stored value is
// no number gives 0; control().GetProperty() gives it as stored.
//
// Load failures. A bag value, a definition file or a today the control refuses does not stop
// the widget: it leaves out what was refused, one value at a time, until the control loads,
// and reports the first refusal through errorRaised and loadFailed (queued when it happens in
// the constructor, so that the application's connections made right after it hear it). The
// left-out values stay in the bag as they were when the widget saves it.
//
// Design mode. A widget in design mode shows the control as a form designer does and takes no
// input; reload() saves the control to the property bag and loads a new one from it, in either
// mode, as a container does when it switches.

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/ole_color.h"
#include "property_bag.h"
#include "widget_properties.h"

class QComboBox;
class QToolButton;

// The widget's header names the control's types without including the control: a program that
// calls control() includes <velkoro/velkoro.h> itself.
namespace velkoro {
class AutomationError;
class Velkoro;
struct Change;
struct DateEvent;
struct PageMove;
enum class EventId : int32_t;
// kTodaysCalendar or kControl (load_defaults.h).
enum class LoadDefaults;
}  // namespace velkoro

// The Qt type of each kind of property in the control's list.
#define VELKORO_WIDGET_TYPE_Int int
#define VELKORO_WIDGET_TYPE_Colour QColor
#define VELKORO_WIDGET_TYPE_Text QString
#define VELKORO_WIDGET_TYPE_Font QFont

namespace velkoro::qt {

class GridView;
class QtHost;

namespace detail {
// QObject::setProperty returns what the property write reports, and the write reports only what
// the object's meta-call says: this base lets the widget's setters say that the control refused
// the value, so that setProperty returns false for it.
class PropertyWriteStatus : public QWidget {
 protected:
  using QWidget::QWidget;
  int qt_metacall(QMetaObject::Call call, int id, void** args) override;
  // Called by a setter whose value the control did not take.
  void writeRefused() { write_refused_ = true; }

 private:
  bool write_refused_ = false;
};
}  // namespace detail

// The Q_PROPERTY name of a property of the control: its public name with a lower-case first
// letter (FirstYoubi is firstYoubi).
QByteArray QtPropertyName(std::string_view public_name);

namespace detail {
// What the slots answer to one event. Every copy of the event shares it; the control reads it
// when the event's signal returns, and the answer is closed from then on.
struct EventAnswer {
  bool cancel = false;
  qint32 db_color = 0;
  bool open = true;
};
}  // namespace detail

// The answer part of an event: a slot sets it through a const reference, and every copy of the
// event (a QSignalSpy's, a queued slot's) shows it.
class VelkoroEventAnswer {
  Q_GADGET
  Q_PROPERTY(bool cancel READ cancel WRITE setCancel)
  Q_PROPERTY(bool answerable READ answerable)

 public:
  bool cancel() const { return answer_->cancel; }
  // BeforeOnDate, BeforeOffDate and BeforeCalMove: true keeps things as they are.
  void setCancel(bool cancel) const;
  // False once the control has read the answer: a setter then changes nothing and warns.
  bool answerable() const { return answer_->open; }

 protected:
  bool openFor(const char* what) const;
  friend class VelkoroWidget;
  std::shared_ptr<detail::EventAnswer> answer_ = std::make_shared<detail::EventAnswer>();
};

// What the four date events tell about the date, named as the events name their arguments, and
// the answer: cancel for the Before events, dbColor for AfterOnDate.
class VelkoroDateEvent : public VelkoroEventAnswer {
  Q_GADGET
  Q_PROPERTY(QDate date MEMBER date)
  Q_PROPERTY(QVariant DateTag MEMBER DateTag)
  Q_PROPERTY(bool blnUserDate MEMBER blnUserDate)
  Q_PROPERTY(QString UserDateTag MEMBER UserDateTag)
  Q_PROPERTY(bool blnHolyDay MEMBER blnHolyDay)
  Q_PROPERTY(QString HolyDayTag MEMBER HolyDayTag)
  Q_PROPERTY(bool blnFurikae MEMBER blnFurikae)
  Q_PROPERTY(int intRokuyou MEMBER intRokuyou)
  Q_PROPERTY(QString RokuyouName MEMBER RokuyouName)
  Q_PROPERTY(qint32 dbColor READ dbColor WRITE setDbColor)

 public:
  QDate date;  // OnDate or OffDate
  QVariant DateTag;
  bool blnUserDate = false;
  QString UserDateTag;
  bool blnHolyDay = false;
  QString HolyDayTag;
  bool blnFurikae = false;
  int intRokuyou = 0;
  QString RokuyouName;

  // AfterOnDate: the day's back colour as an OLE colour, BColorOnDate's value until a slot
  // sets another (which the control keeps as the day's own colour).
  qint32 dbColor() const { return answer_->db_color; }
  void setDbColor(qint32 ole_color) const;
  // The same as an RGB colour.
  void setBackColor(const QColor& color) const;
};

// Why the control did not load as its bag says, and what the widget did instead.
struct VelkoroLoadProblem {
  int number = 0;       // the control's error, as errorRaised gives it
  QString description;  // the control's own description
  QString advice;       // the file, key or value at fault, what the widget left out, what to do
};

// The page before and after a move (BeforeCalMove, AfterCalMove), and BeforeCalMove's answer.
class VelkoroPageMove : public VelkoroEventAnswer {
  Q_GADGET
  Q_PROPERTY(int BfPage MEMBER BfPage)
  Q_PROPERTY(int BfYear MEMBER BfYear)
  Q_PROPERTY(int BfMonth MEMBER BfMonth)
  Q_PROPERTY(int AfPage MEMBER AfPage)
  Q_PROPERTY(int AfYear MEMBER AfYear)
  Q_PROPERTY(int AfMonth MEMBER AfMonth)

 public:
  int BfPage = 0, BfYear = 0, BfMonth = 0;
  int AfPage = 0, AfYear = 0, AfMonth = 0;
};

class VelkoroWidget : public detail::PropertyWriteStatus {
  Q_OBJECT
  // Every persisted property of the control, by its Qt name (see widget_properties.h).
#define VELKORO_WIDGET_Q_PROPERTY(Name, qtName, Kind)                                   \
  Q_PROPERTY(VELKORO_WIDGET_TYPE_##Kind qtName READ qtName WRITE set##Name NOTIFY qtName##Changed)
  VELKORO_WIDGET_PROPERTIES(VELKORO_WIDGET_Q_PROPERTY)
#undef VELKORO_WIDGET_Q_PROPERTY

  // The calendar as Qt code knows one (QCalendarWidget's names), beside the control's own.
  Q_PROPERTY(QDate selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectionChanged)
  Q_PROPERTY(QList<QDate> selectedDates READ selectedDates NOTIFY selectionChanged)
  Q_PROPERTY(QDate minimumDate READ minimumDate NOTIFY pageSpanChanged)
  Q_PROPERTY(QDate maximumDate READ maximumDate NOTIFY pageSpanChanged)
  Q_PROPERTY(int yearShown READ yearShown NOTIFY currentPageChanged)
  Q_PROPERTY(int monthShown READ monthShown NOTIFY currentPageChanged)
  // The drawing style: classic (false, the default) or modern. A widget property, not one of the
  // control's: a form stores it, the control's bag does not.
  Q_PROPERTY(bool modern READ modern WRITE setModern NOTIFY modernChanged)

 public:
  // A new control, loaded from an empty bag in the given mode. `today` fixes the date the control
  // takes for today (tests); an invalid date is the clock's. `defaults` are what every load of
  // the widget reads for keys its bag does not hold: today's calendar (the holidays by the law
  // of each day, Rokuyou for 1873 to 2100) as the command and the demo show it, or the
  // control's own defaults.
  explicit VelkoroWidget(QWidget* parent = nullptr, bool run_mode = true, QDate today = {});
  VelkoroWidget(QWidget* parent, bool run_mode, QDate today, LoadDefaults defaults);
  ~VelkoroWidget() override;

  Velkoro& control();
  const Velkoro& control() const;
  QtHost& host();
  const QtHost& host() const;
  bool runMode() const;

  // Saves the control to the bag and loads a new control from it in the given mode; the old
  // control is gone afterwards. Called from a slot of one of the control's events, the new
  // control is loaded once the event has returned to the control that raised it.
  void reload(bool run_mode);
  // A new control loaded from this bag.
  void loadBag(const PropertyBag& bag, bool run_mode);
  // The control saved to the bag, which is returned.
  const PropertyBag& saveBag();
  // As QtHost reads and writes bag files, with their errors.
  void loadBagFile(const std::filesystem::path& path, bool run_mode);
  void saveBagFile(const std::filesystem::path& path, bool overwrite);

  // Why the last load did not go as the bag says; nothing when it did.
  const std::optional<VelkoroLoadProblem>& loadProblem() const;

  // The size of a newly placed control; a form gives it no less.
  QSize sizeHint() const override;
  // Room for the caption and one line in every cell.
  QSize minimumSizeHint() const override;

  // ---- What the widget shows ----
  GridView* gridView() const;
  QComboBox* monthCombo() const;
  // CmdFirst, CmdBack, CmdFore, CmdLast.
  QToolButton* moveButton(int index) const;
  // The date a grid cell shows; nothing for a header or empty cell.
  std::optional<QDate> cellDate(int row, int col) const;
  // The cell that shows a date of the current page; nothing when the page does not show it.
  std::optional<std::pair<int, int>> cellOf(QDate date) const;
  // The cell the keyboard acts on.
  std::optional<std::pair<int, int>> focusCell() const;
  // What a screen reader says for a cell: the date, its weekday, its holiday or user date, its
  // Rokuyou and its tag, or the weekday of a header cell.
  QString cellDescription(int row, int col) const;
  QColor color(OleColor color) const;
  // Conversions of the control's twips for this screen.
  int toPixelsX(double twips) const;
  int toPixelsY(double twips) const;

  // ---- The Qt-shaped calendar ----
  // The day selected last; an invalid date when none is. Setting one makes it the only one
  // selected and shows its page, as the control's AddOnDate does it (no date events); an
  // invalid date clears the selection.
  QDate selectedDate() const;
  void setSelectedDate(QDate date);
  // Every selected day, in the order selected.
  QList<QDate> selectedDates() const;
  // The first day of the first page and the last day of the last page.
  QDate minimumDate() const;
  QDate maximumDate() const;
  int yearShown() const;
  // Modern drawing: day numbers centred, no grid lines, a selected day as a filled rounded
  // shape, today as a ring round its number, holiday names small under the number (where no
  // tag line is shown), and the grid's own frame left out inside the control's border.
  bool modern() const;
  void setModern(bool modern);
  int monthShown() const;
  Q_INVOKABLE bool isHoliday(QDate date) const;
  // The holiday's name; empty for a day that is none.
  Q_INVOKABLE QString holidayName(QDate date) const;
  // The DateInfo properties by name (InfoDate, blnHolyDay, TagHolyDay, RokuyouName, ...); empty
  // for a date the control cannot tell about.
  Q_INVOKABLE QVariantMap dateInfo(QDate date) const;
  // The notes of the Japanese calendar for the day (the Koyomi properties by name: Kyureki,
  // Sekki, Zassetsu, Kanshi, YearKanshi, MoonAge, ...); empty for a date the control cannot
  // tell about.
  Q_INVOKABLE QVariantMap koyomi(QDate date) const;

  // ---- Business days, by the control's WeeklyOff, BusinessHolidays, ClosedDays, OpenDays ----
  // A date the control cannot answer for is reported through errorRaised and gives false, an
  // invalid date or 0; an invalid QDate gives them without an error.
  Q_INVOKABLE bool isBusinessDay(QDate date);
  // The business day `days` business days after the date (before it for a negative number;
  // 0 gives the date itself).
  Q_INVOKABLE QDate addBusinessDays(QDate date, int days);
  // The business days from `from` to `to`, both counted; negative when `to` comes first.
  Q_INVOKABLE int businessDaysBetween(QDate from, QDate to);
  // Why the day is no business day (the holiday, the closure, "週休日"); empty for a business
  // day and for a date the control cannot tell about.
  Q_INVOKABLE QString closedReason(QDate date) const;

 public slots:
  // Shows the page of a month, as the combo does (BeforeCalMove may refuse it).
  void setCurrentPage(int year, int month);
  void showToday();

 public:
  // ---- Input, as the grid view forwards it ----
  // A click on a cell; with Shift and MultiSel 1 every day from the last clicked one to this
  // one is selected, each as a click selects it.
  void clickCell(int row, int col, Qt::KeyboardModifiers modifiers = {});
  // A double click selects the day (unless it is selected already) and activates it.
  void doubleClickCell(int row, int col);
  // Angle in eighths of a degree, as QWheelEvent gives it: a notch (15 degrees) up shows the
  // month before, down the month after.
  void turnWheel(int angle_delta);
  void moveMouse(QPoint grid_pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
  bool handleKey(int key, Qt::KeyboardModifiers modifiers = {});
  void mouseLeft();

  // ---- Persisted properties ----
  // A colour property's exact stored value (a system colour stays one), read and set as the
  // Qt setters set it (NOTIFY, errorRaised); false when the control did not take it.
  OleColor storedColour(std::string_view public_name) const;
  bool setStoredColour(std::string_view public_name, OleColor value);
  // A reader and a setter for each: firstYoubi() and setFirstYoubi(int), fColorSunday() and
  // setFColorSunday(QColor), ...
#define VELKORO_WIDGET_ACCESSORS(Name, qtName, Kind)                                          \
  VELKORO_WIDGET_TYPE_##Kind qtName() const { return read##Kind(#Name); }                    \
  void set##Name(const VELKORO_WIDGET_TYPE_##Kind& value) { write##Kind(#Name, value); }
  VELKORO_WIDGET_PROPERTIES(VELKORO_WIDGET_ACCESSORS)
#undef VELKORO_WIDGET_ACCESSORS

 signals:
  // The control's events (see "Events" above for when an answer counts).
  void beforeOnDate(const velkoro::qt::VelkoroDateEvent& event);
  void afterOnDate(const velkoro::qt::VelkoroDateEvent& event);
  void beforeOffDate(const velkoro::qt::VelkoroDateEvent& event);
  void afterOffDate(const velkoro::qt::VelkoroDateEvent& event);
  void beforeCalMove(const velkoro::qt::VelkoroPageMove& move);
  void afterCalMove(const velkoro::qt::VelkoroPageMove& move);
  // After each event's own signal: its name and its arguments as "Name=value", the answers as
  // the slots left them.
  void eventRaised(const QString& name, const QStringList& arguments);
  // The control announced a change under its notification name.
  void propertyChanged(const QString& notification);
  // A property setter or the user's input ended in one of the control's errors.
  void errorRaised(int number, const QString& description);
  // The last load left out what the control refused (loadProblem() tells the same); it comes
  // after the errorRaised of the same error.
  void loadFailed(int number, const QString& description, const QString& advice);
  // A day cell was clicked with the mouse (whatever the control made of the click).
  void clicked(QDate date);
  // A day was activated: Return or Enter on the focus cell, or a double click.
  void activated(QDate date);
  // The selection changed, by the user, a slot or a member of the control (the control's
  // date events do not tell every change: with MultiSel 0 a new day drops the old one
  // silently). After a direct call of control() it comes once the event loop runs.
  void selectionChanged();
  void modernChanged();
  // Another page is shown.
  void currentPageChanged(int year, int month);
  // The pages now reach other months (a reload, RestrictPage, AddPage).
  void pageSpanChanged();
  // The mouse went onto another day cell (an invalid date: off the days).
  void hoveredDateChanged(QDate date);
  // A new control was loaded (reload, loadBag): control() is another object now.
  void controlReplaced();

  // NOTIFY signals of the persisted properties.
#define VELKORO_WIDGET_NOTIFY(Name, qtName, Kind) void qtName##Changed();
  VELKORO_WIDGET_PROPERTIES(VELKORO_WIDGET_NOTIFY)
#undef VELKORO_WIDGET_NOTIFY

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void createControl(bool run_mode);
  // One try: a new control in place of the current one, loaded and sized. Raises what the load
  // raised.
  void loadNewControl();
  // What a load left out: a bag key and the value read instead (no key for the definition
  // file and today), and what the user is told about it.
  struct LeftOut {
    std::string key;
    Variant value;
    QString message;
  };
  // A try of loadNewControl; a refusal of the control goes to on_refusal. True when it loaded.
  template <typename OnRefusal>
  bool tryLoad(OnRefusal&& on_refusal);
  // Leaves out of the next load what made this one fail; nothing when there is nothing more
  // to leave out.
  std::optional<LeftOut> leaveOutFault(const AutomationError& error);
  void putBackWhatLoads(std::vector<LeftOut>& left_out);
  void reportLoadProblem();
  void destroyControl();
  void modelChanged(const Change& change);
  void syncAll();
  void syncPlacement();
  void syncCombo(int index);
  void placeCaptionRow();
  QSize sizeFor(int lines) const;
  void syncButton(size_t index);
  void syncGridToolTip();
  void dispatchDateEvent(EventId id, DateEvent& event);
  void dispatchPageMove(EventId id, PageMove& move);
  // eventRaised for an event, its arguments as the automation clients see them.
  template <typename Event>
  void tellEventRaised(EventId id, Event& event);
  void notifyProperty(const QString& notification);
  void emitNotify(std::string_view public_name);
  // Runs a call into the control; an error leaving it becomes errorRaised instead (false).
  template <typename Call>
  bool guarded(Call&& call);

  // The value of a persisted property, by its public name, as each kind of Q_PROPERTY gives it.
  int readInt(std::string_view name) const;
  void writeInt(std::string_view name, int value);
  QColor readColour(std::string_view name) const;
  void writeColour(std::string_view name, const QColor& value);
  QString readText(std::string_view name) const;
  void writeText(std::string_view name, const QString& value);
  QFont readFont(std::string_view name) const;
  void writeFont(std::string_view name, const QFont& value);
  // Both tell whether the control took the value (errorRaised has told why not).
  bool setControlProperty(std::string_view name, const Variant& value);
  bool setDesignTimeProperty(std::string_view name, const Variant& value);

  void moveFocus(int days);
  // The focus to a day of the shown month; with MultiSel 0 the selection follows it, raising
  // the date events as a click does.
  void focusDayOfMonth(int day);
  void selectFocusInSingleMode();
  bool singleSelection() const;
  // Emits selectionChanged and currentPageChanged when what they tell has changed.
  void checkSelection();
  void checkPage();
  void checkLater();
  // Repaints the grid and tells assistive technology which cell has the focus now.
  void focusMoved();
  void movePage(void (Velkoro::*step)());
  int focusDay() const;

  // What the widget holds: its host, the control and the state of the input (velkoro_widget_p.h).
  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace velkoro::qt
