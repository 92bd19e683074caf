// A window with the calendar widget: holidays cannot be picked, and every date the user picks is
// printed. With --once the program picks two days of May 2027 itself and quits, which is how the
// tests run it.
//
//   velkoro-widget-example [--once]

#include <QApplication>
#include <QDate>
#include <iostream>

#include "velkoro_widget.h"

namespace {

using velkoro::qt::VelkoroDateEvent;
using velkoro::qt::VelkoroWidget;

std::string DateText(const QDate& date) {
  return date.toString("yyyy/MM/dd").toStdString();
}

void Pick(VelkoroWidget& calendar, const QDate& date) {
  if (auto cell = calendar.cellOf(date)) calendar.clickCell(cell->first, cell->second);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const bool once = app.arguments().contains("--once");
  // Run mode; today is the clock's, or a fixed day for the tests.
  VelkoroWidget calendar(nullptr, true, once ? QDate(2027, 5, 3) : QDate());

  QObject::connect(&calendar, &VelkoroWidget::beforeOnDate,
                   [](const VelkoroDateEvent& event) {
                     if (!event.blnHolyDay) return;
                     std::cout << DateText(event.date) << " is " << event.HolyDayTag.toStdString()
                               << ": not for picking\n";
                     event.setCancel(true);
                   });
  QObject::connect(&calendar, &VelkoroWidget::afterOnDate,
                   [](const VelkoroDateEvent& event) {
                     std::cout << DateText(event.date) << " picked\n";
                     event.setBackColor(QColor(0xCC, 0xFF, 0x00));
                   });

  calendar.setWindowTitle("Velkoro");
  calendar.show();
  if (once) {
    Pick(calendar, QDate(2027, 5, 3));
    Pick(calendar, QDate(2027, 5, 6));
    return 0;
  }
  return app.exec();
}
