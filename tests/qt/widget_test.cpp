// The calendar widget on the offscreen platform: what the user's clicks, picks, keys and mouse
// moves do, what the application's slots may change, and what the widget draws.

#include <QAccessible>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QStyle>
#include <QToolTip>
#include <cmath>
#include <QtTest>
#include <optional>

#include "color_page.h"
#include "core/velkoro.h"
#include "device_lines.h"
#include "font_page.h"
#include "grid_view.h"
#include "page_renderer.h"
#include "platform/errors.h"
#include "property_dialog.h"
#include "props/property_table.h"
#include "qt_colors.h"
#include "qt_text.h"
#include "widget_fixture.h"

using namespace velkoro;
using namespace velkoro::qt;
using namespace velkoro::qt::testing;

namespace {

// The text of the box that comes up next, answered with the given button once it is open.
struct AnsweredBox {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Call this before the statement that opens the box: that statement blocks, and the timer fires
// inside the box's own event loop. The record is shared with the timer's lambda, so it stays alive
// until both are done with it.
std::shared_ptr<AnsweredBox> AnswerNextBox(QMessageBox::StandardButton answer) {
  auto seen = std::make_shared<AnsweredBox>();
  QTimer::singleShot(0, [seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // With no message box open the record keeps its initial values, and the caller's comparisons
    // then fail.
    if (!box) return;
    *seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    // The record is filled before the click, since the click closes the box. The answer must be
    // one of the buttons the box offers; button() returns null for others.
    box->button(answer)->click();
  });
  return seen;
}

// The pixel of the cell that stands for its back colour: right of the day number and below the
// tag line, clear of today's mark in the lower right corner.
QColor BackPixel(const QImage& image, const QRect& cell) {
  // In a cell 60 wide and 40 high at the origin this is the pixel (45, 20).
  return image.pixelColor(cell.left() + cell.width() * 3 / 4, cell.top() + cell.height() / 2);
}

// The text's colour in a cell: of the pixels in its upper left quarter, the one farthest from
// the back colour (the core of a glyph's stroke).
QColor InkPixel(const QImage& image, const QRect& cell, const QColor& back) {
  // Distance is the sum of the differences in red, green and blue. Starting at -1 makes the first
  // pixel count even if it equals the back colour, so a cell without text returns the back colour.
  // The scan starts one pixel in, to stay off the cell's edge.
  QColor ink = back;
  int best = -1;
  for (int y = cell.top() + 1; y < cell.top() + cell.height() / 2; ++y) {
    for (int x = cell.left() + 1; x < cell.left() + cell.width() / 2; ++x) {
      const QColor c = image.pixelColor(x, y);
      const int d = std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) +
                    std::abs(c.blue() - back.blue());
      if (d > best) best = d, ink = c;
    }
  }
  return ink;
}

// The contrast ratio of two colours by their relative luminance, as accessibility guidelines
// measure it (1 to 21).
double Contrast(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Compares channel by channel, so the tolerance is the largest difference allowed in a single
// channel and not a sum. Alpha is left out.
bool Near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

// A dark desktop palette, as a dark theme sets it.
QPalette DarkPalette() {
  QPalette dark;
  for (const auto& [role, rgb] : {std::pair{QPalette::Base, 0x202020}, {QPalette::Text, 0xE0E0E0},
                                  {QPalette::Window, 0x2B2B2B}, {QPalette::WindowText, 0xE0E0E0},
                                  {QPalette::Button, 0x353535}, {QPalette::ButtonText, 0xE0E0E0},
                                  {QPalette::Highlight, 0x2A82DA},
                                  {QPalette::HighlightedText, 0xFFFFFF}, {QPalette::Mid, 0x505050}}) {
    dark.setColor(role, QColor::fromRgb(static_cast<QRgb>(rgb)));
  }
  return dark;
}

// Counts the paint events a widget gets.
struct PaintCounter : QObject {
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count;
    return false;
  }
  int count = 0;
};

}  // namespace

class WidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void clickingADaySelectsItWithTheDateEvents();
  void aSlotThatCancelsKeepsTheSelection();
  void aSlotThatSetsDBColorColoursTheCell();
  void theEventsAreSpiedAndQueuedAsCopiesWhoseAnswerIsClosed();
  void theComboTheButtonsAndTheKeysMovePages();
  void aCancelledPickPutsTheComboBack();
  void arrowKeysMoveTheFocusAcrossMonthsAndSpaceClicks();
  void shiftClickSelectsARange();
  void theQtShapedMembersFollowTheControl();
  void businessDaysAndKoyomiTakeQDates();
  void aTooltipAppearsOverAHoliday();
  void aMessageBoxOfTheCoreIsAQMessageBox();
  void everyPersistedPropertyIsAQtPropertyWithNotify();
  void aRefusedSetterRaisesErrorRaised();
  void designTimePropertiesSetFromCodeTakeEffect();
  void cellsHaveAccessibleNames();
  void cellNamesTellClosuresNotesAndEmptyCells();
  void theGridIsAnAccessibleTableOfPressableCells();
  void designModeTakesNoInputAndReloadRunsTheSavedProperties();
  void systemColoursAreTheDesktopsPaletteRoles();
  void paintsTheCellsInTheColoursOfTheCore();
  void aSelectedDayStandsOutInALightAndADarkPalette();
  void theModernStyleDrawsShapesAndNamesNotLines();
  void aColourMeantForALightPageStillReadsOnADarkOne();
  void aFrameLiesOnWholeDevicePixelsInsideAtAFractionalScale();
  void theDialogAppliesFirstYoubiAndTheRunModeControlShowsIt();
  void theHolidayPageAsksThroughAQMessageBox();
  void theFontAndColourPagesApplyTheirProperties();
  void theFontAndTheSizeFollowTheApplicationAndTheCaptionFits();
  void theSurfaceRepaintsAfterItsSetters();
  void aValueAPageCannotShowStillOpensTheDialog();
  void datesBecomeQtValuesRoundedToTheMillisecond();
  void aRefusedBagValueIsLeftOutNamedAndKept();
  void aFaultyDefinitionFileOrTodayDoesNotStopTheConstructor();
};

void WidgetTest::clickingADaySelectsItWithTheDateEvents() {
  auto widget = ShownWidget();
  QStringList events;
  connect(widget.get(), &VelkoroWidget::eventRaised,
          [&](const QString& name, const QStringList& args) {
            events << name + "(" + args.join(",") + ")";
          });
  std::optional<VelkoroDateEvent> before, after;
  connect(widget.get(), &VelkoroWidget::beforeOnDate,
          [&](const VelkoroDateEvent& e) { before = e; });
  connect(widget.get(), &VelkoroWidget::afterOnDate,
          [&](const VelkoroDateEvent& e) { after = e; });

  ClickDate(*widget, QDate(2024, 5, 3));
  QVERIFY(before && after);
  for (const VelkoroDateEvent& e : {*before, *after}) {
    QCOMPARE(e.date, QDate(2024, 5, 3));
    QVERIFY(e.blnHolyDay);
    QCOMPARE(e.HolyDayTag, QString("憲法記念日"));
    QVERIFY(!e.blnFurikae && !e.blnUserDate);
    QCOMPARE(e.intRokuyou, 3);
    QCOMPARE(e.RokuyouName, QString("先負"));
  }
  QCOMPARE(events.size(), 2);
  QVERIFY2(events[0].startsWith("BeforeOnDate(OnDate=2024/05/03,") &&
               events[0].endsWith(",Cancel=False)"),
           qPrintable(events[0]));
  QVERIFY2(events[1].startsWith("AfterOnDate(") && events[1].contains("DBColor="),
           qPrintable(events[1]));
  QVERIFY(widget->control().OnExists(Serial(2024, 5, 3)));

  // A second click deselects, with the two off events.
  events.clear();
  ClickDate(*widget, QDate(2024, 5, 3));
  QCOMPARE(events.size(), 2);
  QVERIFY(events[0].startsWith("BeforeOffDate(OffDate=2024/05/03,"));
  QVERIFY(events[1].startsWith("AfterOffDate(OffDate=2024/05/03,"));
  QCOMPARE(widget->control().OnDaysCount(), int16_t{0});

  // The header and the empty cells raise nothing.
  events.clear();
  QTest::mouseClick(widget->gridView(), Qt::LeftButton, {},
                    widget->gridView()->cellRect(0, 2).center());
  QTest::mouseClick(widget->gridView(), Qt::LeftButton, {},
                    widget->gridView()->cellRect(6, 6).center());
  QVERIFY(events.isEmpty());
}

void WidgetTest::aSlotThatCancelsKeepsTheSelection() {
  auto widget = ShownWidget();
  Velkoro& c = widget->control();
  c.AddOnDate(Serial(2024, 5, 10));
  int after_events = 0;
  connect(widget.get(), &VelkoroWidget::beforeOnDate,
          [](const VelkoroDateEvent& e) { e.setCancel(true); });
  connect(widget.get(), &VelkoroWidget::beforeOffDate,
          [](const VelkoroDateEvent& e) { e.setCancel(true); });
  connect(widget.get(), &VelkoroWidget::afterOnDate, [&] { ++after_events; });
  connect(widget.get(), &VelkoroWidget::afterOffDate, [&] { ++after_events; });

  ClickDate(*widget, QDate(2024, 5, 7));   // not selected: the selection stays as it was
  ClickDate(*widget, QDate(2024, 5, 10));  // selected: it stays selected
  QCOMPARE(after_events, 0);
  QCOMPARE(c.OnDaysCount(), int16_t{1});
  QVERIFY(c.OnExists(Serial(2024, 5, 10)));
  QVERIFY(!c.OnExists(Serial(2024, 5, 7)));
}

