#pragma once
// The business-day commands (velkoro bizday add|count|roll|nth|off) and the calendar file
// (velkoro ics): what they ask of the calendar and how they print it.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "calendar.h"
#include "listings.h"

namespace velkoro::cli {

enum class BizdayQuestion { kAdd, kCount, kRoll, kNth, kOff };

struct BizdayCommand {
  BizdayQuestion question = BizdayQuestion::kAdd;
  DateKey day{};   // add, roll; FROM of count and off
  DateKey last{};  // TO of count and off
  std::chrono::year_month month{};  // nth
  int32_t n = 0;                    // add, nth
  std::string rule = "following";   // roll
  ListingFormat format = ListingFormat::kText;
};

// The kinds of day a calendar file holds, as CATEGORIES names them.
inline constexpr std::string_view kHolidayCategory = "holiday";
inline constexpr std::string_view kClosedCategory = "closed";
inline constexpr std::string_view kUserDateCategory = "userdate";

struct IcsCommand {
  DateKey first{};
  DateKey last{};
  std::string file;
  bool overwrite = false;
  std::set<std::string, std::less<>> only;  // empty: every kind
};

// A date answer: "yyyy/mm/dd W" (W the weekday 日..土); JSON {"date": "YYYY-MM-DD"}.
// A count: the number; JSON {"count": N}.
// off: "yyyy/mm/dd W reason" per closed day, a weekly day off with its weekday alone;
// CSV "date,kind,reason"; JSON [{"date", "kind", "reason"}], kind holiday, closed or weekly.
void RunBizday(std::ostream& out, const BizdayCommand& command, Calendar& calendar);

// Writes the calendar file through the safe writer: every holiday, closed day that is no
// holiday or weekly day off, and user date of first..last, as the categories allow.
void WriteCalendarFile(const IcsCommand& command, Calendar& calendar, int64_t now_unix_seconds);

}  // namespace velkoro::cli
