#pragma once
// VelkoroWidget: one calendar control on a Qt form. The widget owns the control and its host,
// draws the control's constituents as their models say (the year-month combo, the four move
// buttons, the 7 x 7 grid), follows them through their listeners and hands the user's clicks,
// picks, mouse moves and keys to the control's own handlers.
//
// Events. The control's six events arrive as the signals below, synchronously, while the control
// waits. The by-reference arguments are references to the control's own cells: a slot connected
// with Qt::DirectConnection (the default for a receiver in the same thread) may change them, and
// the control reads them back when the signal returns. A queued connection cannot.
//
//   connect(calendar, &VelkoroWidget::beforeOnDate,
//           [](const VelkoroDateEvent& e, bool& cancel) { cancel = e.blnHolyDay; });
//   connect(calendar, &VelkoroWidget::afterOnDate,
//           [](const VelkoroDateEvent&, qint32& dbColor) { dbColor = 0x00FFFF; });  // yellow
//
// A slot may call back into the control (calendar->control().MoveNextCal(), ...). A control
// raises its first page commit while it is being created: during reload() and loadBag() those
// two events arrive before control() returns the new control.
//
// Members. Every public member of the control is callable through control(). Every persisted
// property is also a Q_PROPERTY named as the control names it with a lower-case first letter
// (FirstYoubi is firstYoubi), with a NOTIFY signal that fires when the value changed and only
// then; colours are OLE colours (0x00BBGGRR or 0x80000000 plus a system colour index). A setter
// that the control refuses emits errorRaised and leaves the error in control().CalError(). A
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

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/velkoro.h"
#include "load_defaults.h"
#include "qt_host.h"

class QComboBox;
class QToolButton;