void WidgetTest::aSlotThatSetsDBColorColoursTheCell() {
  auto widget = ShownWidget();
  constexpr qint32 kYellow = 0x00FFFF;
  connect(widget.get(), &VelkoroWidget::afterOnDate,
          [&](const VelkoroDateEvent& e) { e.setDbColor(kYellow); });
  const QDate date(2024, 5, 8);
  ClickDate(*widget, date);
  const auto [row, col] = *widget->cellOf(date);
  QCOMPARE(widget->control().constituents().GridCal.CellBackColorAt(row, col), kYellow);
  const QImage image = widget->gridView()->grab().toImage();
  QCOMPARE(BackPixel(image, widget->gridView()->cellRect(row, col)), QColor(255, 255, 0));
  // The control keeps the colour for the date: it comes back when the page is shown again.
  widget->control().MoveNextCal();
  widget->control().MovePrevCal();
  QCOMPARE(widget->control().constituents().GridCal.CellBackColorAt(row, col), kYellow);
}

// A spy and a queued slot get a full copy of each event; only a direct slot's answer counts, and
// an answer given too late says so instead of silently doing nothing.
void WidgetTest::theEventsAreSpiedAndQueuedAsCopiesWhoseAnswerIsClosed() {
  auto widget = ShownWidget();
  QSignalSpy before(widget.get(), &VelkoroWidget::beforeOnDate);
  QSignalSpy moved(widget.get(), &VelkoroWidget::afterCalMove);
  QVERIFY(before.isValid() && moved.isValid());
  QList<QDate> queued_saw;
  connect(
      widget.get(), &VelkoroWidget::beforeOnDate, this,
      [&](const VelkoroDateEvent& e) {
        queued_saw << e.date;
        e.setCancel(true);
      },
      Qt::QueuedConnection);
  connect(widget.get(), &VelkoroWidget::afterOnDate,
          [](const VelkoroDateEvent& e) { e.setBackColor(QColor(255, 255, 0)); });

  const QDate date(2024, 5, 3);
  ClickDate(*widget, date);
  QCOMPARE(before.count(), 1);
  const auto spied = before[0][0].value<VelkoroDateEvent>();
  QCOMPARE(spied.date, date);
  QCOMPARE(spied.HolyDayTag, QString("憲法記念日"));
  QVERIFY(!spied.answerable());
  const auto [row, col] = *widget->cellOf(date);
  QCOMPARE(widget->control().constituents().GridCal.CellBackColorAt(row, col), 0x00FFFF);

  QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cancel set after the control read"));
  QTRY_COMPARE(queued_saw, QList{date});
  QVERIFY(widget->control().OnExists(Serial(2024, 5, 3)));  // the late cancel did not count

  widget->setCurrentPage(2024, 7);
  QCOMPARE(moved.count(), 1);
  const auto move = moved[0][0].value<VelkoroPageMove>();
  QCOMPARE(QList({move.BfMonth, move.AfMonth}), QList({5, 7}));
}

void WidgetTest::theComboTheButtonsAndTheKeysMovePages() {
  auto widget = ShownWidget();
  std::vector<VelkoroPageMove> moves;
  connect(widget.get(), &VelkoroWidget::afterCalMove,
          [&](const VelkoroPageMove& m) { moves.push_back(m); });
  QComboBox* combo = widget->monthCombo();
  QCOMPARE(combo->currentText(),
           QString::fromStdString(widget->control().constituents().CmbSelMonth.Text()).trimmed());
  QCOMPARE(combo->currentText(), QString("2024年05月"));  // without the control's padding
  QCOMPARE(combo->count(), int(widget->control().CalPageCount()));

  // A pick in the combo (the keyboard's Down picks the next entry).
  QTest::keyClick(combo, Qt::Key_Down);
  QCOMPARE(ShownMonth(*widget), 6);
  QCOMPARE(moves.size(), size_t{1});
  QCOMPARE(moves[0].BfMonth, 5);
  QCOMPARE(moves[0].AfMonth, 6);
  QCOMPARE(moves[0].AfPage, moves[0].BfPage + 1);

  // The four buttons.
  QTest::mouseClick(widget->moveButton(1), Qt::LeftButton);  // back
  QCOMPARE(ShownMonth(*widget), 5);
  QTest::mouseClick(widget->moveButton(2), Qt::LeftButton);  // fore
  QCOMPARE(ShownMonth(*widget), 6);
  QTest::mouseClick(widget->moveButton(0), Qt::LeftButton);  // first
  QCOMPARE(widget->control().CurPageInfo()->Page(), int16_t{1});
  QVERIFY(!widget->moveButton(0)->isEnabled() && !widget->moveButton(1)->isEnabled());
  QVERIFY(widget->moveButton(2)->isEnabled());
  QTest::mouseClick(widget->moveButton(3), Qt::LeftButton);  // last
  QCOMPARE(widget->control().CurPageInfo()->Page(), widget->control().CalPageCount());
  QVERIFY(!widget->moveButton(2)->isEnabled() && !widget->moveButton(3)->isEnabled());
  QCOMPARE(combo->currentIndex(), combo->count() - 1);

  // The keys and the wheel on the grid.
  QWidget* grid = widget->gridView();
  QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
  QCOMPARE(widget->control().CurPageInfo()->Page(), int16_t{1});
  QTest::keyClick(grid, Qt::Key_PageDown);
  QCOMPARE(widget->control().CurPageInfo()->Page(), int16_t{2});
  QTest::keyClick(grid, Qt::Key_PageUp);
  QCOMPARE(widget->control().CurPageInfo()->Page(), int16_t{1});
  const QPoint inside = grid->rect().center();
  QWheelEvent down(inside, grid->mapToGlobal(inside), {}, QPoint(0, -120), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid, &down);
  QCOMPARE(widget->control().CurPageInfo()->Page(), int16_t{2});
  QWheelEvent half_up(inside, grid->mapToGlobal(inside), {}, QPoint(0, 60), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
  QApplication::sendEvent(grid, &half_up);  // half a notch: not yet
  QCOMPARE(widget->control().CurPageInfo()->Page(), int16_t{2});
  QApplication::sendEvent(grid, &half_up);
  QCOMPARE(widget->control().CurPageInfo()->Page(), int16_t{1});
  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(widget->control().CurPageInfo()->Page(), widget->control().CalPageCount());
  QCOMPARE(combo->currentIndex(), combo->count() - 1);

  // UseMoveCmd 0 hides the buttons.
  widget->setUseMoveCmd(0);
  for (int i = 0; i < 4; ++i) QVERIFY(widget->moveButton(i)->isHidden());
}

void WidgetTest::aCancelledPickPutsTheComboBack() {
  auto widget = ShownWidget();
  std::optional<VelkoroPageMove> asked;
  connect(widget.get(), &VelkoroWidget::beforeCalMove, [&](const VelkoroPageMove& m) {
    asked = m;
    m.setCancel(true);
  });
  QComboBox* combo = widget->monthCombo();
  const int index = combo->currentIndex();
  QTest::keyClick(combo, Qt::Key_Down);
  QVERIFY(asked);
  QCOMPARE(asked->AfMonth, 6);
  QCOMPARE(combo->currentIndex(), index);
  QCOMPARE(ShownMonth(*widget), 5);
}

// With MultiSel 0 the arrows, Home and End move the selection with the date events, as on every
// Qt calendar; with 1 they move the focus and Space toggles the day.
void WidgetTest::arrowKeysMoveTheFocusAcrossMonthsAndSpaceClicks() {
  for (const int multi : {0, 1}) {
    PropertyBag bag;
    bag.Set(BagKey("MultiSel"), Variant(static_cast<int16_t>(multi)));
    auto widget = ShownWidget(bag);
    QWidget* grid = widget->gridView();
    grid->setFocus();
    int befores = 0;
    connect(widget.get(), &VelkoroWidget::beforeOnDate, [&](const VelkoroDateEvent&) {
      ++befores;
    });
    auto selected = [&] { return widget->selectedDates(); };
    QCOMPARE(widget->focusCell(), widget->cellOf(kToday));  // the focus starts on today
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(widget->focusCell(), widget->cellOf(QDate(2024, 5, 16)));
    QCOMPARE(selected(), multi == 0 ? QList{QDate(2024, 5, 16)} : QList<QDate>{});
    QTest::keyClick(grid, Qt::Key_Up);
    QCOMPARE(widget->focusCell(), widget->cellOf(QDate(2024, 5, 9)));
    for (int i = 0; i < 4; ++i) QTest::keyClick(grid, Qt::Key_Down);  // 6 June: the next page
    QCOMPARE(ShownMonth(*widget), 6);
    QCOMPARE(widget->focusCell(), widget->cellOf(QDate(2024, 6, 6)));
    QTest::keyClick(grid, Qt::Key_End);
    QCOMPARE(widget->focusCell(), widget->cellOf(QDate(2024, 6, 30)));
    QTest::keyClick(grid, Qt::Key_Home);
    QCOMPARE(widget->focusCell(), widget->cellOf(QDate(2024, 6, 1)));
    QCOMPARE(selected(), multi == 0 ? QList{QDate(2024, 6, 1)} : QList<QDate>{});
    QCOMPARE(befores, multi == 0 ? 8 : 0);

    QSignalSpy activated(widget.get(), &VelkoroWidget::activated);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(widget->control().OnExists(Serial(2024, 6, 1)), multi == 1);
    QTest::keyClick(grid, Qt::Key_Space);
    QCOMPARE(widget->control().OnExists(Serial(2024, 6, 1)), multi == 0);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toDate(), QDate(2024, 6, 1));
  }
}

