// The demo application's window: opening and saving a bag file, the switch to Design mode with
// its property dialog and back, the event log and the date information panel.

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "bag_file.h"
#include "core/velkoro.h"
#include "demo_window.h"
#include "page_renderer.h"
#include "property_dialog.h"
#include "qt_text.h"
#include "widget_fixture.h"

using namespace velkoro;
using namespace velkoro::qt;
using namespace velkoro::qt::testing;

namespace {

// Reads row 0 of the core's grid model, not the painted pixels. Column 0 holds whichever weekday
// the week starts on, so it tells which FirstYoubi is in effect.
std::string HeaderText(VelkoroWidget& calendar, int col) {
  return calendar.control().constituents().GridCal.TextMatrix(0, col);
}

// Looks a row up by the name in column 0. A missing name gives "(none)", so a failed comparison
// prints something readable. Every row needs an item in both columns, since neither is checked for
// null.
QString InfoValue(QTableWidget* table, const QString& name) {
  for (int row = 0; row < table->rowCount(); ++row) {
    if (table->item(row, 0)->text() == name) return table->item(row, 1)->text();
  }
  return "(none)";
}

// The text of the next load problem box, closed once it is open.
QString AnswerLoadProblem(DemoWindow& window) {
  // Doubles as the signal that the box was answered: the newline put between the two texts keeps
  // it from being empty even if both texts are.
  QString seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = window.findChild<QMessageBox*>("LoadProblem")) {
      seen = box->text() + "\n" + box->informativeText();
      box->accept();
    }
  });
  // The timer fires only while qWaitFor runs the event loop. On a timeout the result stays empty,
  // so the callers' contains() checks fail.
  poll.start();
  if (!QTest::qWaitFor([&] { return !seen.isEmpty(); })) qWarning("no load problem box");
  return seen;
}

}  // namespace

// Qt Test runs each private slot as one test function. The tests that need a window build their
// own, so no calendar state passes from one to the next.
class DemoTest : public QObject {
  Q_OBJECT

 private slots:
  void opensDesignsReloadsAndSaves();
  void aFileThatIsNoBagChangesNothing();
  void showsTheDateInformationUnderTheMouse();
  void qtsOwnTextsAreJapanese();
  void showsTodaysCalendarUnlessAskedForTheControlsDefaults();
  void aValueTheControlRefusesIsExplainedInABox();
  void saveAsAddsTheBagExtension();
};

void DemoTest::opensDesignsReloadsAndSaves() {
  QTemporaryDir dir;
  const std::filesystem::path file = dir.filePath("form.json").toStdString();
  PropertyBag bag;
  bag.Set(BagKey("FirstYoubi"), Variant(int16_t{1}));
  bag.Set(BagKey("UserDate"), Variant("05/24:結婚記念日"));
  WriteBagFile(file, bag, false);

  DemoWindow window(kToday);
  window.show();
  window.openFile(file);
  VelkoroWidget& calendar = window.calendar();
  QVERIFY(calendar.runMode());
  QCOMPARE(HeaderText(calendar, 0), std::string("月"));

  window.setDesignMode(true);
  QVERIFY(!calendar.runMode());
  PropertyDialog* dialog = window.propertyDialog();
  QVERIFY(dialog && dialog->isVisible());
  auto* first_youbi = qobject_cast<QComboBox*>(dialog->renderer(0)->widgetFor("CmbFirstYoubi"));
  QTest::keyClick(first_youbi, Qt::Key_Up);  // 月曜日 to 日曜日
  // Applying changes the Design mode control. The header check after the switch back shows that
  // the edit reached the run mode control as well.
  QVERIFY(dialog->apply());

  window.setDesignMode(false);
  QVERIFY(calendar.runMode());
  // Polled, so the dialog may also go away later, in the event loop, rather than inside
  // setDesignMode.
  QTRY_VERIFY(!window.propertyDialog());  // closed with Design mode
  QCOMPARE(HeaderText(calendar, 0), std::string("日"));
  auto* log = window.findChild<QPlainTextEdit*>("EventLog");
  QVERIFY(log->toPlainText().contains("AfterCalMove("));

  // No path is passed: the save must go to the file opened above. There FirstYoubi has to change
  // from 1 to 0, while UserDate, which nobody edited, has to come back unchanged.
  QVERIFY(window.save());
  const PropertyBag saved = ReadBagFile(file);
  QCOMPARE(saved.Find("FirstYoubi")->ToI4(), 0);
  QCOMPARE(saved.Find("UserDate")->ToText(), std::string("05/24:結婚記念日"));
}

