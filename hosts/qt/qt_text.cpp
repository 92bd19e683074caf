/*
 * Converts between the core's values and Qt's: serial dates, variants and fonts. Dates pass
 * through a civil year, month and day in both directions, and variants are first reduced to a
 * plain value, whose date case uses the same date conversion. Fonts get a list of families rather
 * than one name, with Japanese faces as fallbacks. The functions keep no state; the font ones ask
 * Qt's font database anew at each call.
 */
#include "qt_text.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QTime>
#include <cmath>
#include <type_traits>
#include <variant>

#include "plain_value.h"
#include "platform/ole_date.h"

namespace velkoro::qt {
namespace {

// Japanese Gothic faces a Linux desktop may have, the proportional ones first as the form's
// own faces are.
const QStringList kJapaneseFallbacks = {"IPAPGothic",   "IPAGothic",  "Noto Sans CJK JP",
                                        "Noto Sans JP", "VL PGothic", "TakaoPGothic"};

}  // namespace

QDate ToQDate(double serial) {
  if (!InDateRange(serial)) return {};
  const std::chrono::year_month_day civil = WholeDay(serial).YearMonthDay();
  return QDate(YearNumber(civil.year()), MonthNumber(civil.month()), DayNumber(civil.day()));
}

// The date must be valid: an invalid QDate reports year, month and day as 0, which is no calendar
// day.
double ToSerial(QDate date) {
  return velkoro::ToSerial(DateKey(std::chrono::year{date.year()} / date.month() / date.day()));
}

QVariant ToQVariant(const Variant& value) {
  return std::visit(
      [](const auto& plain) -> QVariant {
        using Plain = std::decay_t<decltype(plain)>;
        if constexpr (std::is_same_v<Plain, std::monostate>) {
          return {};
        } else if constexpr (std::is_same_v<Plain, PlainDate>) {
          // A time that rounds up to midnight is the next day, not an invalid QTime.
          const auto [day, ms] = RoundTime(plain.serial, kMillisecondsPerDay);
          // Without a time of day left after rounding, the result is a plain QDate, so callers
          // must expect either type.
          if (ms == 0) return ToQDate(ToSerial(day));
          return QDateTime(ToQDate(ToSerial(day)),
                           QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
        } else if constexpr (std::is_same_v<Plain, std::string>) {
          return ToQString(plain);
        } else {
          return plain;
        }
      },
      PlainValueOf(value));
}

QStringList FontFamilies(const QString& name) {
  QStringList families{name};
  const QStringList installed = QFontDatabase::families();
  for (const QString& fallback : kJapaneseFallbacks) {
    // The requested name stays first even when it is not installed. Asked for IPAGothic with
    // IPAPGothic also installed, the list is IPAGothic, IPAPGothic.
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

QFont DrawingFont(const Font& font) {
  QFont drawn = ToQFont(font);
  // The name must match an installed family exactly; otherwise only the family list is replaced
  // below, and size, bold and italic stay.
  if (QFontDatabase::families().contains(ToQString(font.name()))) return drawn;
  const QFont application = QGuiApplication::font();
  QStringList families = application.families();
  if (families.isEmpty()) families << application.family();
  for (const QString& fallback : kJapaneseFallbacks) {
    if (!families.contains(fallback)) families << fallback;
  }
  drawn.setFamilies(families);
  return drawn;
}

std::shared_ptr<Font> ToFont(const QFont& font) {
  // Only the first family is kept, so a font made by ToQFont gets its original name back without
  // the fallbacks.
  const QString family = font.families().value(0, font.family());
  auto result =
      std::make_shared<Font>(ToStdString(family), font.pointSizeF(), font.bold(), font.italic());
  return result;
}

}  // namespace velkoro::qt
