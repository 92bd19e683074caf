#pragma once
// What a form stores of a calendar: the Q_PROPERTY of each persisted property of the control,
// under its Qt name (firstYoubi, fColorSaturday, ...). The task menu reads them before and after
// the property dialog, so that what the dialog changed goes back to the form as if it had been
// typed into the property editor. Other Q_PROPERTYs (selectedDate, yearShown, ...) are state of
// a running calendar, not of the form, and stay out.

#include <QByteArray>
#include <QList>
#include <QVariantMap>

class QObject;

namespace velkoro::qt::designer {

// In the control's save order.
const QList<QByteArray>& PersistedPropertyNames();
// The persisted properties the object has, by name.
QVariantMap FormProperties(const QObject& calendar);
// The names whose values differ, in save order (a property only one side has counts).
QList<QByteArray> ChangedProperties(const QVariantMap& before, const QVariantMap& after);

}  // namespace velkoro::qt::designer
