/*
 * Answers holiday and Rokuyou queries from the engine's own tables, with a whole year as the unit
 * of work. Month and span queries compute the years they touch through YearHolidayList and keep
 * the days inside their bounds, while the single-day query searches a per-thread copy of one year.
 * The source picks both the inputs and the engine function that reads them, so the two must agree.
 * Shared tables are function-local statics, built on first use.
 */
#include "holiday_queries.h"

#include <algorithm>
#include <optional>

#include "dates/annual_rules.h"
#include "holidays/holiday_law.h"
#include "rokuyou/computed_lunar_table.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::python {
namespace {

// Built once and only read afterwards, so threads share them; the holidays' names are views into
// them (the rules' names, the substitute and sandwiched names) or into the law's own table.
const HolidayInputs& InputsFor(HolidaySource source) {
  // Declared before by_rules, which stores its address; as a static it stays valid for as long as
  // those inputs are in use.
  static const RuleSet default_rules(ParseDefinitionList(kDefaultHolidayList));
  static const HolidayInputs by_law = [] {
    HolidayInputs inputs;
    inputs.by_law = true;
    return inputs;
  }();
  static const HolidayInputs by_rules = [] {
    HolidayInputs inputs;
    inputs.rules = &default_rules;
    return inputs;
  }();
  return source == HolidaySource::kLaw ? by_law : by_rules;
}

std::chrono::year YearOf(DateKey day) { return day.YearMonthDay().year(); }

// The holidays of the year that lie from first to last, appended to out.
void AppendBetween(std::chrono::year year, DateKey first, DateKey last, HolidaySource source,
                   HolidayDays& out) {
  for (const HolidayDay& day : YearHolidayList(static_cast<int>(year), source)) {
    if (day.date >= first && day.date <= last) out.push_back(day);
  }
}

}  // namespace

HolidayDays YearHolidayList(int year, HolidaySource source) {
  HolidayDays days;
  if (source == HolidaySource::kLaw) {
    YearHolidaysByLaw(std::chrono::year{year}, InputsFor(source), days);
  } else {
    YearHolidays(std::chrono::year{year}, InputsFor(source), days);
  }
  return days;
}

HolidayDays MonthHolidayList(std::chrono::year_month month, HolidaySource source) {
  const DateKey first(month / 1);
  const DateKey last(std::chrono::sys_days(month / std::chrono::last));
  HolidayDays out;
  AppendBetween(month.year(), first, last, source, out);
  return out;
}

HolidayDays HolidaysBetween(DateKey first, DateKey last, HolidaySource source) {
  HolidayDays out;
  // One pass per calendar year touched: 2023-12-30 to 2024-01-03 visits 2023 and 2024. A reversed
  // span enters no pass and gives an empty list.
  for (std::chrono::year year = YearOf(first); last >= first && year <= YearOf(last); ++year) {
    AppendBetween(year, first, last, source, out);
  }
  return out;
}

std::string_view HolidayNameOf(DateKey day, HolidaySource source) {
  struct LastYear {
    std::optional<std::chrono::year> year;
    HolidaySource source;
    HolidayDays holidays;
  };
  thread_local LastYear last;
  const std::chrono::year year = YearOf(day);
  // On a thread's first call the year is empty and compares unequal, so the uninitialised source
  // is not read. The year and source are stored after the list is computed; if that throws, the
  // old key still matches the old list.
  if (last.year != year || last.source != source) {
    last.holidays = YearHolidayList(static_cast<int>(year), source);
    last.year = year;
    last.source = source;
  }
  // The binary search relies on the list being in date order. It stops at the first entry not
  // before the day, which may be a later holiday, hence the equality test below.
  const auto found = std::lower_bound(
      last.holidays.begin(), last.holidays.end(), day,
      [](const HolidayDay& holiday, DateKey key) { return holiday.date < key; });
  return found != last.holidays.end() && found->date == day ? found->name : std::string_view();
}

std::string_view RokuyouOf(DateKey day) {
  static const LunarTable table = [] {
    LunarTable t;
    SetComputedLunarTable(t);
    return t;
  }();
  return RokuyouNameOf(RokuyouOfDate(ToSerial(day), table, kComputedRokuyouDays));
}

}  // namespace velkoro::python
