#pragma once
// The calendar's entry in Qt Designer's context menu: プロパティ… opens the control's property
// dialog (the General, Holidays and User dates pages, the font and the colour page) on the
// calendar of the form. What the dialog changed is written to the form through the form's
// cursor, as the property editor writes it: the form is marked modified, the values are saved
// in the .ui file and one undo step takes them all back.

#include <QExtensionFactory>
#include <QObject>
#include <QPointer>
#include <QtDesigner/QDesignerTaskMenuExtension>

class QAction;
class QExtensionManager;

namespace velkoro::qt {
class VelkoroWidget;
}

namespace velkoro::qt::designer {

class CalendarTaskMenu : public QObject, public QDesignerTaskMenuExtension {
  Q_OBJECT
  Q_INTERFACES(QDesignerTaskMenuExtension)

 public:
  CalendarTaskMenu(VelkoroWidget& calendar, QObject* parent);

  QAction* preferredEditAction() const override;
  QList<QAction*> taskActions() const override;

 private:
  void editProperties();

  QPointer<VelkoroWidget> calendar_;
  QAction* edit_;
};

class CalendarTaskMenuFactory : public QExtensionFactory {
  Q_OBJECT

 public:
  explicit CalendarTaskMenuFactory(QExtensionManager* parent);

 protected:
  QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

}  // namespace velkoro::qt::designer
