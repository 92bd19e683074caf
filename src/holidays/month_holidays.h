#pragma once
// Holidays and user dates of a month: annual rules, equinox days, substitute holidays (振替休日)
// and sandwiched holidays (休日). Pure functions over their inputs.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dates/date_primitives.h"
#include "dates/annual_rules.h"

namespace velkoro {

inline constexpr std::string_view kVernalName = "春分の日";
inline constexpr std::string_view kAutumnName = "秋分の日";
inline constexpr std::string_view kDefaultSubstituteName = "振替休日";
inline constexpr std::string_view kDefaultSandwichedName = "休日";
// Title of the control's own message boxes.
inline constexpr std::string_view kControlTitle = "Velkoroｺﾝﾄﾛｰﾙ";

// Equinox days a date definition file fixed for particular years (date -> empty text).
using EquinoxDays = OrderedDict<DateKey, std::string>;

struct HolidayEntry {
  DateKey date;
  std::string text;  // the name; CR LF + name for substitute and sandwiched holidays
};
using HolidayList = std::vector<HolidayEntry>;

// A holiday of the year computation. The name is a view into the inputs it was computed from
// (a rule's name, an equinox name, the substitute or sandwiched name) and lives as long as they.
struct HolidayDay {
  DateKey date;
  std::string_view name;
  bool derived;  // a substitute or sandwiched holiday, whose entry text carries the CR LF mark
};
using HolidayDays = std::vector<HolidayDay>;

// Everything a holiday computation reads.
struct HolidayInputs {
  const RuleSet* rules = nullptr;       // holiday rules
  const EquinoxDays* vernal = nullptr;  // null where no definition file can have been read
  const EquinoxDays* autumn = nullptr;
  std::string substitute_name{kDefaultSubstituteName};
  std::string sandwiched_name{kDefaultSandwichedName};
  bool holidays_on = true;  // UseHolyDay is 1
  // Shown when a definition file's equinox day falls on another holiday of the computed month.
  std::function<void(const std::string& message)> on_conflict;
  // The national holidays come from the law of each day (holiday_law.h) instead of from the
  // rules; the rules are then the holidays added on top of the law.
  bool by_law = false;
};

// The holidays of exactly one month, in the order the computation finds them: rule holidays,
// equinox days, substitute days, sandwiched days (by the law when inputs.by_law, in date order).
// Days that depend on a neighbouring month (a substitute pushed over from the previous month's
// last Sunday, a day between holidays of two months) are found; nothing dated outside the month
// is returned.
HolidayList MonthHolidays(std::chrono::year_month month, const HolidayInputs& inputs);
// The holidays of a year in date order: the days, names and marks of the twelve months'
// MonthHolidays, conflict messages included (by the law when inputs.by_law). `out` is replaced;
// its storage is reused.
void YearHolidays(std::chrono::year year, const HolidayInputs& inputs, HolidayDays& out);
// The user dates of a month; of two rules on one day the earlier one's name stays.
HolidayList MonthUserDates(std::chrono::year_month month, const RuleSet& user_rules);

// The month's holidays added to a target dictionary (an entry for the same day is replaced).
void AddMonthHolidays(std::chrono::year_month month, const HolidayInputs& inputs,
                      OrderedDict<DateKey, std::string>& target);
// The month's user dates added to a target (an entry already there stays).
void AddMonthUserDates(std::chrono::year_month month, const RuleSet& user_rules,
                       OrderedDict<DateKey, std::string>& target);

// Day of March / September of the equinox days, 0 outside 1900-2099.
int16_t VernalEquinoxDay(int year);
int16_t AutumnEquinoxDay(int year);

// The message shown when a definition file's equinox day falls on another holiday.
std::string EquinoxConflictMessage(std::string_view equinox_name, DateKey day);
// Whether computing holidays from these inputs can show that message: only a definition file's
// equinox day can fall on another holiday.
bool MayShowEquinoxConflicts(const HolidayInputs& inputs);

std::string MakeDerivedHolidayEntry(std::string_view name);
bool IsDerivedHolidayEntry(std::string_view entry);
std::string_view GetHolyDayTag(std::string_view entry);

}  // namespace velkoro
