#include "calendar_task_menu.h"

#include <QAction>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

#include "form_properties.h"
#include "property_dialog.h"
#include "velkoro_widget.h"

namespace velkoro::qt::designer {

namespace {

// Puts the dialog's values into the form. The calendar holds them already; each one is first
// set back to what it was, so that the form's undo step records the old value, and then set
// through the cursor, which marks the property as changed in the form.
void WriteToForm(VelkoroWidget& calendar, const QVariantMap& before, const QVariantMap& after) {
  QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(&calendar);
  const QList<QByteArray> changed = ChangedProperties(before, after);
  if (form == nullptr || changed.isEmpty()) return;
  for (auto name = changed.crbegin(); name != changed.crend(); ++name)
    calendar.setProperty(name->constData(), before.value(QString::fromLatin1(*name)));
  form->beginCommand(QObject::tr("プロパティの変更"));
  for (const QByteArray& name : changed) {
    const QString key = QString::fromLatin1(name);
    form->cursor()->setWidgetProperty(&calendar, key, after.value(key));
  }
  form->endCommand();
}

}  // namespace

CalendarTaskMenu::CalendarTaskMenu(VelkoroWidget& calendar, QObject* parent)
    : QObject(parent), calendar_(&calendar), edit_(new QAction(tr("プロパティ…"), this)) {
  edit_->setObjectName("velkoroProperties");
  connect(edit_, &QAction::triggered, this, &CalendarTaskMenu::editProperties);
}

QAction* CalendarTaskMenu::preferredEditAction() const { return edit_; }

QList<QAction*> CalendarTaskMenu::taskActions() const { return {edit_}; }

void CalendarTaskMenu::editProperties() {
  if (!calendar_) return;
  const QVariantMap before = FormProperties(*calendar_);
  {
    PropertyDialog dialog(*calendar_, calendar_->window());
    dialog.exec();
  }
  // The dialog may have ended with the form closed under it.
  if (calendar_) WriteToForm(*calendar_, before, FormProperties(*calendar_));
}

CalendarTaskMenuFactory::CalendarTaskMenuFactory(QExtensionManager* parent)
    : QExtensionFactory(parent) {}

QObject* CalendarTaskMenuFactory::createExtension(QObject* object, const QString& iid,
                                                  QObject* parent) const {
  if (iid != QLatin1String(Q_TYPEID(QDesignerTaskMenuExtension))) return nullptr;
  auto* calendar = qobject_cast<VelkoroWidget*>(object);
  return calendar != nullptr ? new CalendarTaskMenu(*calendar, parent) : nullptr;
}

}  // namespace velkoro::qt::designer
