// The form compiled by uic (AUTOUIC) against the installed widget header, and run.

#include <QTest>
#include <QWidget>

#include "calendar_form_checks.h"
#include "ui_calendar_form.h"

class FormThroughUic : public QObject {
  Q_OBJECT

 private slots:
  void setupUiAppliesTheFormsProperties() {
    QWidget form;
    Ui::CalendarForm ui;
    ui.setupUi(&form);
    CheckFormCalendar(&form);
  }
};

QTEST_MAIN(FormThroughUic)
#include "form_through_uic_test.moc"
