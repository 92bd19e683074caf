#pragma once
// The calendar in Qt Designer and for QUiLoader: VelkoroWidget in the widget box's "Velkoro"
// group, with its icon, tooltip and size, and the task menu's プロパティ… entry.
//
// A calendar placed on a form that Designer edits is a control in design mode, as a form
// designer shows it: it takes no clicks, and its design-time properties (firstYoubi, spanPrev,
// ...) are set directly. Everywhere else (QUiLoader at run time, Designer's preview) it is in
// run mode, and the widget applies those properties by reloading the control.

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class QDesignerFormEditorInterface;

namespace velkoro::qt::designer {

class CalendarPlugin : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  explicit CalendarPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override { return false; }
  QString domXml() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override { return initialized_; }
  void initialize(QDesignerFormEditorInterface* core) override;

 private:
  QDesignerFormEditorInterface* core_ = nullptr;
  bool initialized_ = false;
};

}  // namespace velkoro::qt::designer