// Shift-click with MultiSel 1 selects the days between, each as a click does (a slot may refuse
// one); with MultiSel 0 it is a plain click.
void WidgetTest::shiftClickSelectsARange() {
  for (const int multi : {0, 1}) {
    PropertyBag bag;
    bag.Set(BagKey("MultiSel"), Variant(static_cast<int16_t>(multi)));
    auto widget = ShownWidget(bag);
    connect(widget.get(), &VelkoroWidget::beforeOnDate,
            [](const VelkoroDateEvent& e) { e.setCancel(e.date == QDate(2024, 5, 8)); });
    ClickDate(*widget, QDate(2024, 5, 10));
    QTest::mouseClick(widget->gridView(), Qt::LeftButton, Qt::ShiftModifier,
                      CentreOf(*widget, QDate(2024, 5, 6)));
    const QList<QDate> expected =
        multi == 1 ? QList{QDate(2024, 5, 10), QDate(2024, 5, 9), QDate(2024, 5, 7),
                           QDate(2024, 5, 6)}
                   : QList{QDate(2024, 5, 6)};
    QCOMPARE(widget->selectedDates(), expected);
  }
}

// The calendar's Qt-shaped members against the control's own answers.
void WidgetTest::theQtShapedMembersFollowTheControl() {
  auto widget = ShownWidget();
  QSignalSpy changed(widget.get(), &VelkoroWidget::selectionChanged);
  QSignalSpy pages(widget.get(), &VelkoroWidget::currentPageChanged);
  QSignalSpy clicked(widget.get(), &VelkoroWidget::clicked);
  QSignalSpy offs(widget.get(), &VelkoroWidget::afterOffDate);

  ClickDate(*widget, QDate(2024, 5, 3));
  ClickDate(*widget, QDate(2024, 5, 6));  // MultiSel 0: the 3rd goes without an event
  QCOMPARE(offs.count(), 0);
  QCOMPARE(changed.count(), 2);
  QCOMPARE(widget->selectedDate(), QDate(2024, 5, 6));
  QCOMPARE(widget->selectedDates(), QList{QDate(2024, 5, 6)});
  QCOMPARE(clicked.count(), 2);
  QCOMPARE(clicked.at(1).at(0).toDate(), QDate(2024, 5, 6));
  QSignalSpy activated(widget.get(), &VelkoroWidget::activated);
  // The second press of a double click, as the platform turns it into one.
  const QPoint on7 = CentreOf(*widget, QDate(2024, 5, 7));
  QMouseEvent double_click(QEvent::MouseButtonDblClick, on7, widget->gridView()->mapToGlobal(on7),
                           Qt::LeftButton, Qt::LeftButton, {});
  QApplication::sendEvent(widget->gridView(), &double_click);
  QCOMPARE(activated.count(), 1);
  QCOMPARE(widget->selectedDate(), QDate(2024, 5, 7));

  widget->setSelectedDate(QDate(2024, 7, 10));
  QCOMPARE(widget->selectedDates(), QList{QDate(2024, 7, 10)});
  QCOMPARE(pages.count(), 1);
  QCOMPARE(pages.at(0), (QVariantList{2024, 7}));
  QCOMPARE(widget->property("monthShown").toInt(), 7);
  const qsizetype before_clear = changed.count();
  widget->setProperty("selectedDate", QDate());
  QVERIFY(widget->selectedDates().isEmpty());
  QCOMPARE(changed.count(), before_clear + 1);
  // A member of the control called directly is told once the event loop runs.
  widget->control().AddOnDate(Serial(2024, 7, 2));
  QTRY_COMPARE(changed.count(), before_clear + 2);

  QCOMPARE(widget->minimumDate(), QDate(2019, 5, 1));
  QCOMPARE(widget->maximumDate(), QDate(2029, 5, 31));
  widget->setCurrentPage(2025, 1);
  QCOMPARE(std::pair(widget->yearShown(), widget->monthShown()), std::pair(2025, 1));
  widget->setCurrentPage(2035, 1);  // beyond the pages: refused, as the control refuses it
  QCOMPARE(widget->yearShown(), 2025);
  widget->showToday();
  QCOMPARE(std::pair(widget->yearShown(), widget->monthShown()), std::pair(2024, 5));
  QCOMPARE(pages.last(), (QVariantList{2024, 5}));

  QVERIFY(widget->isHoliday(QDate(2024, 2, 23)));  // today's law: 天皇誕生日
  QVERIFY(!widget->isHoliday(QDate(2024, 12, 23)));
  QCOMPARE(widget->holidayName(QDate(2024, 5, 3)), QString("憲法記念日"));
  QCOMPARE(widget->holidayName(QDate(2024, 5, 8)), QString());
  const QVariantMap info = widget->dateInfo(QDate(2024, 5, 6));
  QVERIFY(info.value("blnFurikae").toBool());
  QCOMPARE(info.value("RokuyouName").toString(),
           ToQString(widget->control().DateInfo(Serial(2024, 5, 6))->RokuyouName()));
  QVERIFY(widget->dateInfo(QDate(50, 1, 1)).isEmpty());
}

// Golden Week 2024 with a company closure on the 10th and a working Saturday on the 11th.
void WidgetTest::businessDaysAndKoyomiTakeQDates() {
  PropertyBag bag;
  bag.Set(BagKey("ClosedDays"), Variant("05/10:創立記念日"));
  bag.Set(BagKey("OpenDays"), Variant("2024/05/11:出勤日"));
  auto widget = ShownWidget(bag);
  QSignalSpy errors(widget.get(), &VelkoroWidget::errorRaised);
  struct Day {
    QDate date;
    bool business;
    QString reason;
  };
  for (const Day& d : {Day{QDate(2024, 5, 3), false, "憲法記念日"}, Day{QDate(2024, 5, 7), true, ""},
                       Day{QDate(2024, 5, 10), false, "創立記念日"},
                       Day{QDate(2024, 5, 11), true, ""}, Day{QDate(2024, 5, 12), false, "週休日"}}) {
    QCOMPARE(widget->isBusinessDay(d.date), d.business);
    QCOMPARE(widget->closedReason(d.date), d.reason);
  }
  QCOMPARE(widget->addBusinessDays(QDate(2024, 5, 2), 1), QDate(2024, 5, 7));
  QCOMPARE(widget->addBusinessDays(QDate(2024, 5, 13), -2), QDate(2024, 5, 9));
  QCOMPARE(widget->businessDaysBetween(QDate(2024, 5, 1), QDate(2024, 5, 12)), 6);
  QCOMPARE(widget->businessDaysBetween(QDate(2024, 5, 12), QDate(2024, 5, 1)), -6);
  QCOMPARE(errors.count(), 0);
  // No date, no answer and no error; a year the control does not take is its error.
  QVERIFY(!widget->isBusinessDay(QDate()));
  QVERIFY(!widget->addBusinessDays(QDate(50, 1, 1), 1).isValid());
  QCOMPARE(errors.count(), 1);

  const QVariantMap notes = widget->koyomi(QDate(2024, 2, 3));
  QCOMPARE(notes.value("Kyureki").toString(), QString("12月24日"));
  QCOMPARE(notes.value("Zassetsu").toString(), QString("節分"));
  QVERIFY(widget->koyomi(QDate()).isEmpty());
}

void WidgetTest::aTooltipAppearsOverAHoliday() {
  auto widget = ShownWidget();
  GridView* grid = widget->gridView();
  QDate hovered;
  // The signal sends an invalid QDate when the mouse is over no date, so one variable can follow
  // both entering and leaving.
  connect(widget.get(), &VelkoroWidget::hoveredDateChanged, [&](QDate d) { hovered = d; });
  const QPoint pos = CentreOf(*widget, QDate(2024, 5, 4));
  QTest::mouseMove(grid, pos);
  QCOMPARE(hovered, QDate(2024, 5, 4));
  // The help event is sent directly, so the test does not depend on the desktop's hover delay. It
  // needs the position twice: in the view's coordinates to find the cell and in screen coordinates
  // to place the tooltip.
  QHelpEvent help(QEvent::ToolTip, pos, grid->mapToGlobal(pos));
  QApplication::sendEvent(grid, &help);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), QString("みどりの日"));
  // Onto a plain day: the control clears the tooltip and the shown one goes.
  QTest::mouseMove(grid, CentreOf(*widget, QDate(2024, 5, 8)));
  // Qt may hide a tooltip with a delay, so the state is polled instead of checked once.
  QTRY_VERIFY(!QToolTip::isVisible());
  QCOMPARE(hovered, QDate(2024, 5, 8));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(grid, &leave);
  QVERIFY(!hovered.isValid());
}