namespace velkoro::qt {

class GridView;

// The Q_PROPERTY name of a property of the control: its public name with a lower-case first
// letter (FirstYoubi is firstYoubi).
QByteArray QtPropertyName(std::string_view public_name);

// What the four date events tell about the date, named as the events name their arguments.
struct VelkoroDateEvent {
  QDate date;  // OnDate or OffDate
  QVariant DateTag;
  bool blnUserDate = false;
  QString UserDateTag;
  bool blnHolyDay = false;
  QString HolyDayTag;
  bool blnFurikae = false;
  int intRokuyou = 0;
  QString RokuyouName;
};

// Why the control did not load as its bag says, and what the widget did instead.
struct VelkoroLoadProblem {
  int number = 0;       // the control's error, as errorRaised gives it
  QString description;  // the control's own description
  QString advice;       // the file, key or value at fault, what the widget left out, what to do
};

// The page before and after a move.
struct VelkoroPageMove {
  int BfPage = 0, BfYear = 0, BfMonth = 0;
  int AfPage = 0, AfYear = 0, AfMonth = 0;
};

class VelkoroWidget : public QWidget {
  Q_OBJECT
  Q_PROPERTY(
      int bColorControl READ bColorControl WRITE setBColorControl NOTIFY bColorControlChanged)
  Q_PROPERTY(int bColorYoubi READ bColorYoubi WRITE setBColorYoubi NOTIFY bColorYoubiChanged)
  Q_PROPERTY(
      int fColorWeekDay READ fColorWeekDay WRITE setFColorWeekDay NOTIFY fColorWeekDayChanged)
  Q_PROPERTY(int bColorCell READ bColorCell WRITE setBColorCell NOTIFY bColorCellChanged)
  Q_PROPERTY(int fColorDisableDate READ fColorDisableDate WRITE setFColorDisableDate NOTIFY
                 fColorDisableDateChanged)
  Q_PROPERTY(int bColorOnDate READ bColorOnDate WRITE setBColorOnDate NOTIFY bColorOnDateChanged)
  Q_PROPERTY(int fColorSunday READ fColorSunday WRITE setFColorSunday NOTIFY fColorSundayChanged)
  Q_PROPERTY(
      int fColorSaturday READ fColorSaturday WRITE setFColorSaturday NOTIFY fColorSaturdayChanged)
  Q_PROPERTY(
      int fColorUserDate READ fColorUserDate WRITE setFColorUserDate NOTIFY fColorUserDateChanged)
  Q_PROPERTY(int reki READ reki WRITE setReki NOTIFY rekiChanged)
  Q_PROPERTY(int youbi READ youbi WRITE setYoubi NOTIFY youbiChanged)
  Q_PROPERTY(int firstYoubi READ firstYoubi WRITE setFirstYoubi NOTIFY firstYoubiChanged)
  Q_PROPERTY(int spanPrev READ spanPrev WRITE setSpanPrev NOTIFY spanPrevChanged)
  Q_PROPERTY(int spanFore READ spanFore WRITE setSpanFore NOTIFY spanForeChanged)
  Q_PROPERTY(QFont calFont READ calFont WRITE setCalFont NOTIFY calFontChanged)
  Q_PROPERTY(
      int calBorderStyle READ calBorderStyle WRITE setCalBorderStyle NOTIFY calBorderStyleChanged)
  Q_PROPERTY(
      int calAppearance READ calAppearance WRITE setCalAppearance NOTIFY calAppearanceChanged)
  Q_PROPERTY(int useHolyDay READ useHolyDay WRITE setUseHolyDay NOTIFY useHolyDayChanged)
  Q_PROPERTY(QString holyDay READ holyDay WRITE setHolyDay NOTIFY holyDayChanged)
  Q_PROPERTY(QString dateDefFile READ dateDefFile WRITE setDateDefFile NOTIFY dateDefFileChanged)
  Q_PROPERTY(int useMoveCmd READ useMoveCmd WRITE setUseMoveCmd NOTIFY useMoveCmdChanged)
  Q_PROPERTY(int multiSel READ multiSel WRITE setMultiSel NOTIFY multiSelChanged)
  Q_PROPERTY(int tipRokuyou READ tipRokuyou WRITE setTipRokuyou NOTIFY tipRokuyouChanged)
  Q_PROPERTY(int tipHolyDay READ tipHolyDay WRITE setTipHolyDay NOTIFY tipHolyDayChanged)
  Q_PROPERTY(int tipUserDate READ tipUserDate WRITE setTipUserDate NOTIFY tipUserDateChanged)
  Q_PROPERTY(int tipTag READ tipTag WRITE setTipTag NOTIFY tipTagChanged)
  Q_PROPERTY(int dispTag READ dispTag WRITE setDispTag NOTIFY dispTagChanged)
  Q_PROPERTY(int dispTagLen READ dispTagLen WRITE setDispTagLen NOTIFY dispTagLenChanged)
  Q_PROPERTY(QString userDate READ userDate WRITE setUserDate NOTIFY userDateChanged)
  Q_PROPERTY(int holidayLaw READ holidayLaw WRITE setHolidayLaw NOTIFY holidayLawChanged)
  Q_PROPERTY(int rokuyouRange READ rokuyouRange WRITE setRokuyouRange NOTIFY rokuyouRangeChanged)
  Q_PROPERTY(QString weeklyOff READ weeklyOff WRITE setWeeklyOff NOTIFY weeklyOffChanged)
  Q_PROPERTY(int businessHolidays READ businessHolidays WRITE setBusinessHolidays NOTIFY
                 businessHolidaysChanged)
  Q_PROPERTY(QString closedDays READ closedDays WRITE setClosedDays NOTIFY closedDaysChanged)
  Q_PROPERTY(QString openDays READ openDays WRITE setOpenDays NOTIFY openDaysChanged)
  Q_PROPERTY(int fColorClosedDay READ fColorClosedDay WRITE setFColorClosedDay NOTIFY
                 fColorClosedDayChanged)
  Q_PROPERTY(int bColorClosedDay READ bColorClosedDay WRITE setBColorClosedDay NOTIFY
                 bColorClosedDayChanged)

