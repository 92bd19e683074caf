#pragma once
// Lists of days a business calendar closes or opens: "spec:name" entries joined by ",", as the
// holiday list writes them, where a spec is an annual rule ("mm/dd", "mm-n-w"), a full date
// ("yyyy/mm/dd"), or a range "A..B" of two month-days (which may cross the year end, as
// "12/29..01/03") or of two full dates.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro {

// An inclusive range of days of every year; from > to crosses the year end.
struct AnnualRange {
  std::chrono::month_day from;
  std::chrono::month_day to;
};
// An inclusive range of days.
struct DayRange {
  DateKey from;
  DateKey to;
};
using DaySpec = std::variant<std::chrono::month_day, std::chrono::month_weekday,
                             std::chrono::year_month_day, AnnualRange, DayRange>;

// A spec as the parse reads it; nothing when the text is no spec. The canonical text writes
// every number with its full width ("1/5" is "01/05"), so two spellings of one spec compare equal.
struct ParsedDaySpec {
  DaySpec spec;
  std::string canonical;
};
std::optional<ParsedDaySpec> ParseDaySpec(std::string_view text);

// True when the spec takes in the day. A 29 February rule takes in the leap days only.
bool SpecCovers(const DaySpec& spec, DateKey day);

// The days of one year a spec takes in, as at most two inclusive ranges in date order (a range
// of month-days over the year end takes the year's first days and its last), so that a year's
// closures are marked range by range instead of asking every day of the year.
struct SpecDays {
  std::array<DayRange, 2> ranges{};
  size_t count = 0;
  const DayRange* begin() const { return ranges.data(); }
  const DayRange* end() const { return ranges.data() + count; }
};
SpecDays SpecDaysIn(const DaySpec& spec, std::chrono::year year);

// Whether an entry needs a name: a closure's name is the reason a closed day shows, an open day's
// name is only a remark.
enum class NameRule : uint8_t { kRequired, kOptional };

// Entries in list order, specs distinct by their canonical text.
class DayList {
 public:
  struct Entry {
    DaySpec spec;
    std::string canonical;
    std::string name;
  };

  // Adds "spec:name" (the name is everything after the first ":"). A text that is no spec, or
  // lacks a required name, throws CalendarError kDefinitionFormat with the entry as given; a spec
  // already in the list throws kDefinitionDuplicate. The list is unchanged when it throws.
  void Add(std::string_view entry, NameRule names);
  // The entries of a definition list, empty entries skipped; stops at the first faulty entry
  // with the error of Add, keeping the entries before it.
  void AddList(std::string_view list, NameRule names);

  // The first entry in list order that takes in the day.
  const Entry* Find(DateKey day) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace velkoro