void DemoTest::aFileThatIsNoBagChangesNothing() {
  QTemporaryDir dir;
  const std::filesystem::path file = dir.filePath("broken.json").toStdString();
  // An array that is never closed, so not valid JSON. The temporary stream is destroyed at the end
  // of the statement, which flushes and closes the file before openFile reads it.
  std::ofstream(file) << "[1, 2";
  DemoWindow window(kToday);
  // Set by hand on the running calendar; it has to survive the refused open.
  window.calendar().setTipRokuyou(1);
  QVERIFY_THROWS_EXCEPTION(BagFileError, window.openFile(file));
  QCOMPARE(window.calendar().tipRokuyou(), 1);
}

// Qt's own buttons and dialogs speak Japanese in the demo, as the demo itself does.
void DemoTest::qtsOwnTextsAreJapanese() {
  QTranslator* translator = InstallQtJapanese();
  QVERIFY2(translator, "qtbase_ja.qm not found (qt6-translations-l10n)");
  // A failing QVERIFY returns from the function at once. The guard still removes the translator
  // then, so later tests do not run with Japanese texts.
  const auto remove = qScopeGuard([&] {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  });
  // Created after the translator is installed, because the buttons take their texts on creation.
  // Only the start is compared, as a mnemonic may follow the word.
  QMessageBox box(QMessageBox::Question, "", "", QMessageBox::Yes | QMessageBox::No);
  QVERIFY(box.button(QMessageBox::Yes)->text().startsWith("はい"));
  QVERIFY(box.button(QMessageBox::No)->text().startsWith("いいえ"));
}

void DemoTest::showsTheDateInformationUnderTheMouse() {
  DemoWindow window(kToday);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  VelkoroWidget& calendar = window.calendar();
  auto* info = window.findChild<QTableWidget*>("DateInfo");
  // 5 May 2024, a holiday, is a Sunday, so Monday the 6th is its substitute: a holiday, blnFurikae
  // and a closed business day all at once.
  QTest::mouseMove(calendar.gridView(), CentreOf(calendar, QDate(2024, 5, 6)));
  QCOMPARE(InfoValue(info, "InfoDate"), QString("2024/05/06"));
  QCOMPARE(InfoValue(info, "TagHolyDay"), QString("振替休日"));
  QCOMPARE(InfoValue(info, "blnFurikae"), QString("True"));
  QCOMPARE(InfoValue(info, "営業日"), QString("いいえ（振替休日）"));
  QCOMPARE(InfoValue(info, "Kyureki"), QString("3月28日"));
  // The expected value comes from the control itself, so this checks that the panel passes it on,
  // not how it is calculated.
  QCOMPARE(InfoValue(info, "Kanshi"),
           QString::fromStdString(window.calendar().control().Koyomi(ToSerial(QDate(2024, 5, 6)))->Kanshi()));
  QVERIFY(InfoValue(info, "MoonAge") != "(none)");
  // Row 0 is the weekday header, which has no date: moving there must empty the table, not leave
  // the 6th standing.
  QTest::mouseMove(calendar.gridView(), calendar.gridView()->cellRect(0, 0).center());
  QCOMPARE(info->rowCount(), 0);
}

