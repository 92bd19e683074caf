#include "holiday_queries.h"

#include <algorithm>
#include <optional>

#include "dates/annual_rules.h"
#include "dates/date_primitives.h"
#include "holidays/holiday_law.h"
#include "holidays/month_holidays.h"
#include "rokuyou/computed_lunar_table.h"
#include "rokuyou/rokuyou.h"

namespace velkoro::python {
namespace {

// Built once; the engine only reads it, so threads may share it.
const RuleSet& DefaultHolidayRules() {
  static const RuleSet rules(ParseDefinitionList(kDefaultHolidayList));
  return rules;
}

HolidayInputs InputsFor(HolidaySource source) {
  HolidayInputs inputs;
  inputs.by_law = source == HolidaySource::kLaw;
  if (!inputs.by_law) inputs.rules = &DefaultHolidayRules();
  return inputs;
}

std::chrono::year_month MonthOf(DateKey day) {
  const std::chrono::year_month_day c = day.YearMonthDay();
  return c.year() / c.month();
}

}  // namespace

std::vector<Holiday> MonthHolidayList(std::chrono::year_month month, HolidaySource source) {
  std::vector<Holiday> out;
  for (HolidayEntry& entry : MonthHolidays(month, InputsFor(source))) {
    out.push_back({entry.date, std::string(GetHolyDayTag(entry.text))});
  }
  // The rules give a month's days in the order they find them: rule days first, derived last.
  std::stable_sort(out.begin(), out.end(),
                   [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
  return out;
}

std::vector<Holiday> YearHolidayList(int year, HolidaySource source) {
  return HolidaysBetween(DateKey(std::chrono::year{year} / 1 / 1),
                         DateKey(std::chrono::year{year} / 12 / 31), source);
}

std::vector<Holiday> HolidaysBetween(DateKey first, DateKey last, HolidaySource source) {
  std::vector<Holiday> out;
  if (last < first) return out;
  const std::chrono::year_month end = MonthOf(last);
  for (std::chrono::year_month month = MonthOf(first); month <= end;
       month += std::chrono::months{1}) {
    for (Holiday& holiday : MonthHolidayList(month, source)) {
      if (holiday.date >= first && holiday.date <= last) out.push_back(std::move(holiday));
    }
  }
  return out;
}

std::string_view HolidayNameOf(DateKey day, HolidaySource source) {
  struct LastMonth {
    std::optional<std::chrono::year_month> month;
    HolidaySource source;
    std::vector<Holiday> holidays;
  };
  thread_local LastMonth last;
  const std::chrono::year_month month = MonthOf(day);
  if (last.month != month || last.source != source) {
    last.holidays = MonthHolidayList(month, source);
    last.month = month;
    last.source = source;
  }
  for (const Holiday& holiday : last.holidays) {
    if (holiday.date == day) return holiday.name;
  }
  return {};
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
