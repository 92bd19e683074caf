// The installed Designer plugin, loaded as QUiLoader and Qt Designer load it.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QExtensionManager>
#include <QFile>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUiLoader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>
#include <memory>

#include "calendar_form_checks.h"

namespace {

const QString kPluginDir = QStringLiteral(VELKORO_PREFIX "/lib/qt6/plugins/designer");
const QString kWidgetClass = QStringLiteral("velkoro::qt::VelkoroWidget");

// Runs `act` on the first visible dialog once one is open (a modal one blocks the caller), or
// closes the test's dialogs after ten seconds, so that a missing dialog fails instead of hanging.
void OnDialog(std::function<void(QDialog&)> act, int waited_ms = 0) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isVisible()) {
      act(*dialog);
      return;
    }
  }
  if (waited_ms < 10000) {
    QTimer::singleShot(50, [act, waited_ms] { OnDialog(act, waited_ms + 50); });
  }
}

// A form editor with only what the plugin asks of Designer: the extension manager.
class FormEditor : public QDesignerFormEditorInterface {
 public:
  FormEditor() { setExtensionManager(new QExtensionManager(this)); }
};

}  // namespace

class DesignerPlugin : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QPluginLoader loader(QDir(kPluginDir).absoluteFilePath("libvelkoro_designer.so"));
    QVERIFY2(loader.load(), qPrintable(loader.errorString()));
    plugin_ = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
    QVERIFY(plugin_ != nullptr);
  }

  void quiLoaderBuildsTheFormWithThePlugin() {
    QUiLoader loader;
    loader.clearPluginPaths();
    loader.addPluginPath(kPluginDir);
    QVERIFY(loader.availableWidgets().contains(kWidgetClass));
    QFile file(QStringLiteral(VELKORO_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    std::unique_ptr<QWidget> form(loader.load(&file));
    QVERIFY2(form != nullptr, qPrintable(loader.errorString()));
    CheckFormCalendar(form.get());
  }

  void offersTheCalendarInTheVelkoroGroup() {
    QCOMPARE(plugin_->name(), kWidgetClass);
    QCOMPARE(plugin_->group(), QStringLiteral("Velkoro"));
    QVERIFY(!plugin_->toolTip().isEmpty());
    QVERIFY(!plugin_->icon().isNull());
    QVERIFY(!plugin_->isContainer());
    // uic writes the include as Designer gives it; the package must have that header.
    QVERIFY(QFile::exists(QStringLiteral(VELKORO_PREFIX "/include/velkoro/") +
                          plugin_->includeFile()));
    const QRegularExpressionMatch size =
        QRegularExpression("<width>(\\d+)</width><height>(\\d+)</height>").match(plugin_->domXml());
    QVERIFY2(size.hasMatch(), qPrintable(plugin_->domXml()));
    QVERIFY(plugin_->domXml().contains(QStringLiteral("class=\"%1\"").arg(kWidgetClass)));
    // The default size holds the whole calendar as the widget draws it.
    std::unique_ptr<QWidget> calendar(plugin_->createWidget(nullptr));
    QVERIFY(size.captured(1).toInt() >= calendar->minimumSizeHint().width());
    QVERIFY(size.captured(2).toInt() >= calendar->minimumSizeHint().height());
  }

  void theTaskMenuOpensThePropertyDialog() {
    FormEditor core;
    plugin_->initialize(&core);
    QVERIFY(plugin_->isInitialized());
    std::unique_ptr<QWidget> calendar(plugin_->createWidget(nullptr));
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), calendar.get());
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->taskActions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.front()->text(), QStringLiteral("プロパティ…"));
    QCOMPARE(menu->preferredEditAction(), actions.front());

    QStringList pages;
    OnDialog([&](QDialog& dialog) {
      if (auto* tabs = dialog.findChild<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) pages << tabs->tabText(i);
      }
      dialog.reject();
    });
    actions.front()->trigger();
    // The control's three pages, the font and the colour page.
    QCOMPARE(pages.size(), 5);
  }

 private:
  QDesignerCustomWidgetInterface* plugin_ = nullptr;
};

QTEST_MAIN(DesignerPlugin)
#include "designer_plugin_test.moc"
