#pragma once
// The questions the module's free functions answer, over the engine alone: the holidays of a
// month, a year or a span of days, by the law of each day or by the control's default rules, and
// the Rokuyou of a day from the computed lunar table. No control is created for them.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro::python {

// Which national holidays: the law in force on each day (the control with HolidayLaw 1), or the
// rules of the control's default HolyDay list with its equinox, substitute and sandwiched days.
enum class HolidaySource { kLaw, kRules };

struct Holiday {
  DateKey date;
  std::string name;  // a substitute or sandwiched holiday is named 振替休日 or 休日
};

// In date order.
std::vector<Holiday> MonthHolidayList(std::chrono::year_month month, HolidaySource source);
std::vector<Holiday> YearHolidayList(int year, HolidaySource source);
// The holidays from first to last, both included.
std::vector<Holiday> HolidaysBetween(DateKey first, DateKey last, HolidaySource source);

// The name of the day's holiday; empty when the day is none. Keeps the last month it computed,
// per thread, so that a walk over days computes each month once.
std::string_view HolidayNameOf(DateKey day, HolidaySource source);

// The Rokuyou's name (先勝 .. 赤口); empty outside 1873-2100.
std::string_view RokuyouOf(DateKey day);

}  // namespace velkoro::python