  // The calendar as Qt code knows one (QCalendarWidget's names), beside the control's own.
  Q_PROPERTY(QDate selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectionChanged)
  Q_PROPERTY(QList<QDate> selectedDates READ selectedDates NOTIFY selectionChanged)
  Q_PROPERTY(QDate minimumDate READ minimumDate NOTIFY pageSpanChanged)
  Q_PROPERTY(QDate maximumDate READ maximumDate NOTIFY pageSpanChanged)
  Q_PROPERTY(int yearShown READ yearShown NOTIFY currentPageChanged)
  Q_PROPERTY(int monthShown READ monthShown NOTIFY currentPageChanged)

 public:
  // A new control, loaded from an empty bag in the given mode. `today` fixes the date the control
  // takes for today (tests); an invalid date is the clock's. `defaults` are what every load of
  // the widget reads for keys its bag does not hold: today's calendar (the holidays by the law
  // of each day, Rokuyou for 1873 to 2100) as the command and the demo show it, or the
  // control's own defaults.
  explicit VelkoroWidget(QWidget* parent = nullptr, bool run_mode = true, QDate today = {},
                         LoadDefaults defaults = LoadDefaults::kTodaysCalendar);
  ~VelkoroWidget() override;

  Velkoro& control() { return *control_; }
  const Velkoro& control() const { return *control_; }
  QtHost& host() { return host_; }
  bool runMode() const { return control_->user_mode(); }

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
  const std::optional<VelkoroLoadProblem>& loadProblem() const { return load_problem_; }

