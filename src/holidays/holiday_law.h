#pragma once
// The national holidays of Japan as the Act on National Holidays (in force from 1948-07-20) and
// its amendments had them on each day: the holidays of the law of that year, the days of special
// laws, and the substitute and sandwiched holidays by the rule in force on the day. Pure functions
// over their inputs, producing the same month entries as the rule-based computation.

#include <chrono>
#include <string_view>
#include <vector>

#include "holidays/month_holidays.h"

namespace velkoro {

// A holiday of the law on its day, before substitute and sandwiched days are derived.
struct NationalHoliday {
  DateKey date;
  std::string_view name;
};

// The national holidays of a year in date order. An equinox day a definition file fixed for the
// year replaces the computed one; a year the equinox formula does not cover has none.
std::vector<NationalHoliday> NationalHolidays(int year, const EquinoxDays* vernal,
                                              const EquinoxDays* autumn);

// The holidays of exactly one month by the law, in date order: national holidays, substitute
// days (CR LF + inputs.substitute_name) and sandwiched days (CR LF + inputs.sandwiched_name), found
// across the month's boundaries but dated inside it. inputs.rules are rules added on top of the
// law (a definition file's additional holidays): their days are holidays that make no substitute
// or sandwiched day and give way to a day the law already made a holiday. Nothing when
// inputs.holidays_on is false.
HolidayList MonthHolidaysByLaw(std::chrono::year_month month, const HolidayInputs& inputs);

// The holidays of a year by the law in date order, the twelve months' MonthHolidaysByLaw at once
// with their conflict messages, each name a view into the law's table or the inputs. `out` is
// replaced; its storage is reused.
void YearHolidaysByLaw(std::chrono::year year, const HolidayInputs& inputs, HolidayDays& out);

}  // namespace velkoro