void WidgetTest::aMessageBoxOfTheCoreIsAQMessageBox() {
  auto widget = ShownWidget();
  // Armed first, because ShowMessage returns only when the box has been answered.
  auto seen = AnswerNextBox(QMessageBox::No);
  const MessageAnswer answer = widget->host().ShowMessage(
      "追加します。'01/05' 名前", MessageButtons::kYesNo, MessageIcon::kWarning, "祝祭日の設定");
  QCOMPARE(answer, MessageAnswer::kNo);
  QCOMPARE(seen->title, QString("祝祭日の設定"));
  QCOMPARE(seen->text, QString("追加します。'01/05' 名前"));
  QCOMPARE(seen->icon, QMessageBox::Warning);
  QCOMPARE(seen->buttons, QMessageBox::Yes | QMessageBox::No);

  // A single OK button must be all that is offered, and the CR LF pair in the text must arrive as
  // one line feed. Otherwise a stray carriage return would end up in the box.
  seen = AnswerNextBox(QMessageBox::Ok);
  QCOMPARE(widget->host().ShowMessage("a\r\nb", MessageButtons::kOk, MessageIcon::kCritical, ""),
           MessageAnswer::kOk);
  QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(seen->icon, QMessageBox::Critical);
  QCOMPARE(seen->text, QString("a\nb"));
}

void WidgetTest::everyPersistedPropertyIsAQtPropertyWithNotify() {
  auto widget = ShownWidget({}, false);
  const QMetaObject* meta = widget->metaObject();
  for (const PersistedProperty& p : PersistedProperties()) {
    const QByteArray name = QtPropertyName(p.name);
    QVERIFY(!name.isEmpty() && QChar(name[0]).isLower());
    const int index = meta->indexOfProperty(name.constData());
    QVERIFY2(index >= 0, name.constData());
    const QMetaProperty property = meta->property(index);
    QVERIFY2(property.isWritable() && property.hasNotifySignal(), name.constData());
    // Reading through Qt gives what the control gives.
    const Variant value = widget->control().GetProperty(p.name);
    const QVariant read = property.read(widget.get());
    if (value.type() == VarType::kString) {
      QCOMPARE(read.toString(), QString::fromStdString(value.ToText()));
    } else if (p.type == PropertyType::kOleColor) {
      QCOMPARE(read.metaType(), QMetaType::fromType<QColor>());
      QCOMPARE(read.value<QColor>(), widget->color(static_cast<OleColor>(value.ToI4())));
    } else if (p.type != PropertyType::kFont) {
      QCOMPARE(read.toInt(), value.ToI4());
    }
  }
  // Writing through Qt sets the control's property and emits NOTIFY, also for a property the
  // control announces in design mode only.
  QSignalSpy first_youbi(widget.get(), &VelkoroWidget::firstYoubiChanged);
  QVERIFY(widget->setProperty("firstYoubi", 1));
  QCOMPARE(first_youbi.count(), 1);
  QCOMPARE(widget->control().constituents().GridCal.TextMatrix(0, 0), std::string("月"));
  QSignalSpy sunday(widget.get(), &VelkoroWidget::fColorSundayChanged);
  QSignalSpy announced(widget.get(), &VelkoroWidget::propertyChanged);
  QVERIFY(widget->setProperty("fColorSunday", QColor(0, 128, 0)));
  QCOMPARE(sunday.count(), 1);
  QCOMPARE(announced.count(), 1);
  QCOMPARE(widget->property("fColorSunday").value<QColor>(), QColor(0, 128, 0));
  QCOMPARE(widget->control().GetProperty("FColorSunday").ToI4(), 0x008000);
  // A system colour reads as the palette shows it; a QColor written is stored as its RGB.
  widget->control().SetProperty("BColorOnDate", Variant(static_cast<int32_t>(kHighlight)));
  QCOMPARE(widget->bColorOnDate(), widget->palette().color(QPalette::Highlight));
  widget->setBColorOnDate(widget->bColorOnDate());
  QCOMPARE(widget->control().GetProperty("BColorOnDate").ToI4(),
           static_cast<int32_t>(ToOleColor(widget->palette().color(QPalette::Highlight))));
  QFont font = widget->calFont();
  font.setPointSize(14);
  QSignalSpy font_changed(widget.get(), &VelkoroWidget::calFontChanged);
  widget->setCalFont(font);
  QCOMPARE(font_changed.count(), 1);
  QCOMPARE(widget->control().CalFontSize(), int16_t{14});
}

void WidgetTest::aRefusedSetterRaisesErrorRaised() {
  auto widget = ShownWidget();
  QSignalSpy errors(widget.get(), &VelkoroWidget::errorRaised);
  widget->setReki(3);  // Reki takes 0 or 1
  QCOMPARE(errors.count(), 1);
  QCOMPARE(errors[0][0].toInt(), RaisedNumber(ErrorCode::kBadArgumentValue));
  QCOMPARE(widget->control().CalError()->Num(), int16_t{9010});
  // QObject::setProperty tells the refusal too, and a value taken, as Qt code checks it.
  QVERIFY(!widget->setProperty("reki", 3));
  QVERIFY(widget->setProperty("reki", 1));
  QVERIFY(!widget->setProperty("fColorSunday", QColor()));
  QCOMPARE(errors.count(), 3);
}

// Set from code at run time, a design-time property takes effect as a form designer applies it:
// saved, set in design mode, loaded again, with the page and the selection kept; NOTIFY only for
// a change, and a value the control does not take leaves everything as it was.
void WidgetTest::designTimePropertiesSetFromCodeTakeEffect() {
  auto widget = ShownWidget();
  ClickDate(*widget, QDate(2024, 5, 10));
  widget->setCurrentPage(2024, 6);
  QSignalSpy errors(widget.get(), &VelkoroWidget::errorRaised);
  QSignalSpy first_youbi(widget.get(), &VelkoroWidget::firstYoubiChanged);
  QSignalSpy span_fore(widget.get(), &VelkoroWidget::spanForeChanged);
  auto kept = [&] {
    return widget->runMode() && widget->monthShown() == 6 &&
           widget->selectedDates() == QList{QDate(2024, 5, 10)};
  };

  QVERIFY(widget->setProperty("firstYoubi", 1));
  QCOMPARE(widget->firstYoubi(), 1);
  QCOMPARE(widget->control().constituents().GridCal.TextMatrix(0, 0), std::string("月"));
  QCOMPARE(first_youbi.count(), 1);
  QVERIFY(kept());
  widget->setFirstYoubi(1);  // unchanged: no NOTIFY
  QCOMPARE(first_youbi.count(), 1);

  widget->setUserDate("06/05:記念日");
  QVERIFY(widget->dateInfo(QDate(2024, 6, 5)).value("blnUserDate").toBool());
  widget->setSpanFore(12);
  QCOMPARE(widget->maximumDate(), QDate(2025, 5, 31));
  QCOMPARE(span_fore.count(), 1);
  QVERIFY(kept());
  QCOMPARE(errors.count(), 0);

  struct Refused {
    const char* name;
    QVariant value;
  };
  for (const Refused& k : {Refused{"spanFore", -1}, Refused{"firstYoubi", 9}}) {
    const QVariant before = widget->property(k.name);
    const qsizetype told = first_youbi.count() + span_fore.count();
    QVERIFY2(!widget->setProperty(k.name, k.value), k.name);
    QCOMPARE(widget->property(k.name), before);
    QCOMPARE(first_youbi.count() + span_fore.count(), told);
    QVERIFY(kept());
  }
  QCOMPARE(errors.count(), 2);
  QVERIFY(!widget->loadProblem());
}

void WidgetTest::cellsHaveAccessibleNames() {
  auto widget = ShownWidget();
  widget->control().AddOnDate(Serial(2024, 5, 5));
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(widget->gridView());
  QVERIFY(table);
  QCOMPARE(table->role(), QAccessible::Table);
  QCOMPARE(table->text(QAccessible::Name), QString("2024年05月"));
  QCOMPARE(table->childCount(), 49);
  QAccessibleInterface* header = table->child(0);
  QCOMPARE(header->role(), QAccessible::ColumnHeader);
  QCOMPARE(header->text(QAccessible::Name), QString("日"));
  // A failed call leaves its error; reading the names must not clear it.
  try {
    widget->control().MoveDirectPage(0);
  } catch (const AutomationError&) {
  }
  QCOMPARE(widget->control().CalError()->Num(), int16_t{9004});
  const auto [row, col] = *widget->cellOf(QDate(2024, 5, 5));
  QAccessibleInterface* cell = table->child(row * 7 + col);
  QCOMPARE(cell->role(), QAccessible::Cell);
  QCOMPARE(cell->text(QAccessible::Name),
           QString("2024年5月5日 日曜日、こどもの日、大安、旧3月27日、立夏、選択"));
  QVERIFY(cell->state().selected);
  QCOMPARE(table->indexOfChild(cell), row * 7 + col);
  QCOMPARE(widget->control().CalError()->Num(), int16_t{9004});
}