  // The size of a newly placed control; a form gives it no less.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // ---- What the widget shows ----
  GridView* gridView() const { return grid_; }
  QComboBox* monthCombo() const { return combo_; }
  // CmdFirst, CmdBack, CmdFore, CmdLast.
  QToolButton* moveButton(int index) const { return buttons_[static_cast<size_t>(index)]; }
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
  int toPixelsX(double twips) const { return host_.toPixelsX(twips); }
  int toPixelsY(double twips) const { return host_.toPixelsY(twips); }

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
  int monthShown() const;
  Q_INVOKABLE bool isHoliday(QDate date) const;
  // The holiday's name; empty for a day that is none.
  Q_INVOKABLE QString holidayName(QDate date) const;
  // The DateInfo properties by name (InfoDate, blnHolyDay, TagHolyDay, RokuyouName, ...); empty
  // for a date the control cannot tell about.
  Q_INVOKABLE QVariantMap dateInfo(QDate date) const;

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
  int bColorControl() const { return intProperty("BColorControl"); }
  void setBColorControl(int value) { setIntProperty("BColorControl", value); }
  int bColorYoubi() const { return intProperty("BColorYoubi"); }
  void setBColorYoubi(int value) { setIntProperty("BColorYoubi", value); }
  int fColorWeekDay() const { return intProperty("FColorWeekDay"); }
  void setFColorWeekDay(int value) { setIntProperty("FColorWeekDay", value); }
  int bColorCell() const { return intProperty("BColorCell"); }
  void setBColorCell(int value) { setIntProperty("BColorCell", value); }
  int fColorDisableDate() const { return intProperty("FColorDisableDate"); }
  void setFColorDisableDate(int value) { setIntProperty("FColorDisableDate", value); }
  int bColorOnDate() const { return intProperty("BColorOnDate"); }
  void setBColorOnDate(int value) { setIntProperty("BColorOnDate", value); }
  int fColorSunday() const { return intProperty("FColorSunday"); }
  void setFColorSunday(int value) { setIntProperty("FColorSunday", value); }
  int fColorSaturday() const { return intProperty("FColorSaturday"); }
  void setFColorSaturday(int value) { setIntProperty("FColorSaturday", value); }
  int fColorUserDate() const { return intProperty("FColorUserDate"); }
  void setFColorUserDate(int value) { setIntProperty("FColorUserDate", value); }
  int reki() const { return intProperty("Reki"); }
  void setReki(int value) { setIntProperty("Reki", value); }
  int youbi() const { return intProperty("Youbi"); }
  void setYoubi(int value) { setIntProperty("Youbi", value); }
  int firstYoubi() const { return intProperty("FirstYoubi"); }
  void setFirstYoubi(int value) { setIntProperty("FirstYoubi", value); }
  int spanPrev() const { return intProperty("SpanPrev"); }
  void setSpanPrev(int value) { setIntProperty("SpanPrev", value); }
  int spanFore() const { return intProperty("SpanFore"); }
  void setSpanFore(int value) { setIntProperty("SpanFore", value); }
  QFont calFont() const { return fontProperty("CalFont"); }
  void setCalFont(const QFont& value) { setFontProperty("CalFont", value); }
  int calBorderStyle() const { return intProperty("CalBorderStyle"); }
  void setCalBorderStyle(int value) { setIntProperty("CalBorderStyle", value); }
  int calAppearance() const { return intProperty("CalAppearance"); }
  void setCalAppearance(int value) { setIntProperty("CalAppearance", value); }
  int useHolyDay() const { return intProperty("UseHolyDay"); }
  void setUseHolyDay(int value) { setIntProperty("UseHolyDay", value); }
  QString holyDay() const { return textProperty("HolyDay"); }
  void setHolyDay(const QString& value) { setTextProperty("HolyDay", value); }
  QString dateDefFile() const { return textProperty("DateDefFile"); }
  void setDateDefFile(const QString& value) { setTextProperty("DateDefFile", value); }
  int useMoveCmd() const { return intProperty("UseMoveCmd"); }
  void setUseMoveCmd(int value) { setIntProperty("UseMoveCmd", value); }
  int multiSel() const { return intProperty("MultiSel"); }
  void setMultiSel(int value) { setIntProperty("MultiSel", value); }
  int tipRokuyou() const { return intProperty("TipRokuyou"); }
  void setTipRokuyou(int value) { setIntProperty("TipRokuyou", value); }
  int tipHolyDay() const { return intProperty("TipHolyDay"); }
  void setTipHolyDay(int value) { setIntProperty("TipHolyDay", value); }
  int tipUserDate() const { return intProperty("TipUserDate"); }
  void setTipUserDate(int value) { setIntProperty("TipUserDate", value); }
  int tipTag() const { return intProperty("TipTag"); }
  void setTipTag(int value) { setIntProperty("TipTag", value); }
  int dispTag() const { return intProperty("DispTag"); }
  void setDispTag(int value) { setIntProperty("DispTag", value); }
  int dispTagLen() const { return intProperty("DispTagLen"); }
  void setDispTagLen(int value) { setIntProperty("DispTagLen", value); }
  QString userDate() const { return textProperty("UserDate"); }
  void setUserDate(const QString& value) { setTextProperty("UserDate", value); }
  int holidayLaw() const { return intProperty("HolidayLaw"); }
  void setHolidayLaw(int value) { setIntProperty("HolidayLaw", value); }
  int rokuyouRange() const { return intProperty("RokuyouRange"); }
  void setRokuyouRange(int value) { setIntProperty("RokuyouRange", value); }
  QString weeklyOff() const { return textProperty("WeeklyOff"); }
  void setWeeklyOff(const QString& value) { setTextProperty("WeeklyOff", value); }
  int businessHolidays() const { return intProperty("BusinessHolidays"); }
  void setBusinessHolidays(int value) { setIntProperty("BusinessHolidays", value); }
  QString closedDays() const { return textProperty("ClosedDays"); }
  void setClosedDays(const QString& value) { setTextProperty("ClosedDays", value); }
  QString openDays() const { return textProperty("OpenDays"); }
  void setOpenDays(const QString& value) { setTextProperty("OpenDays", value); }
  int fColorClosedDay() const { return intProperty("FColorClosedDay"); }
  void setFColorClosedDay(int value) { setIntProperty("FColorClosedDay", value); }
  int bColorClosedDay() const { return intProperty("BColorClosedDay"); }
  void setBColorClosedDay(int value) { setIntProperty("BColorClosedDay", value); }

