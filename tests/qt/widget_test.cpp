// The calendar widget on the offscreen platform: what the user's clicks, picks, keys and mouse
// moves do, what the application's slots may change, and what the widget draws.

#include <QAccessible>
#include <QComboBox>
#include <QMessageBox>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <optional>

#include "grid_view.h"
#include "props/property_table.h"
#include "qt_colors.h"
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

std::shared_ptr<AnsweredBox> AnswerNextBox(QMessageBox::StandardButton answer) {
  auto seen = std::make_shared<AnsweredBox>();
  QTimer::singleShot(0, [seen, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    *seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    box->button(answer)->click();
  });
  return seen;
}

// The pixel of the cell that stands for its back colour: right of the day number and below the
// tag line, clear of today's mark in the lower right corner.
QColor BackPixel(const QImage& image, const QRect& cell) {
  return image.pixelColor(cell.left() + cell.width() * 3 / 4, cell.top() + cell.height() / 2);
}

// The text's colour in a cell: of the pixels in its upper left quarter, the one farthest from
// the back colour (the core of a glyph's stroke).
QColor InkPixel(const QImage& image, const QRect& cell, const QColor& back) {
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

bool Near(const QColor& a, const QColor& b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

}  // namespace

class WidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void paintsTheCellsInTheColoursOfTheCore();
};

// May 2024 with its holidays (3 to 6 May), a selected date, a disabled date, an own back colour
// and a tag; the grabbed pixels show the colours the core gave each cell. With VELKORO_SCREENSHOT
// set, the picture is written there too (the README's screenshot).
void WidgetTest::paintsTheCellsInTheColoursOfTheCore() {
  PropertyBag bag;
  bag.Set("DispTag", Variant(int16_t{1}));
  bag.Set("DispTagLen", Variant(int16_t{4}));
  bag.Set("UserDate", Variant("05/24:結婚記念日"));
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
  QCOMPARE(BackPixel(image, cell_rect(6, 6)), core_color(grid.CellBackColorAt(6, 6)));
  // They differ where they should, so the comparisons above could fail.
  QVERIFY(grid.CellBackColorAt(widget->cellOf({2024, 5, 20})->first, 0) !=
          grid.CellBackColorAt(widget->cellOf({2024, 5, 20})->first,
                               widget->cellOf({2024, 5, 20})->second));

  // Fore colours: a holiday in red, a Saturday in blue, a user date, a disabled date.
  for (QDate date : {QDate(2024, 5, 3), QDate(2024, 5, 11), QDate(2024, 5, 24),
                     QDate(2024, 5, 22), QDate(2024, 5, 7)}) {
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

QTEST_MAIN(WidgetTest)
#include "widget_test.moc"
