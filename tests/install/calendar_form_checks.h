#pragma once
// What calendar_form.ui asks of its calendar, checked the same way whether the form was built by
// uic's code or by QUiLoader through the Designer plugin: the calendar is the application's
// VelkoroWidget class, in run mode, with the form's properties in effect. FirstYoubi is a
// design-time property, which a running control refuses: the week must start on Monday all the
// same.

#include <QDate>
#include <QTest>
#include <QWidget>

#include "velkoro_widget.h"

inline void CheckFormCalendar(QWidget* form) {
  QVERIFY(form != nullptr);
  auto* calendar = form->findChild<velkoro::qt::VelkoroWidget*>("calendar");
  QVERIFY2(calendar != nullptr, "the form's calendar is no VelkoroWidget of this program");
  QVERIFY(calendar->runMode());
  QCOMPARE(calendar->firstYoubi(), 1);
  QCOMPARE(calendar->multiSel(), 1);
  calendar->setCurrentPage(2024, 5);
  // Monday 6 May 2024 in the first column, Sunday 12 May in the last.
  const auto monday = calendar->cellOf(QDate(2024, 5, 6));
  const auto sunday = calendar->cellOf(QDate(2024, 5, 12));
  QVERIFY(monday && sunday);
  QCOMPARE(monday->second, 0);
  QCOMPARE(sunday->second, 6);
  // Today's law, as every new widget has it.
  QVERIFY(calendar->isHoliday(QDate(2024, 2, 23)));
  QVERIFY(!calendar->isHoliday(QDate(2024, 12, 23)));
}
