#pragma once
// Calendar primitives the control offers its hosts, the whole-day date key and the sort of a
// date-keyed dictionary.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/ole_date.h"
#include "platform/ordered_dict.h"
#include "platform/text.h"

namespace velkoro {

// A date as a whole day: days since 1899-12-30 with no time of day.
using DateKey = int32_t;

// Strips the time of day (the date written as "yyyy/mm/dd" and read back).
inline DateKey ToDateKey(double serial) { return WholeDay(serial); }
inline double ToSerial(DateKey key) { return static_cast<double>(key); }
// True when a serial carries no time of day, so that it is its own date key.
inline bool IsWholeDay(double serial) { return TimeOfDay(serial) == 0; }

// The last day of a month. A month outside 1-12, or February of a year the leap-year test refuses,
// raises 9003 with the arguments "( year,month )".
DateKey MLastDate(int16_t year, int16_t month);
// True when the year has a 29 February; a year below 1900 raises 9010.
bool UruDoshi(int16_t year);
// The num-th weekday w (1 Sunday .. 7 Saturday) of the month; a day that does not exist raises
// 9003 with the arguments "( year,month,num,w )".
DateKey WhNumWday(int16_t year, int16_t month, int16_t num, int16_t w);
// The same without an error: nothing when the day does not exist in the month.
std::optional<DateKey> NthWeekday(int year, int month, int num, int w);

// Replaces a date-keyed dictionary by a copy in ascending ("ASC") or descending ("DESC") order,
// the option in any letter case. An empty dictionary is left as it is; otherwise any other option
// raises 9003 with "( OPTION )" upper-cased and leaves the dictionary untouched. Keys are distinct days, so an O(n log n) sort gives the order.
template <typename Value>
void SortDateDict(std::string_view option, OrderedDict<DateKey, Value>& dict) {
  if (dict.Empty()) return;
  std::string opt = UpperText(option);
  if (opt != "ASC" && opt != "DESC") {
    throw VelkoroError(ErrorCode::kBadArgumentForm,
                       describe::Method(ErrorCode::kBadArgumentForm, {opt}));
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