void DemoTest::showsTodaysCalendarUnlessAskedForTheControlsDefaults() {
  // This date tells the two settings apart: intRokuyou is 2 with rokuyouRange 1, and 0 with
  // rokuyouRange 0.
  const double christmas_eve = ToSerial(DateKey(std::chrono::year{2026} / 12 / 24));
  DemoWindow window(kToday);
  QCOMPARE(window.calendar().holidayLaw(), 1);
  QCOMPARE(window.calendar().rokuyouRange(), 1);
  QCOMPARE(window.calendar().control().DateInfo(christmas_eve)->intRokuyou(), int16_t{2});
  // A reload keeps the demo's defaults for keys the bag does not hold.
  window.setDesignMode(true);
  window.setDesignMode(false);
  QCOMPARE(window.calendar().holidayLaw(), 1);

  DemoWindow own(kToday, LoadDefaults::kControl);
  QCOMPARE(own.calendar().holidayLaw(), 0);
  QCOMPARE(own.calendar().control().DateInfo(christmas_eve)->intRokuyou(), int16_t{0});
  // In Design mode the holiday page says that the law decides, and its list takes no edits.
  window.show();
  window.setDesignMode(true);
  PropertyDialog* dialog = window.propertyDialog();
  QVERIFY(dialog);
  PageRenderer* holidays = dialog->renderer(1);
  // isHidden() asks only whether the label itself was hidden. isVisible() would also be false
  // merely because its page is not the current tab.
  QVERIFY(!holidays->widgetFor("LblHolidayLaw")->isHidden());
  QVERIFY(!holidays->widgetFor("LstHolyday")->isEnabled());
  QVERIFY(dialog->renderer(0)->widgetFor("ChkRokuyouRange")->isEnabled());
  window.setDesignMode(false);

  // The widget on its own shows today's calendar too, and the control's defaults when asked.
  VelkoroWidget plain(nullptr, true, kToday);
  QCOMPARE(plain.rokuyouRange(), 1);
  QCOMPARE(plain.control().DateInfo(christmas_eve)->intRokuyou(), int16_t{2});
  QVERIFY(plain.control().DateInfo(ToSerial(DateKey(std::chrono::year{2024} / 2 / 23)))->blnHolyDay());
  VelkoroWidget classic(nullptr, true, kToday, LoadDefaults::kControl);
  QCOMPARE(classic.rokuyouRange(), 0);
  QCOMPARE(classic.control().DateInfo(christmas_eve)->intRokuyou(), int16_t{0});
}

// A span the General page lets through but the run-mode control cannot page through, and a bag
// file with a refused value: each comes up in a box that names the key and the value.
void DemoTest::aValueTheControlRefusesIsExplainedInABox() {
  DemoWindow window(kToday);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.setDesignMode(true);
  PropertyDialog* dialog = window.propertyDialog();
  auto* span = qobject_cast<QLineEdit*>(dialog->renderer(0)->widgetFor("txtSpanPrev"));
  QVERIFY(span);
  span->setFocus();
  // Two Backspaces erase the default 60, so that the field holds just the digits typed next.
  QTest::keyClick(span, Qt::Key_Backspace);
  QTest::keyClick(span, Qt::Key_Backspace);
  QTest::keyClicks(span, "6030000");
  QVERIFY(dialog->apply());
  window.setDesignMode(false);
  // The wait starts only after setDesignMode has returned, so the box must not block that call;
  // otherwise nothing would be there to close it. The same holds for openFile below.
  const QString explained = AnswerLoadProblem(window);
  QVERIFY2(explained.contains("SpanPrev") && explained.contains("6030000"), qPrintable(explained));
  QVERIFY(window.calendar().runMode());
  // The refused 6030000 is dropped and SpanPrev is back at its default of 60.
  QCOMPARE(window.calendar().spanPrev(), 60);

  QTemporaryDir dir;
  const std::filesystem::path file = dir.filePath("spans.json").toStdString();
  // Well-formed JSON with a value out of range: unlike the broken file, it must not make openFile
  // throw, but load without that value.
  std::ofstream(file) << R"({"SpanFore": -1})";
  window.openFile(file);
  const QString from_file = AnswerLoadProblem(window);
  QVERIFY2(from_file.contains("spans.json") && from_file.contains("SpanFore"),
           qPrintable(from_file));
  QVERIFY(window.calendar().cellOf(kToday));
}

void DemoTest::saveAsAddsTheBagExtension() {
  QTemporaryDir dir;
  DemoWindow window(kToday);
  window.show();
  // saveAs does not return until its dialog closes, so the timer has to be running beforehand; it
  // then fires in the dialog's own event loop.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      files->selectFile(dir.filePath("calendar"));
      // Invoked by name because accept() is protected in QFileDialog.
      QMetaObject::invokeMethod(files, "accept");
    }
  });
  poll.start();
  QVERIFY(window.saveAs());
  QVERIFY(QFileInfo::exists(dir.filePath("calendar.json")));
  QVERIFY(!QFileInfo::exists(dir.filePath("calendar")));
}

// DemoTest is defined only in this source file, so main gets it as a plain QObject and finds its
// test functions through the meta-object. The caller owns the result.
QObject* NewDemoTest() {
  return new DemoTest;
}

#include "demo_test.moc"