// The names a screen reader speaks for other kinds of day: a closure, a seasonal day, a cell
// without a day.
void WidgetTest::cellNamesTellClosuresNotesAndEmptyCells() {
  PropertyBag bag;
  bag.Set(BagKey("ClosedDays"), Variant("05/10:創立記念日"));
  auto widget = ShownWidget(bag);
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(widget->gridView());
  auto name_of = [&](QDate date) {
    const auto [row, col] = *widget->cellOf(date);
    return table->child(row * 7 + col)->text(QAccessible::Name);
  };
  QCOMPARE(name_of(QDate(2024, 5, 10)), QString("2024年5月10日 金曜日、創立記念日、赤口、旧4月3日"));
  QCOMPARE(name_of(QDate(2024, 5, 11)), QString("2024年5月11日 土曜日、週休日、先勝、旧4月4日"));
  widget->setCurrentPage(2024, 2);
  QCOMPARE(name_of(QDate(2024, 2, 3)), QString("2024年2月3日 土曜日、週休日、大安、旧12月24日、節分"));
  // May 2024 starts on a Wednesday: the first cells of the first row hold no day.
  QCOMPARE(table->child(7)->text(QAccessible::Name), QString("空"));
}

// The grid is a table of six rows of days under the weekdays; each day can be pressed or
// toggled as the selection mode says.
void WidgetTest::theGridIsAnAccessibleTableOfPressableCells() {
  for (const int multi : {0, 1}) {
    PropertyBag bag;
    bag.Set(BagKey("MultiSel"), Variant(int16_t(multi)));
    auto widget = ShownWidget(bag);
    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(widget->gridView());
    QAccessibleTableInterface* table = grid->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 6);
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->columnDescription(0), QString("日"));
    QCOMPARE(table->columnDescription(6), QString("土"));
    QAccessibleInterface* cell = table->cellAt(1, 3);  // 2024-05-08, a Wednesday
    QVERIFY(cell->text(QAccessible::Name).startsWith("2024年5月8日 水曜日"));
    QAccessibleTableCellInterface* as_cell = cell->tableCellInterface();
    QVERIFY(as_cell);
    QCOMPARE(QList({as_cell->rowIndex(), as_cell->columnIndex()}), QList({1, 3}));
    QCOMPARE(as_cell->table(), grid);
    QCOMPARE(as_cell->columnHeaderCells().value(0)->text(QAccessible::Name), QString("水"));
    QAccessibleActionInterface* actions = cell->actionInterface();
    QVERIFY(actions);
    const QString action = multi == 0 ? QAccessibleActionInterface::pressAction()
                                      : QAccessibleActionInterface::toggleAction();
    QCOMPARE(actions->actionNames(), QStringList{action});
    ClickDate(*widget, QDate(2024, 5, 9));
    actions->doAction(action);
    QVERIFY(as_cell->isSelected());
    QCOMPARE(table->selectedCellCount(), multi == 0 ? 1 : 2);
    if (multi == 1) {
      actions->doAction(action);  // toggled off again
      QVERIFY(!as_cell->isSelected());
    }
  }
}

void WidgetTest::designModeTakesNoInputAndReloadRunsTheSavedProperties() {
  auto widget = ShownWidget({}, false);
  QVERIFY(!widget->runMode());
  widget->setFirstYoubi(1);
  widget->setMultiSel(1);
  int events = 0;
  connect(widget.get(), &VelkoroWidget::eventRaised, [&] { ++events; });
  // In May 2024 with Monday first, row 3, column 3 is the 16th. In run mode a click there would
  // raise events, so the count of 0 is due to Design mode and not to an empty cell.
  const QRect cell = widget->gridView()->cellRect(3, 3);
  QTest::mouseClick(widget->gridView(), Qt::LeftButton, {}, cell.center());
  QCOMPARE(events, 0);

  QSignalSpy replaced(widget.get(), &VelkoroWidget::controlReplaced);
  // Outside an event the control is replaced before reload returns, so the count can be checked at
  // once.
  widget->reload(true);
  QCOMPARE(replaced.count(), 1);

  // A slot that reloads from within an event gets the new control once the event is over.
  auto reload = connect(widget.get(), &VelkoroWidget::afterCalMove, [&] { widget->reload(true); });
  // The slot asks for the reload while MoveNextCal is still running on the old control. Replacing
  // it then would destroy an object in use, so the count must still be 1 when the call returns.
  widget->control().MoveNextCal();
  // Disconnected before the event loop runs, so that a page move raised by the new control cannot
  // ask for yet another reload.
  disconnect(reload);
  QCOMPARE(replaced.count(), 1);
  // The postponed reload happens in the event loop, which this macro keeps running while it waits.
  QTRY_COMPARE(replaced.count(), 2);
  QVERIFY(widget->runMode());
  QCOMPARE(widget->control().constituents().GridCal.TextMatrix(0, 0), std::string("月"));
  // The control is fetched again through the widget, since a reference from before the reload
  // would belong to the old one. The old control had moved on to June, but the new one starts on
  // the month of today's date, so these May cells can be found.
  ClickDate(*widget, QDate(2024, 5, 7));
  ClickDate(*widget, QDate(2024, 5, 8));
  QCOMPARE(widget->control().OnDaysCount(), int16_t{2});  // multiple selection took effect
}

void WidgetTest::systemColoursAreTheDesktopsPaletteRoles() {
  // Every entry gets its own colour and is set in one colour group only. A lookup that used the
  // wrong role or group, such as the active text for grey text, would give another colour.
  QPalette palette;
  palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(4, 5, 6));
  palette.setColor(QPalette::Active, QPalette::Base, QColor(7, 8, 9));
  QCOMPARE(ToQColor(kButtonFace, palette), QColor(1, 2, 3));
  QCOMPARE(ToQColor(kGrayText, palette), QColor(4, 5, 6));
  QCOMPARE(ToQColor(kWindow, palette), QColor(7, 8, 9));
  QCOMPARE(ToQColor(SystemColor(1), palette), QColor(0x3A, 0x6E, 0xA5));  // no role: classic
  QCOMPARE(ToQColor(0x0000FF, palette), QColor(255, 0, 0));               // 0x00BBGGRR
  // An index outside the system colours gives an invalid QColor, not a default one, so a caller
  // can tell the two apart.
  QVERIFY(!ToQColor(SystemColor(31), palette).isValid());
  // Back to the control's byte order: red 255 goes into the low byte as FF, green 128 into the
  // middle as 80, and blue 0 stays at the top.
  QCOMPARE(ToOleColor(QColor(255, 128, 0)), OleColor{0x0080FF});
  QCOMPARE(SystemColorName(15), QString("Button face"));
}

// May 2024 with its holidays (3 to 6 May), a selected date, a disabled date, an own back colour
// and a tag; the grabbed pixels show the colours the core gave each cell. With VELKORO_SCREENSHOT
// set, the picture is written there too (the README's screenshot).
void WidgetTest::paintsTheCellsInTheColoursOfTheCore() {
  PropertyBag bag;
  bag.Set(BagKey("DispTag"), Variant(int16_t{1}));
  bag.Set(BagKey("DispTagLen"), Variant(int16_t{4}));
  bag.Set(BagKey("UserDate"), Variant("05/24:結婚記念日"));
  auto widget = ShownWidget(bag);
  Velkoro& c = widget->control();
  c.AddOnDate(Serial(2024, 5, 20));
  c.AddDisableDate(Serial(2024, 5, 22));
  c.SetDBColor(Serial(2024, 5, 28), 0xC0FFC0);
  c.RegDateTag(Serial(2024, 5, 10), Variant("会議"));

  const QImage image = widget->grab().toImage();
  if (const QByteArray path = qgetenv("VELKORO_SCREENSHOT"); !path.isEmpty()) {
    QVERIFY(image.save(QString::fromLocal8Bit(path)));
  }
  const GridModel& grid = c.constituents().GridCal;
  const QPoint origin = widget->gridView()->geometry().topLeft();
  auto cell_rect = [&](int row, int col) {
    return widget->gridView()->cellRect(row, col).translated(origin);
  };
  auto core_color = [&](OleColor ole) { return ToQColor(ole, widget->palette()); };

  // Back colours, as the core holds them for each cell.
  for (QDate date : {QDate(2024, 5, 3), QDate(2024, 5, 7), QDate(2024, 5, 20), QDate(2024, 5, 28),
                     QDate(2024, 5, 22), QDate(2024, 5, 10)}) {
    const auto [row, col] = *widget->cellOf(date);
    QCOMPARE(BackPixel(image, cell_rect(row, col)), core_color(grid.CellBackColorAt(row, col)));
  }
  QCOMPARE(BackPixel(image, cell_rect(0, 3)), core_color(grid.CellBackColorAt(0, 3)));
  // The selection's default colour is the palette's highlight.
  const auto [srow, scol] = *widget->cellOf({2024, 5, 20});
  QCOMPARE(BackPixel(image, cell_rect(srow, scol)), widget->palette().color(QPalette::Highlight));
  QCOMPARE(BackPixel(image, cell_rect(6, 6)), core_color(grid.CellBackColorAt(6, 6)));
  // Fore colours: a holiday in red, a Saturday in blue, a user date, a disabled date.
  for (QDate date : {QDate(2024, 5, 3), QDate(2024, 5, 11), QDate(2024, 5, 24), QDate(2024, 5, 22),
                     QDate(2024, 5, 7)}) {
    const auto [row, col] = *widget->cellOf(date);
    const QRect r = cell_rect(row, col);
    const QColor back = core_color(grid.CellBackColorAt(row, col));
    const QColor ink = InkPixel(image, r, back);
    QVERIFY2(Near(ink, core_color(grid.CellForeColorAt(row, col)), 90),
             qPrintable(date.toString(Qt::ISODate) + " ink " + ink.name()));
  }

  // Today's mark in the lower right corner of the 15th.
  const auto [trow, tcol] = *widget->cellOf(kToday);
  const QRect today = cell_rect(trow, tcol);
  QCOMPARE(image.pixelColor(today.right() - 2, today.bottom() - 2),
           widget->palette().color(QPalette::Highlight));
}

