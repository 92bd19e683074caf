#pragma once
// A calendar widget on May 2024 (today fixed at 2024-05-15), shown on the offscreen platform,
// and helpers that find cells by the dates they show.

#include <QtTest>
#include <memory>

#include "grid_view.h"
#include "core/velkoro.h"
#include "load_defaults.h"
#include "platform/ole_date.h"
#include "props/property_table.h"
#include "qt_host.h"
#include "velkoro_widget.h"

namespace velkoro::qt::testing {

inline const QDate kToday(2024, 5, 15);
// A size at which every cell shows its day number and a tag line in the default font.
inline constexpr QSize kWidgetSize(420, 330);

inline std::unique_ptr<VelkoroWidget> ShownWidget(const PropertyBag& bag = {}, bool run = true) {
  auto widget = std::make_unique<VelkoroWidget>(nullptr, true, kToday);
  widget->loadBag(bag, run);
  widget->resize(kWidgetSize);
  widget->show();
  if (!QTest::qWaitForWindowExposed(widget.get())) qWarning("the widget was not exposed");
  return widget;
}

// The bag key of a persisted property, from the property table.
inline std::string BagKey(std::string_view property_name) {
  const PersistedProperty* property = FindPersistedProperty(property_name);
  if (property == nullptr)
    qFatal("%s is not a persisted property", std::string(property_name).c_str());
  return std::string(property->bag_key);
}

inline double Serial(int year, int month, int day) {
  return ToSerial(DateKey(std::chrono::year{year} / month / day));
}

// The centre of the cell showing a date of the shown month, in the grid view's coordinates.
inline QPoint CentreOf(VelkoroWidget& widget, QDate date) {
  const auto cell = widget.cellOf(date);
  if (!cell) return {-1, -1};
  return widget.gridView()->cellRect(cell->first, cell->second).center();
}

inline void ClickDate(VelkoroWidget& widget, QDate date) {
  QTest::mouseClick(widget.gridView(), Qt::LeftButton, {}, CentreOf(widget, date));
}

inline int ShownMonth(VelkoroWidget& widget) {
  return widget.control().CurPageInfo()->Month();
}

}  // namespace velkoro::qt::testing
