#pragma once
// The questions the module's free functions answer, over the engine alone: the holidays of a
// month, a year or a span of days, by the law of each day or by the control's default rules, and
// the Rokuyou of a day from the computed lunar table. No control is created for them.

#include <chrono>
#include <string_view>

#include "holidays/month_holidays.h"
#include "platform/ole_date.h"

namespace velkoro::python {

// Which national holidays: the law in force on each day (the control with HolidayLaw 1), or the
// rules of the control's default HolyDay list with its equinox, substitute and sandwiched days.
enum class HolidaySource { kLaw, kRules };

// Each list is in date order; a substitute or sandwiched holiday is named 振替休日 or 休日. The
// names are views into tables that live as long as the program.
HolidayDays YearHolidayList(int year, HolidaySource source);
HolidayDays MonthHolidayList(std::chrono::year_month month, HolidaySource source);
// The holidays from first to last, both included.
HolidayDays HolidaysBetween(DateKey first, DateKey last, HolidaySource source);

// The name of the day's holiday; empty when the day is none. Keeps the last year it computed,
// per thread, so that a walk over days computes each year once.
std::string_view HolidayNameOf(DateKey day, HolidaySource source);

// The Rokuyou's name (先勝 .. 赤口); empty outside 1873-2100.
std::string_view RokuyouOf(DateKey day);

}  // namespace velkoro::python