namespace {

// Finds the button by its label, with or without the mnemonic's ampersand. A desktop that
// translates or renames the label gives null, so callers check the result first.
QPushButton* ApplyButton(PropertyDialog& dialog) {
  for (auto* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("Apply") || button->text() == QStringLiteral("&Apply")) {
      return button;
    }
  }
  return nullptr;
}

// Null means that the control is drawn by a widget of another type than W, so tests check the
// pointer before using it.
template <typename W>
W* Control(PropertyDialog& dialog, int page, std::string_view name) {
  return qobject_cast<W*>(dialog.renderer(page)->widgetFor(name));
}

}  // namespace

void WidgetTest::theDialogAppliesFirstYoubiAndTheRunModeControlShowsIt() {
  auto widget = ShownWidget({}, false);
  PropertyDialog dialog(*widget);
  dialog.show();
  QPushButton* apply = ApplyButton(dialog);
  QVERIFY(apply);
  QVERIFY(!apply->isEnabled());  // filling the pages marks nothing changed

  auto* first_youbi = Control<QComboBox>(dialog, 0, "CmbFirstYoubi");
  QVERIFY(first_youbi);
  QCOMPARE(first_youbi->count(), 7);
  QCOMPARE(first_youbi->currentText(), QString("日曜日"));
  QTest::keyClick(first_youbi, Qt::Key_Down);
  QCOMPARE(first_youbi->currentText(), QString("月曜日"));
  QVERIFY(apply->isEnabled());

  // Typed characters go through the page's key filter: the letter is dropped.
  auto* span = Control<QLineEdit>(dialog, 0, "txtSpanPrev");
  QVERIFY(span);
  // Backspace leaves the 6, the x is refused and the 2 is added, which gives 62. Setting the text
  // by code would go past the filter that this is meant to test.
  QTest::keyClick(span, Qt::Key_Backspace);
  QTest::keyClicks(span, "x2");
  QCOMPARE(span->text(), QString("62"));

  QTest::mouseClick(apply, Qt::LeftButton);
  // Apply is greyed again because the pages now match the control. The value is then read both
  // from the core and through the widget, since both must have the new one.
  QVERIFY(!apply->isEnabled());
  QCOMPARE(widget->control().GetProperty("FirstYoubi").ToI4(), 1);
  QCOMPARE(widget->firstYoubi(), 1);

  // Back in run mode, the control loaded from the saved bag shows the design-time properties.
  widget->reload(true);
  QVERIFY(dialog.isHidden());  // the dialog edited the control that is gone
  QCOMPARE(widget->control().constituents().GridCal.TextMatrix(0, 0), std::string("月"));
  // 62 months back, the current month and 60 months ahead make 123 pages, so the value typed in
  // the dialog has reached the new control.
  QCOMPARE(widget->control().CalPageCount(), int16_t{62 + 1 + 60});
  QCOMPARE(widget->cellOf(QDate(2024, 5, 1))->second, 2);  // Wednesday, two after Monday
}

void WidgetTest::theHolidayPageAsksThroughAQMessageBox() {
  // The list of holidays, which the page edits where the law does not decide.
  PropertyBag own_holidays;
  own_holidays.Set(BagKey("HolidayLaw"), Variant(int16_t{0}));
  auto widget = ShownWidget(own_holidays, false);
  PropertyDialog dialog(*widget);
  dialog.show();
  dialog.tabs()->setCurrentIndex(1);
  auto* spec = Control<QLineEdit>(dialog, 1, "TxtHolyDay");
  auto* name = Control<QLineEdit>(dialog, 1, "TxtHolyDayName");
  auto* update = Control<QPushButton>(dialog, 1, "CmdUpd");
  auto* list = Control<QListWidget>(dialog, 1, "LstHolyday");
  QVERIFY(spec && name && update && list);
  const int lines = list->count();

  // Picking a line puts its spec and name into the boxes and the spec in words beside them.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(list->item(1)).center());
  QCOMPARE(spec->text(), QString("01-2-2"));
  QCOMPARE(name->text(), QString("成人の日"));
  QCOMPARE(Control<QLabel>(dialog, 1, "LblHolyday")->text(), QString("01月の第2月曜日"));
  auto erase = [](QLineEdit* box) {
    for (int i = 0; i < 20 && !box->text().isEmpty(); ++i) QTest::keyClick(box, Qt::Key_Backspace);
  };
  erase(spec);
  erase(name);
  QVERIFY(spec->text().isEmpty() && name->text().isEmpty());

  // Leaving the spec box describes what was typed.
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  spec->setFocus();
  QTest::keyClicks(spec, "5-2-1");
  name->setFocus();
  QCOMPARE(Control<QLabel>(dialog, 1, "LblHolyday")->text(), QString("5月の第2日曜日"));
  erase(spec);

  // Nothing entered: a warning with OK.
  auto seen = AnswerNextBox(QMessageBox::Ok);
  QTest::mouseClick(update, Qt::LeftButton);
  QCOMPARE(seen->text, QString("祝祭日、名称を入力してください。"));
  QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(seen->icon, QMessageBox::Warning);

  QTest::keyClicks(spec, "1/5");
  // Japanese arrives from the input method as a committed string.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("休業日"));
  QApplication::sendEvent(name, &commit);
  QCOMPARE(name->text(), QString("休業日"));
  seen = AnswerNextBox(QMessageBox::No);
  QTest::mouseClick(update, Qt::LeftButton);
  QCOMPARE(seen->title, QString("祝祭日の設定"));
  QCOMPARE(seen->text, QString("追加します。'01/05' 休業日"));
  QCOMPARE(seen->buttons, QMessageBox::Yes | QMessageBox::No);
  QCOMPARE(list->count(), lines);  // answered No
  QCOMPARE(spec->text(), QString("01/05"));

  seen = AnswerNextBox(QMessageBox::Yes);
  QTest::mouseClick(update, Qt::LeftButton);
  QCOMPARE(list->count(), lines + 1);
  QCOMPARE(list->item(lines)->text(), QString("01/05:休業日"));
  QVERIFY(spec->text().isEmpty() && name->text().isEmpty());
  QVERIFY(dialog.apply());
  QVERIFY(widget->holyDay().endsWith(",01/05:休業日"));
}

void WidgetTest::theFontAndColourPagesApplyTheirProperties() {
  auto widget = ShownWidget({}, false);
  const QString family = widget->calFont().families().value(0);
  PropertyDialog dialog(*widget);
  auto* size = dialog.fontPage()->findChild<QDoubleSpinBox*>("FontSize");
  QVERIFY(size);
  size->setValue(15);
  dialog.colorPage()->choose("FColorSunday", 0x008000);
  QVERIFY(dialog.anyChanged());
  QVERIFY(dialog.apply());
  QCOMPARE(widget->control().CalFontSize(), int16_t{15});
  // A face the desktop lacks stays the font's name when only the size was edited.
  QCOMPARE(widget->calFont().families().value(0), family);
  QCOMPARE(widget->fColorSunday(), QColor(0, 128, 0));
  QVERIFY(!dialog.anyChanged());
}

// Defined in demo_test.cpp, where the class itself is. The declaration must stay outside the
// unnamed namespace, or it would name a different function and fail to link.
QObject* NewDemoTest();

namespace {

bool HasTestFunction(const QObject& test, const QString& name) {
  const QMetaObject* meta = test.metaObject();
  // Starting at methodOffset() leaves out the methods inherited from QObject, so a name like
  // deleteLater is not taken for a test.
  for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
    // An argument may name a data row after a colon, as in "function:row", so only the part before
    // the first colon is compared.
    if (QString::fromLatin1(meta->method(i).name()) == name.section(':', 0, 0)) return true;
  }
  return false;
}

// Runs a test object with the command line's options and those of its named functions; a
// command line that names functions of other objects only leaves it out.
int Run(QObject& test, const QStringList& args) {
  // qExec expects the program's name as the first entry and reads options from the second on.
  QStringList own{args.first()};
  bool named = false, mine = false;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg.startsWith('-')) {
      own << arg;
      continue;
    }
    // Whatever follows one of these options is copied too, so it can be the last entry only when
    // its value is the very next argument. The value then is not mistaken for a function's name.
    const bool follows_option =
        own.size() > 1 && (own.last() == "-o" || own.last() == "-maxwarnings");
    if (follows_option) {
      own << arg;
      continue;
    }
    named = true;
    if (HasTestFunction(test, arg)) {
      own << arg;
      mine = true;
    }
  }
  // Without this, an object whose functions were not named would get a list without names, and
  // qExec would then run all its tests. Leaving the object out counts as success.
  if (named && !mine) return 0;
  return QTest::qExec(&test, own);
}


}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTEST_SET_MAIN_SOURCE_PATH
  const QStringList args = QCoreApplication::arguments();
  WidgetTest widget_test;
  // The function hands over ownership, and the pointer destroys the test object before the
  // QApplication, which was made first.
  std::unique_ptr<QObject> demo_test(NewDemoTest());
  // Checked before anything runs, because Run passes over names its object does not have. A
  // misspelt name would otherwise run nothing and still return 0.
  for (qsizetype i = 1; i < args.size(); ++i) {
    // The value of an option, such as the file after -o, is not a function's name and must not be
    // reported as unknown.
    const bool value = args[i - 1] == "-o" || args[i - 1] == "-maxwarnings";
    if (args[i].startsWith('-') || value) continue;
    if (!HasTestFunction(widget_test, args[i]) && !HasTestFunction(*demo_test, args[i])) {
      qWarning("Unknown test function: %s", qPrintable(args[i]));
      return 1;
    }
  }
  // The single | runs both objects even when the first has failures, where || would stop there.
  // The result is 0 only if both return 0.
  return Run(widget_test, args) | Run(*demo_test, args);
}

