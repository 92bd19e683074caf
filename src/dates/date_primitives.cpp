#include "dates/date_primitives.h"

#include <string>

namespace velkoro {
namespace {

// The first year the leap-year test answers for.
constexpr std::chrono::year kFirstLeapTestYear{1900};

[[noreturn]] void RaiseBadArguments(std::initializer_list<int16_t> args) {
  std::vector<std::string> texts;
  for (int16_t a : args) texts.push_back(std::to_string(a));
  throw CalendarError(CalendarFault::kBadArguments, std::move(texts));
}

}  // namespace

bool HasLeapDay(std::chrono::year year) {
  return year <= std::chrono::year{kMaxDateYear} && year.is_leap();
}

std::optional<DateKey> LastDayOf(std::chrono::year_month month) {
  if (!month.month().ok()) return std::nullopt;
  if (month.month() == std::chrono::February && month.year() < kFirstLeapTestYear) {
    return std::nullopt;
  }
  const std::chrono::year_month_day last{month / std::chrono::last};
  if (!IsValidDate(last)) return std::nullopt;
  return DateKey(last);
}

bool UruDoshi(int16_t year) {
  if (year < static_cast<int>(kFirstLeapTestYear)) {
    throw CalendarError(CalendarFault::kYearTooEarly, {std::to_string(year)});
  }
  return HasLeapDay(std::chrono::year{year});
}

DateKey MLastDate(int16_t year, int16_t month) {
  // A month outside 1-12 is refused before it becomes a calendar month, which cannot hold every
  // number the host may pass.
  std::optional<DateKey> last;
  if (month >= 1 && month <= 12) last = LastDayOf(CalendarMonth(year, month));
  if (!last) RaiseBadArguments({year, month});
  return *last;
}

std::optional<DateKey> NthWeekday(std::chrono::year_month month,
                                  std::chrono::weekday_indexed which) {
  if (!month.ok() || !which.ok()) return std::nullopt;
  if (!IsValidDate(month / 1)) return std::nullopt;
  const DateKey first = DateKey(month / 1);
  // The weekdays' difference counts forward from the 1st: 0 to 6 days.
  const std::chrono::days day =
      (which.weekday() - Weekday(first)) + std::chrono::weeks{static_cast<int>(which.index()) - 1};
  if (day.count() >= DaysIn(month)) return std::nullopt;
  return first + day;
}

DateKey WhNumWday(int16_t year, int16_t month, int16_t num, int16_t w) {
  // The host numbers weekdays 1 (Sunday) to 7 (Saturday) and counts 1 to 5.
  std::optional<DateKey> date;
  if (w >= 1 && w <= 7 && num >= 1 && num <= 5) {
    const std::chrono::weekday weekday = WeekdayOfHostNumber(w);
    date = NthWeekday(CalendarMonth(year, month), weekday[static_cast<unsigned>(num)]);
  }
  if (!date) RaiseBadArguments({year, month, num, w});
  return *date;
}

}  // namespace velkoro
