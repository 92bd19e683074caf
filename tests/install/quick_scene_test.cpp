// The installed QML module: a scene that imports Velkoro, shown offscreen with Qt Quick's
// software renderer, answering by today's law, drawing the widget and taking clicks and keys.

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "grid_view.h"
#include "velkoro_widget.h"

using velkoro::qt::VelkoroWidget;

class QuickScene : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    view_ = std::make_unique<QQuickView>();
    view_->engine()->addImportPath(QStringLiteral(VELKORO_PREFIX "/lib/qt6/qml"));
    view_->setSource(QUrl::fromLocalFile(QStringLiteral(VELKORO_SCENE)));
    QVERIFY2(view_->status() == QQuickView::Ready, qPrintable(errors()));
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_.get()));
    item_ = view_->rootObject()->findChild<QQuickItem*>("calendar");
    QVERIFY(item_ != nullptr);
    widget_ = qobject_cast<VelkoroWidget*>(item_->property("widget").value<QObject*>());
    QVERIFY2(widget_ != nullptr, "the item's widget is no VelkoroWidget of this program");
  }

  void answersByTodaysLaw() {
    const QVariantList answers = view_->rootObject()->property("answers").toList();
    QCOMPARE(answers.size(), 3);
    QCOMPARE(answers[0].toBool(), true);
    QCOMPARE(answers[1].toBool(), false);
    QCOMPARE(answers[2].toString(), QStringLiteral("山の日"));
  }

  void drawsTheWidgetAndFollowsItsSize() {
    QCOMPARE(widget_->size(), item_->size().toSize());
    const QImage scene = view_->grabWindow();
    // Not one flat colour: text, lines and the header are there.
    QSet<QRgb> colours;
    for (int y = 0; y < scene.height(); y += 3)
      for (int x = 0; x < scene.width(); x += 3) colours.insert(scene.pixel(x, y));
    QVERIFY2(colours.size() > 4, qPrintable(QString::number(colours.size())));
    // A change made in code, not by input, reaches the scene: the selected day's cell shows
    // the selection as the widget draws it.
    const QDate day(widget_->yearShown(), widget_->monthShown(), 15);
    const QPoint cell = cellBackground(day);
    const QColor unselected = scene.pixelColor(cell);
    item_->setProperty("selectedDate", day);
    QCOMPARE(widget_->selectedDate(), day);
    const QColor selected = widget_->grab().toImage().pixelColor(cell);
    QVERIFY(selected != unselected);
    QTRY_COMPARE(view_->grabWindow().pixelColor(cell), selected);
  }

  void aClickSelectsTheDayAndKeysMoveTheSelection() {
    QMetaObject::invokeMethod(item_, "setCurrentPage", Q_ARG(int, 2024), Q_ARG(int, 5));
    QCOMPARE(item_->property("yearShown").toInt(), 2024);
    QCOMPARE(item_->property("monthShown").toInt(), 5);
    QSignalSpy selection(item_, SIGNAL(selectionChanged()));
    QTest::mouseClick(view_.get(), Qt::LeftButton, {}, gridPoint(QDate(2024, 5, 14)));
    QCOMPARE(item_->property("selectedDate").toDate(), QDate(2024, 5, 14));
    QVERIFY(!selection.isEmpty());
    const QVariantList clicked = view_->rootObject()->property("clickedDates").toList();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked[0].toDate(), QDate(2024, 5, 14));
    // The item has the focus now; with MultiSel 0 an arrow moves the selection.
    QTest::keyClick(view_.get(), Qt::Key_Right);
    QCOMPARE(item_->property("selectedDate").toDate(), QDate(2024, 5, 15));
    QTest::keyClick(view_.get(), Qt::Key_PageDown);
    QCOMPARE(item_->property("monthShown").toInt(), 6);
  }

  void theControlsPropertiesAreTheItemsOwn() {
    // Declared in the scene: the week starts on Monday (6 May 2024 in the first column).
    QCOMPARE(item_->property("firstYoubi").toInt(), 1);
    QCOMPARE(widget_->firstYoubi(), 1);
    QMetaObject::invokeMethod(item_, "setCurrentPage", Q_ARG(int, 2024), Q_ARG(int, 5));
    const auto monday = widget_->cellOf(QDate(2024, 5, 6));
    QVERIFY(monday);
    QCOMPARE(monday->second, 0);
    // Written on the item, read on the widget and back, with the change signal.
    QSignalSpy changed(item_, SIGNAL(multiSelChanged()));
    QVERIFY(item_->setProperty("multiSel", 1));
    QCOMPARE(widget_->multiSel(), 1);
    QCOMPARE(changed.size(), 1);
    QVERIFY(widget_->setProperty("fColorSunday", QColor(0x12, 0x34, 0x56)));
    QCOMPARE(item_->property("fColorSunday").value<QColor>(), QColor(0x12, 0x34, 0x56));
  }

  void cleanup() {
    widget_ = nullptr;
    item_ = nullptr;
    view_.reset();
  }

 private:
  // A day's cell in the scene's coordinates (the item fills the scene).
  QRect cellRect(QDate date) const {
    const auto cell = widget_->cellOf(date);
    if (!cell) return {};
    const QRect rect = widget_->gridView()->cellRect(cell->first, cell->second);
    return rect.translated(widget_->gridView()->mapTo(widget_, QPoint()));
  }
  QPoint gridPoint(QDate date) const { return cellRect(date).center(); }
  // Inside the cell, off its border and its text.
  QPoint cellBackground(QDate date) const { return cellRect(date).topLeft() + QPoint(3, 3); }

  QString errors() const {
    QStringList lines;
    for (const QQmlError& error : view_->errors()) lines << error.toString();
    return lines.join('\n');
  }

  std::unique_ptr<QQuickView> view_;
  QQuickItem* item_ = nullptr;
  VelkoroWidget* widget_ = nullptr;
};

int main(int argc, char** argv) {
  // Drawn by the CPU, so that the scene renders offscreen without a GPU.
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QApplication app(argc, argv);
  QuickScene test;
  return QTest::qExec(&test, argc, argv);
}
#include "quick_scene_test.moc"