void WidgetTest::datesBecomeQtValuesRoundedToTheMillisecond() {
  struct Case {
    double serial;
    QVariant expected;
  };
  const QDate may16(2030, 5, 16);
  for (const Case& k : {
           Case{47618.5, QDateTime(QDate(2030, 5, 15), QTime(12, 0))},
           Case{47619, may16},
           // Within half a millisecond of midnight: the next day, not an invalid time.
           Case{47618.999999999, may16},
           Case{47618.9999999, QDateTime(QDate(2030, 5, 15), QTime(23, 59, 59, 991))},
           Case{-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
       }) {
    const QVariant value = ToQVariant(Variant::Date(k.serial));
    QVERIFY2(value == k.expected,
             qPrintable(QString::number(k.serial, 'f', 9) + " gave " + value.toString()));
  }
}

// A stored value that a page's check box cannot show (neither 0 nor 1) is said in a box; the
// dialog opens all the same.
void WidgetTest::theFontAndTheSizeFollowTheApplicationAndTheCaptionFits() {
  const QFont saved = QApplication::font();
  const auto restore = qScopeGuard([&] { QApplication::setFont(saved); });
  QFont normal = saved;
  normal.setPointSize(9);
  QApplication::setFont(normal);
  VelkoroWidget at9(nullptr, true, kToday);
  QFont big = saved;
  big.setPointSize(14);
  QApplication::setFont(big);
  VelkoroWidget at14(nullptr, true, kToday);
  QCOMPARE(at14.calFont().pointSize(), 14);
  QCOMPARE(at14.control().CalFontSize(), int16_t{14});
  QVERIFY(at14.sizeHint().height() > at9.sizeHint().height());
  QVERIFY(at14.sizeHint().width() > at9.sizeHint().width());
  QVERIFY(at14.minimumSizeHint().height() < at14.sizeHint().height());
  // At its size hint every cell has room for the day and a tag line.
  at14.resize(at14.sizeHint());
  at14.show();
  QVERIFY(QTest::qWaitForWindowExposed(&at14));
  const QFontMetrics metrics(DrawingFont(*at14.control().constituents().GridCal.Font()));
  QVERIFY(at14.gridView()->cellRect(1, 0).height() >= 2 * metrics.lineSpacing());
  QVERIFY(at14.gridView()->cellRect(1, 0).width() > metrics.horizontalAdvance("国国"));

  // A saved face this desktop lacks is drawn in the application's face, its name kept.
  const Font windows("ＭＳ Ｐゴシック", 9, false, false);
  QCOMPARE(DrawingFont(windows).families().value(0), big.families().value(0, big.family()));
  QCOMPARE(ToQFont(windows).families().value(0), QString("ＭＳ Ｐゴシック"));

  // With Reki 1 the caption 令和06年05月 fits, and the buttons stay clear of the combo.
  at14.setReki(1);
  QComboBox* combo = at14.monthCombo();
  QVERIFY(combo->currentText().startsWith("令和"));
  QVERIFY(combo->width() > QFontMetrics(combo->font()).horizontalAdvance(combo->currentText()));
  QVERIFY(at14.moveButton(1)->geometry().right() < combo->geometry().left());
  QVERIFY(at14.moveButton(2)->geometry().left() > combo->geometry().right());
}

// The surface (the control's back colour, border and appearance) is drawn by the widget itself:
// a setter at run time must show at once, not at the next resize.
void WidgetTest::theSurfaceRepaintsAfterItsSetters() {
  auto widget = ShownWidget();
  PaintCounter paints(widget.get());
  QTest::qWait(20);
  struct Setter {
    const char* name;
    std::function<void()> set;
  };
  for (const Setter& k : {Setter{"bColorControl", [&] { widget->setBColorControl(QColor(0, 0, 200)); }},
                          Setter{"calBorderStyle", [&] { widget->setCalBorderStyle(1); }},
                          Setter{"calAppearance", [&] { widget->setCalAppearance(0); }}}) {
    const int before = paints.count;
    k.set();
    QTRY_VERIFY2(paints.count > before, k.name);
  }
  QCOMPARE(widget->grab().toImage().pixelColor(3, widget->height() - 3), QColor(0, 0, 200));
}

void WidgetTest::aValueAPageCannotShowStillOpensTheDialog() {
  PropertyBag bag;
  bag.Set(BagKey("TipRokuyou"), Variant(int16_t{5}));
  auto widget = ShownWidget(bag, false);
  PropertyDialog dialog(*widget);
  dialog.show();
  QString title;
  QTimer poll;
  poll.setInterval(10);
  connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      title = box->windowTitle();
      box->accept();
    }
  });
  poll.start();
  QTRY_VERIFY(!title.isEmpty());
  QCOMPARE(title, dialog.windowTitle());
  QVERIFY(dialog.isVisible());
}

// A new widget follows the palette, light or dark: the cells are its base, the selected day its
// highlight with the highlight's text, today's mark stays in sight on it; a bag that stores RGB
// keeps its colours.
void WidgetTest::aSelectedDayStandsOutInALightAndADarkPalette() {
  const QPalette dark = DarkPalette();
  PropertyBag multi;
  multi.Set(BagKey("MultiSel"), Variant(int16_t{1}));
  for (const QPalette& palette : {QApplication::style()->standardPalette(), dark}) {
    auto widget = ShownWidget(multi);
    widget->setPalette(palette);
    ClickDate(*widget, QDate(2024, 5, 8));
    widget->control().AddOnDate(Serial(2024, 5, 15));  // today, selected too
    const QImage image = widget->grab().toImage();
    const QPoint origin = widget->gridView()->geometry().topLeft();
    auto rect_of = [&](QDate date) {
      const auto [row, col] = *widget->cellOf(date);
      return widget->gridView()->cellRect(row, col).translated(origin);
    };
    const QColor selected = BackPixel(image, rect_of(QDate(2024, 5, 8)));
    const QColor plain = BackPixel(image, rect_of(QDate(2024, 5, 9)));
    QCOMPARE(plain, palette.color(QPalette::Base));
    QCOMPARE(selected, palette.color(QPalette::Highlight));
    QVERIFY2(Contrast(selected, plain) >= 3, qPrintable(selected.name() + " on " + plain.name()));
    const QColor ink = InkPixel(image, rect_of(QDate(2024, 5, 8)), selected);
    QVERIFY2(Contrast(ink, selected) >= 3, qPrintable(ink.name() + " on " + selected.name()));
    const QRect today = rect_of(kToday);
    const QColor mark = image.pixelColor(today.right() - 3, today.bottom() - 3);
    QVERIFY2(Contrast(mark, selected) >= 3, qPrintable(mark.name() + " on " + selected.name()));
  }
  PropertyBag white;
  white.Set(BagKey("BColorCell"), Variant(int32_t{0xFFFFFF}));
  auto classic = ShownWidget(white);
  classic->setPalette(dark);
  const QImage image = classic->grab().toImage();
  const auto [row, col] = *classic->cellOf(QDate(2024, 5, 9));
  const QRect cell =
      classic->gridView()->cellRect(row, col).translated(classic->gridView()->geometry().topLeft());
  QCOMPARE(BackPixel(image, cell), QColor(Qt::white));
}

