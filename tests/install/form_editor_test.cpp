// The task menu in a form editor as Qt Designer makes one: the installed plugin loaded by the
// editor, a form holding the calendar, and プロパティ… writing what the dialog changed into the
// form as one undo step.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <QUndoStack>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QExtensionManager>
#include <QRegularExpression>

#include "velkoro_widget.h"

using velkoro::qt::VelkoroWidget;

class FormEditor : public QObject {
  Q_OBJECT

 private slots:
  void thePropertyDialogsChangesGoIntoTheForm() {
    QDesignerComponents::initializeResources();
    QDesignerFormEditorInterface* core = QDesignerComponents::createFormEditor(this);
    new QDesignerIntegration(core, this);
    QDesignerComponents::createTaskMenu(core, this);
    QDesignerComponents::initializePlugins(core);
    QDesignerFormWindowInterface* form = core->formWindowManager()->createFormWindow();
    QFile file(QStringLiteral(VELKORO_FORM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    QVERIFY2(form->setContents(&file, &error), qPrintable(error));
    auto* calendar = form->mainContainer()->findChild<VelkoroWidget*>("calendar");
    QVERIFY2(calendar != nullptr, "the editor's calendar is no VelkoroWidget of this program");
    QVERIFY(!calendar->runMode());
    QCOMPARE(calendar->firstYoubi(), 1);
    const int span_prev = calendar->spanPrev();
    form->setDirty(false);

    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), calendar);
    QVERIFY(menu != nullptr);
    // What the dialog's Apply does: the control takes the values (design mode takes
    // design-time ones at once).
    QTimer::singleShot(0, [calendar] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) {
          calendar->setFirstYoubi(0);
          calendar->setSpanPrev(calendar->spanPrev() == 3 ? 4 : 3);
          dialog->accept();
        }
      }
    });
    menu->preferredEditAction()->trigger();
    QCOMPARE(calendar->firstYoubi(), 0);
    QVERIFY(form->isDirty());
    const QString saved = form->contents();
    QVERIFY2(saved.contains(QRegularExpression(
                 QStringLiteral("name=\"spanPrev\">\\s*<number>%1</number>")
                     .arg(calendar->spanPrev()))),
             qPrintable(saved));
    QVERIFY2(saved.contains(QRegularExpression(
                 "name=\"firstYoubi\">\\s*<number>0</number>")), qPrintable(saved));
    // One undo step takes both back.
    form->commandHistory()->undo();
    QCOMPARE(calendar->firstYoubi(), 1);
    QCOMPARE(calendar->spanPrev(), span_prev);
  }
};

QTEST_MAIN(FormEditor)
#include "form_editor_test.moc"
