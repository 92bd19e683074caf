#pragma once
// The core's values as Qt's: UTF-8 text, variants, dates and font objects.

#include <QDate>
#include <QFont>
#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <string_view>

#include "platform/font.h"
#include "platform/variant.h"

namespace velkoro::qt {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string ToStdString(const QString& text) {
  return text.toStdString();
}

// The civil date of a serial's day; an invalid QDate for a serial outside the date range.
QDate ToQDate(double serial);
double ToSerial(QDate date);

// Numbers, Booleans, text and dates as themselves; a date as a QDate (its time of day as a
// QDateTime); Empty and Null as an invalid QVariant; an object as its default text.
QVariant ToQVariant(const Variant& value);

// The font object as a QFont: its name first, then the installed Japanese fonts, so that a name
// this desktop lacks (the Windows fonts of a saved form) still shows Japanese text.
QFont ToQFont(const Font& font);
// The font the widget draws a control's font with: its own face where the desktop has it, the
// application's face otherwise (a face saved on another system, such as the control's own
// form font ＭＳ Ｐゴシック), rather than whatever the font matcher would substitute; the size
// and style as the font says.
QFont DrawingFont(const Font& font);
std::shared_ptr<Font> ToFont(const QFont& font);
// The families a font of the given name falls back to, in order.
QStringList FontFamilies(const QString& name);

}  // namespace velkoro::qt