// The modern style in a light and a dark palette: the selection a rounded shape inside its
// cell, no lines between days, today a ring, a holiday's name under its number. With
// VELKORO_SCREENSHOT_MODERN set (a path with %1), the pictures are written there as light and
// dark.
void WidgetTest::theModernStyleDrawsShapesAndNamesNotLines() {
  QVERIFY(!ShownWidget()->modern());  // classic unless asked for
  PropertyBag bag;
  bag.Set(BagKey("MultiSel"), Variant(int16_t{1}));
  for (const auto& [name, palette] :
       {std::pair{"light", QApplication::style()->standardPalette()}, std::pair{"dark", DarkPalette()}}) {
    auto widget = ShownWidget(bag);
    widget->setPalette(palette);
    QSignalSpy changed(widget.get(), &VelkoroWidget::modernChanged);
    QVERIFY(widget->setProperty("modern", true));
    QCOMPARE(changed.count(), 1);
    ClickDate(*widget, QDate(2024, 5, 8));
    ClickDate(*widget, QDate(2024, 5, 20));
    const QImage image = widget->grab().toImage();
    if (const QString path = qEnvironmentVariable("VELKORO_SCREENSHOT_MODERN"); !path.isEmpty()) {
      QVERIFY(image.save(path.arg(name)));
    }
    const QPoint origin = widget->gridView()->geometry().topLeft();
    auto rect_of = [&](QDate date) {
      const auto [row, col] = *widget->cellOf(date);
      return widget->gridView()->cellRect(row, col).translated(origin);
    };
    const QColor base = palette.color(QPalette::Base), highlight = palette.color(QPalette::Highlight);
    const QRect selected = rect_of(QDate(2024, 5, 8));
    QCOMPARE(image.pixelColor(selected.center().x(), selected.bottom() - 4), highlight);
    QCOMPARE(image.pixelColor(selected.topLeft() + QPoint(1, 1)), base);  // rounded, inside
    const QRect plain = rect_of(QDate(2024, 5, 9));
    QCOMPARE(image.pixelColor(plain.right(), plain.center().y()), base);  // no grid line
    auto count = [&](const QRect& area, auto&& test) {
      int n = 0;
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixelColor(x, y)) ? 1 : 0;
      }
      return n;
    };
    const QRect today = rect_of(kToday);
    QVERIFY(count(today, [&](const QColor& c) { return Near(c, highlight, 40); }) > 10);
    const QRect holiday = rect_of(QDate(2024, 5, 3));
    const QRect below(holiday.left(), holiday.center().y(), holiday.width(), holiday.height() / 2 - 2);
    QVERIFY(count(below, [&](const QColor& c) { return Contrast(c, base) >= 2; }) > 10);
    widget->setModern(false);
    const QImage classic = widget->grab().toImage();
    QCOMPARE(classic.pixelColor(plain.right(), plain.center().y()).rgb(),
             palette.color(QPalette::Mid).rgb());
  }
}

// The control's colours were chosen for white cells: on a dark theme's cells the dark blue of
// Saturdays is drawn lighter until it reads, in classic and modern style and in the weekday
// header, while a colour that reads already (Sunday's red, the day text) and every colour on a
// light palette are drawn as stored.
void WidgetTest::aColourMeantForALightPageStillReadsOnADarkOne() {
  struct Case {
    QDate date;
    bool header;  // the weekday header's cell of the date's column instead of the date's
  };
  const QDate saturday(2024, 5, 11), sunday(2024, 5, 12), wednesday(2024, 5, 22);
  for (const bool modern : {false, true}) {
    for (const QPalette& palette : {QApplication::style()->standardPalette(), DarkPalette()}) {
      const bool dark = palette.color(QPalette::Base).lightness() < 128;
      auto widget = ShownWidget();
      widget->setPalette(palette);
      widget->setModern(modern);
      const QImage image = widget->grab().toImage();
      const QPoint origin = widget->gridView()->geometry().topLeft();
      for (const Case& c : {Case{saturday, false}, Case{saturday, true}, Case{sunday, false},
                            Case{wednesday, false}}) {
        auto [row, col] = *widget->cellOf(c.date);
        if (c.header) row = 0;
        const QRect cell = widget->gridView()->cellRect(row, col).translated(origin);
        const QColor back = BackPixel(image, cell);
        const QColor ink = InkPixel(image, cell, back);
        const QColor stored = widget->color(
            widget->control().constituents().GridCal.CellForeColorAt(row, col));
        const QString what = c.date.toString(Qt::ISODate) + (c.header ? " header" : "") +
                             (modern ? " modern " : " classic ") + ink.name() + " on " +
                             back.name() + ", stored " + stored.name();
        QVERIFY2(Contrast(ink, back) >= 2.9, qPrintable(what));
        if (dark && Contrast(stored, back) < 3) {
          QVERIFY2(std::abs(ink.hslHue() - stored.hslHue()) <= 8, qPrintable(what));
        } else {
          QVERIFY2(Near(ink, stored, 48), qPrintable(what));  // antialiased strokes differ a little
        }
      }
    }
  }
}

// Bags the control refuses while loading: the widget comes up on today's page, says which key
// it left out and keeps what the bag held when it saves again.
void WidgetTest::aRefusedBagValueIsLeftOutNamedAndKept() {
  struct Case {
    const char* key;
    Variant value;
    QString shown;
    std::optional<std::pair<const char*, int>> kept;  // another key of the bag, in effect
  };
  for (const Case& k : {
           Case{"SpanFore", Variant(int16_t{-1}), "-1", {}},
           Case{"SpanPrev", Variant(1e308), "1E+308", {}},
           Case{"SpanPrev", Variant(int32_t{6030000}), "6030000", std::pair{"SpanFore", 12}},
           Case{"SpanFore", Variant("abc"), "abc", std::pair{"SpanPrev", 3}},
       }) {
    PropertyBag bag;
    bag.Set(BagKey(k.key), k.value);
    if (k.kept) bag.Set(BagKey(k.kept->first), Variant(static_cast<int16_t>(k.kept->second)));
    VelkoroWidget widget(nullptr, true, kToday);
    QSignalSpy errors(&widget, &VelkoroWidget::errorRaised);
    QSignalSpy failures(&widget, &VelkoroWidget::loadFailed);
    widget.loadBag(bag, true);

    QVERIFY2(errors.count() == 1 && failures.count() == 1, k.key);
    const QString advice = failures.at(0).at(2).toString();
    QVERIFY2(advice.contains(k.key) && advice.contains(k.shown), qPrintable(advice));
    QCOMPARE(widget.loadProblem()->advice, advice);
    QCOMPARE(widget.property(QtPropertyName(k.key).constData()),
             ToQVariant(FindPersistedProperty(k.key)->default_value));
    if (k.kept) {
      QCOMPARE(widget.property(QtPropertyName(k.kept->first).constData()).toInt(),
               k.kept->second);
    }
    QVERIFY(widget.cellOf(kToday));
    QCOMPARE(*widget.saveBag().Find(BagKey(k.key)), k.value);
  }
  // A bag the control takes reports nothing.
  VelkoroWidget widget(nullptr, true, kToday);
  widget.loadBag(PropertyBag(), true);
  QVERIFY(!widget.loadProblem());
}

// The constructor reports what it left out once the event loop runs, to connections made after
// it; the definition file's name stays in the bag.
void WidgetTest::aFaultyDefinitionFileOrTodayDoesNotStopTheConstructor() {
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });
  {
    QFile file("DateDef.TXT");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[VERNALEX]\n03/21\n");
  }
  VelkoroWidget widget(nullptr, true, kToday, LoadDefaults::kTodaysCalendar);
  QSignalSpy errors(&widget, &VelkoroWidget::errorRaised);
  QSignalSpy failures(&widget, &VelkoroWidget::loadFailed);
  QVERIFY(errors.wait());
  QCOMPARE(errors.at(0).at(0).toInt() & 0xFFFF, 9012);
  QCOMPARE(failures.count(), 1);
  QVERIFY(failures.at(0).at(2).toString().contains("DateDef.TXT"));
  // The rest of the bag and today's law are in effect.
  QVERIFY(widget.control().DateInfo(Serial(2024, 5, 3))->blnHolyDay());
  QVERIFY(widget.cellOf(kToday));
  QCOMPARE(widget.saveBag().Find(BagKey("DateDefFile"))->ToText(), std::string("DateDef.TXT"));
  QFile::remove("DateDef.TXT");

  // A today whose pages leave the years of the calendar gives way to the clock's.
  VelkoroWidget ancient(nullptr, true, QDate(100, 1, 1));
  QSignalSpy ancient_failures(&ancient, &VelkoroWidget::loadFailed);
  QVERIFY(ancient_failures.wait());
  QVERIFY(ancient_failures.at(0).at(2).toString().contains("0100-01-01"));
  QCOMPARE(ancient.host().today(), QDate::currentDate());
  QVERIFY(ancient.cellOf(QDate::currentDate()));
  // A load right after the constructor makes its report stale: only the new load's counts.
  VelkoroWidget reloaded(nullptr, true, QDate(100, 1, 1));
  QSignalSpy reloaded_failures(&reloaded, &VelkoroWidget::loadFailed);
  reloaded.loadBag(PropertyBag(), true);
  QCoreApplication::processEvents();
  QCOMPARE(reloaded_failures.count(), 0);
}

// A child widget 31 logical pixels from its parent's edge starts at device pixel 46.5 at a scale
// of 1.5: its frame must lie on the first and last whole device pixels inside it, not on the
// half pixel its parent paints (where the widget's clip drops it).
void WidgetTest::aFrameLiesOnWholeDevicePixelsInsideAtAFractionalScale() {
  QImage image(160, 40, QImage::Format_RGB32);
  image.setDevicePixelRatio(1.5);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    painter.translate(31, 0);
    DrawDeviceFrame(painter, QRect(0, 0, 40, 20), Qt::black);  // device 46.5..106.5 x 0..30
  }
  const auto black = [&](int x, int y) { return image.pixelColor(x, y) == QColor(Qt::black); };
  QVERIFY(!black(46, 15));
  QVERIFY(black(47, 15));
  QVERIFY(black(105, 15));
  QVERIFY(!black(106, 15));
  QVERIFY(black(70, 0));
  QVERIFY(black(70, 29));
  QVERIFY(!black(70, 30));
  QVERIFY(!black(70, 15));  // one device pixel wide: nothing inside the frame
  QVERIFY(!black(48, 15));
}

#include "widget_test.moc"
