#pragma once
// Calendar primitives the control offers its hosts, and the sort of a date-keyed dictionary.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dates/calendar_error.h"
#include "platform/ole_date.h"
#include "platform/ordered_dict.h"
#include "platform/text.h"

namespace velkoro {

// True when a serial carries no time of day, so that it is its own date key.
inline bool IsWholeDay(double serial) { return TimeOfDay(serial) == 0; }

// A year and month as the engine takes them; a month outside 1-12 is representable (and not
// ok()), and the engine answers it with nothing.
inline std::chrono::year_month CalendarMonth(int year, int month) {
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)};
}

// The host numbers weekdays 1 (Sunday) to 7 (Saturday); a number outside 1-7 names no weekday
// (the result is not ok()).
inline std::chrono::weekday WeekdayOfHostNumber(int number) {
  return number >= 1 && number <= 7 ? std::chrono::weekday(static_cast<unsigned>(number - 1))
                                    : std::chrono::weekday(255u);
}

// The last day of a month; nothing for a month that is not ok(), for February of a year before
// 1900 (where the leap-year test refuses to answer) or for a day outside the date range.
std::optional<DateKey> LastDayOf(std::chrono::year_month month);
// True when the year lies within the date range and has a 29 February.
bool HasLeapDay(std::chrono::year year);

// LastDayOf for the host's numbers: no last day throws CalendarError kBadArguments with the year
// and the month as given.
DateKey MLastDate(int16_t year, int16_t month);
// HasLeapDay for the host's numbers; a year below 1900 throws CalendarError kYearTooEarly.
bool UruDoshi(int16_t year);
// The num-th weekday w (1 Sunday .. 7 Saturday) of the month; a day that does not exist throws
// CalendarError kBadArguments with the four arguments.
DateKey WhNumWday(int16_t year, int16_t month, int16_t num, int16_t w);
// The n-th weekday of a month (Monday[2] the second Monday); nothing when the month or the index
// is not ok() or the day does not exist in the month.
std::optional<DateKey> NthWeekday(std::chrono::year_month month,
                                  std::chrono::weekday_indexed which);

// Replaces a date-keyed dictionary by a copy in ascending ("ASC") or descending ("DESC") order,
// the option in any letter case. An empty dictionary is left as it is; otherwise any other option
// throws CalendarError kBadArguments with the option upper-cased and leaves the dictionary
// untouched. Keys are distinct days, so an O(n log n) sort gives the order.
template <typename Value>
void SortDateDict(std::string_view option, OrderedDict<DateKey, Value>& dict) {
  if (dict.Empty()) return;
  std::string opt = UpperText(option);
  if (opt != "ASC" && opt != "DESC") {
    throw CalendarError(CalendarFault::kBadArguments, {opt});
  }
  std::vector<const typename OrderedDict<DateKey, Value>::Entry*> entries;
  entries.reserve(dict.Count());
  for (size_t i = 0; i < dict.Count(); ++i) entries.push_back(&dict.At(i));
  bool ascending = opt == "ASC";
  std::sort(entries.begin(), entries.end(), [ascending](const auto* a, const auto* b) {
    return ascending ? a->first < b->first : a->first > b->first;
  });
  OrderedDict<DateKey, Value> sorted;
  for (const auto* e : entries) sorted.Add(e->first, e->second);
  dict = std::move(sorted);
}

}  // namespace velkoro
