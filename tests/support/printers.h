#pragma once
// How a failed assertion shows the control's value types: what they hold, in words, instead of
// their bytes. The test program includes this in every source (tests/CMakeLists.txt), so that
// all of them print these types the same way.

#include <gtest/gtest-printers.h>

#include <chrono>
#include <ostream>

#include "holidays/month_holidays.h"
#include "platform/ole_date.h"
#include "platform/variant.h"

namespace velkoro {

// Its type and value: Empty, Null, I2 5, I4 5, R8 2.5, Bool True, Date 2024/05/06 9:05:00,
// String "text", Object StdFont "ＭＳ Ｐゴシック".
void PrintTo(const Variant& value, std::ostream* os);
// 2024-05-06 (day 45418)
void PrintTo(DateKey day, std::ostream* os);
// 2009-05-06 "振替休日"
void PrintTo(const HolidayEntry& entry, std::ostream* os);

}  // namespace velkoro

// The calendar's dates print as 2024-05-06, one that is not ok() as its numbers with "(not ok)".
// A type of namespace std cannot take a PrintTo of its own there, so its printer is given here.
template <>
class testing::internal::UniversalPrinter<std::chrono::year_month_day> {
 public:
  static void Print(const std::chrono::year_month_day& date, std::ostream* os);
};
