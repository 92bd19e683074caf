// A window with the calendar in QML (Main.qml, module Velkoro). With --once the program shows
// May 2027, prints what the window says of each of its holidays and quits, which is how the
// tests run it. The module is found where Qt looks for QML modules, or under QML_IMPORT_PATH:
//
//   QML_IMPORT_PATH=PREFIX/lib/qt6/qml velkoro-quick-example [--once]

#include <QApplication>
#include <QDate>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <iostream>

namespace {

// The holidays of May 2027 as the window describes them.
int PrintMay2027(QObject& window) {
  auto* calendar = window.findChild<QQuickItem*>("calendar");
  if (calendar == nullptr) return 1;
  QMetaObject::invokeMethod(calendar, "setCurrentPage", Q_ARG(int, 2027), Q_ARG(int, 5));
  for (QDate day(2027, 5, 1); day.month() == 5; day = day.addDays(1)) {
    bool holiday = false;
    QMetaObject::invokeMethod(calendar, "isHoliday", Q_RETURN_ARG(bool, holiday), Q_ARG(QDate, day));
    if (!holiday) continue;
    QVariant text;
    QMetaObject::invokeMethod(&window, "describe", Q_RETURN_ARG(QVariant, text),
                              Q_ARG(QVariant, QVariant(day.startOfDay())));
    std::cout << text.toString().toStdString() << '\n';
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The item draws a Qt widget, so the application is a QApplication.
  QApplication app(argc, argv);
  const bool once = app.arguments().contains("--once");
  if (once) QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QQmlApplicationEngine engine;
  engine.load(QUrl(QStringLiteral("qrc:/velkoro/Main.qml")));
  if (engine.rootObjects().isEmpty()) return 1;
  if (once) return PrintMay2027(*engine.rootObjects().front());
  return app.exec();
}