 signals:
  void beforeOnDate(const VelkoroDateEvent& event, bool& cancel);
  void afterOnDate(const VelkoroDateEvent& event, qint32& dbColor);
  void beforeOffDate(const VelkoroDateEvent& event, bool& cancel);
  void afterOffDate(const VelkoroDateEvent& event);
  void beforeCalMove(const VelkoroPageMove& move, bool& cancel);
  void afterCalMove(const VelkoroPageMove& move);
  // After each event's own signal: its name and its arguments as "Name=value", the by-reference
  // ones as the slots left them.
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
  // Another page is shown.
  void currentPageChanged(int year, int month);
  // The pages now reach other months (a reload, RestrictPage, AddPage).
  void pageSpanChanged();
  // The mouse went onto another day cell (an invalid date: off the days).
  void hoveredDateChanged(QDate date);
  // A new control was loaded (reload, loadBag): control() is another object now.
  void controlReplaced();

  // NOTIFY signals of the persisted properties.
  void bColorControlChanged();
  void bColorYoubiChanged();
  void fColorWeekDayChanged();
  void bColorCellChanged();
  void fColorDisableDateChanged();
  void bColorOnDateChanged();
  void fColorSundayChanged();
  void fColorSaturdayChanged();
  void fColorUserDateChanged();
  void rekiChanged();
  void youbiChanged();
  void firstYoubiChanged();
  void spanPrevChanged();
  void spanForeChanged();
  void calFontChanged();
  void calBorderStyleChanged();
  void calAppearanceChanged();
  void useHolyDayChanged();
  void holyDayChanged();
  void dateDefFileChanged();
  void useMoveCmdChanged();
  void multiSelChanged();
  void tipRokuyouChanged();
  void tipHolyDayChanged();
  void tipUserDateChanged();
  void tipTagChanged();
  void dispTagChanged();
  void dispTagLenChanged();
  void userDateChanged();
  void holidayLawChanged();
  void rokuyouRangeChanged();
  void weeklyOffChanged();
  void businessHolidaysChanged();
  void closedDaysChanged();
  void openDaysChanged();
  void fColorClosedDayChanged();
  void bColorClosedDayChanged();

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
  void syncButton(size_t index);
  void syncGridToolTip();
  void dispatchEvent(EventId id, std::vector<Variant>& args);
  void notifyProperty(const QString& notification);
  void emitNotify(std::string_view public_name);
  // Runs a call into the control; an error leaving it becomes errorRaised instead.
  template <typename Call>
  void guarded(Call&& call);

  int intProperty(std::string_view name) const;
  void setIntProperty(std::string_view name, int value);
  QString textProperty(std::string_view name) const;
  void setTextProperty(std::string_view name, const QString& value);
  QFont fontProperty(std::string_view name) const;
  void setFontProperty(std::string_view name, const QFont& value);
  void setControlProperty(std::string_view name, const Variant& value);
  void setDesignTimeProperty(std::string_view name, const Variant& value);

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

  QtHost host_;
  std::unique_ptr<Velkoro> control_;
  SubscriptionId subscription_ = 0;
  GridView* grid_;
  QComboBox* combo_;
  std::array<QToolButton*, 4> buttons_;
  // The day of the month the keyboard acts on; 0 until the keyboard or a click places it.
  int focus_day_ = 0;
  QDate hovered_;
  // Events of the control under way; the control is not replaced while it runs one.
  int events_running_ = 0;
  // The property a widget setter is setting, whose NOTIFY the setter emits itself.
  std::string_view setting_;
  // A design-time setter reloads the control quietly: it reports a refusal itself.
  bool quiet_loads_ = false;
  // The bag file the bag came from, for the messages of a failed load.
  std::filesystem::path bag_file_;
  std::optional<VelkoroLoadProblem> load_problem_;
  // Counts the loads, so that a problem reported later is still the current control's.
  int loads_ = 0;
  bool constructed_ = false;
  // What selectionChanged and currentPageChanged last told: the number selected with the last
  // one, and the page.
  std::pair<int, QDate> told_selection_{0, QDate()};
  std::pair<int, int> told_page_{0, 0};
  bool check_queued_ = false;
  // The day a Shift-click selects from.
  QDate anchor_;
  int wheel_angle_ = 0;
};

}  // namespace velkoro::qt
