/*
 * Takes snapshots of a calendar's persisted properties through Qt's meta-object and compares two
 * of them, both by walking one shared list of names that is built on first use.
 */
#include "form_properties.h"

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include "props/property_list.h"
#include "velkoro_widget.h"

namespace velkoro::qt::designer {

const QList<QByteArray>& PersistedPropertyNames() {
  static const QList<QByteArray> names = [] {
    QList<QByteArray> list;
// Expands once per persisted property, so the list follows the macro's order without being kept by
// hand.
#define VELKORO_QT_NAME(Name, BagKey, Kind) list.append(QtPropertyName(#Name));
    VELKORO_PERSISTED_PROPERTIES(VELKORO_QT_NAME)
#undef VELKORO_QT_NAME
    return list;
  }();
  return names;
}

QVariantMap FormProperties(const QObject& calendar) {
  QVariantMap values;
  const QMetaObject* meta = calendar.metaObject();
  for (const QByteArray& name : PersistedPropertyNames()) {
    const int index = meta->indexOfProperty(name.constData());
    if (index >= 0) values.insert(QString::fromLatin1(name), meta->property(index).read(&calendar));
  }
  return values;
}

QList<QByteArray> ChangedProperties(const QVariantMap& before, const QVariantMap& after) {
  QList<QByteArray> changed;
  for (const QByteArray& name : PersistedPropertyNames()) {
    const QString key = QString::fromLatin1(name);
    // The contains test matters because value() gives an invalid QVariant for a missing key, which
    // would equal a stored invalid one.
    if (before.contains(key) != after.contains(key) || before.value(key) != after.value(key))
      changed.append(name);
  }
  return changed;
}

}  // namespace velkoro::qt::designer
