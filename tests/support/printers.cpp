/*
 * Writes the control's values as readable text for failed assertions. A Variant is printed by its
 * type tag and then its content, while day keys and holiday entries share the year_month_day
 * printer defined at the end.
 */
#include "support/printers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <limits>

#include "platform/errors.h"

namespace velkoro {
namespace {

// An exception here would replace the failure message being built, so a serial that DateTimeText
// refuses becomes plain words.
std::string DateText(double serial) {
  try {
    return DateTimeText(serial);
  } catch (const AutomationError&) {
    return "out of range";
  }
}

}  // namespace

void PrintTo(const Variant& value, std::ostream* os) {
  switch (value.type()) {
    case VarType::kEmpty:
      *os << "Empty";
      return;
    case VarType::kNull:
      *os << "Null";
      return;
    case VarType::kI2:
      *os << "I2 " << value.ToI2();
      return;
    case VarType::kI4:
      *os << "I4 " << value.ToI4();
      return;
    case VarType::kR8:
      *os << "R8 " << ::testing::PrintToString(value.ToR8());
      return;
    case VarType::kBool:
      *os << (value.ToBool() ? "Bool True" : "Bool False");
      return;
    // The raw serial follows the text, so a date that reads "out of range" still shows its value.
    case VarType::kDate:
      *os << "Date " << DateText(value.ToDate()) << " (" << ::testing::PrintToString(value.ToDate())
          << ")";
      return;
    case VarType::kString:
      *os << "String " << ::testing::PrintToString(*value.AsString());
      return;
    case VarType::kObject: {
      const auto object = value.ToObject();
      // An object Variant may hold a null pointer, which must be caught before TypeName is called
      // on it.
      if (!object) {
        *os << "Object Nothing";
        return;
      }
      *os << "Object " << object->TypeName() << " "
          << ::testing::PrintToString(object->DefaultText());
      return;
    }
  }
  *os << "Variant of type " << static_cast<int>(value.type());
}

void PrintTo(DateKey day, std::ostream* os) {
  ::testing::internal::UniversalPrinter<std::chrono::year_month_day>::Print(day.YearMonthDay(), os);
  *os << " (day " << day.SerialDay() << ")";
}

void PrintTo(const HolidayEntry& entry, std::ostream* os) {
  ::testing::internal::UniversalPrinter<std::chrono::year_month_day>::Print(
      entry.date.YearMonthDay(), os);
  *os << " " << ::testing::PrintToString(entry.text);
}

}  // namespace velkoro

// Stands outside velkoro because a specialization's member must be defined in a namespace that
// encloses the template; a member of an explicit specialization takes no "template <>" here.
void testing::internal::UniversalPrinter<std::chrono::year_month_day>::Print(
    const std::chrono::year_month_day& date, std::ostream* os) {
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02d-%02d%s", velkoro::YearNumber(date.year()),
                velkoro::MonthNumber(date.month()), velkoro::DayNumber(date.day()),
                date.ok() ? "" : " (not ok)");
  *os << text.data();
}
