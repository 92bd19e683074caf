#include "qt_text.h"

#include <QFontDatabase>
#include <QTime>
#include <cmath>

#include "platform/ole_date.h"

namespace velkoro::qt {
namespace {

// Japanese Gothic faces a Linux desktop may have, the proportional ones first as the form's
// own faces are.
const QStringList kJapaneseFallbacks = {"IPAPGothic",   "IPAGothic",  "Noto Sans CJK JP",
                                        "Noto Sans JP", "VL PGothic", "TakaoPGothic"};

constexpr int kMillisecondsPerDay = 24 * 60 * 60 * 1000;

}  // namespace

QDate ToQDate(double serial) {
  if (!InDateRange(serial)) return {};
  const CivilDate civil = CivilFromDay(WholeDay(serial));
  return QDate(civil.year, civil.month, civil.day);
}

double ToSerial(QDate date) {
  return velkoro::ToSerial(DaySerial({date.year(), date.month(), date.day()}));
}

QVariant ToQVariant(const Variant& value) {
  switch (value.type()) {
    case VarType::kEmpty:
    case VarType::kNull:
      return {};
    case VarType::kI2:
    case VarType::kI4:
      return value.ToI4();
    case VarType::kR8:
      return value.ToR8();
    case VarType::kBool:
      return value.ToBool();
    case VarType::kDate: {
      const double serial = value.ToDate();
      const double time = std::fabs(TimeOfDay(serial));
      if (time == 0) return ToQDate(serial);
      const int ms = static_cast<int>(std::lround(time * kMillisecondsPerDay));
      return QDateTime(ToQDate(serial), QTime::fromMSecsSinceStartOfDay(ms));
    }
    case VarType::kString:
    case VarType::kObject:
      return ToQString(value.ToText());
  }
  return {};
}

QStringList FontFamilies(const QString& name) {
  QStringList families{name};
  const QStringList installed = QFontDatabase::families();
  for (const QString& fallback : kJapaneseFallbacks) {
    if (fallback != name && installed.contains(fallback)) families << fallback;
  }
  return families;
}

QFont ToQFont(const Font& font) {
  QFont q;
  q.setFamilies(FontFamilies(ToQString(font.name())));
  q.setPointSizeF(font.size());
  q.setBold(font.bold());
  q.setItalic(font.italic());
  return q;
}

std::shared_ptr<Font> ToFont(const QFont& font) {
  const QString family = font.families().value(0, font.family());
  auto result =
      std::make_shared<Font>(ToStdString(family), font.pointSizeF(), font.bold(), font.italic());
  return result;
}

}  // namespace velkoro::qt
