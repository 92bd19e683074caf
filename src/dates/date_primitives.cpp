#include "dates/date_primitives.h"

#include <string>

namespace velkoro {
namespace {

[[noreturn]] void RaiseBadArguments(std::initializer_list<int16_t> args) {
  std::vector<std::string> texts;
  for (int16_t a : args) texts.push_back(std::to_string(a));
  throw CalendarError(CalendarFault::kBadArguments, std::move(texts));
}

}  // namespace

bool UruDoshi(int16_t year) {
  if (year < 1900) {
    throw CalendarError(CalendarFault::kYearTooEarly, {std::to_string(year)});
  }
  return year <= kMaxDateYear && IsLeapYear(year);
}

DateKey MLastDate(int16_t year, int16_t month) {
  if (month < 1 || month > 12) RaiseBadArguments({year, month});
  int last;
  if (month == 2) {
    try {
      last = UruDoshi(year) ? 29 : 28;
    } catch (const CalendarError&) {
      RaiseBadArguments({year, month});
    }
  } else {
    last = DaysInMonth(year, month);
  }
  if (!IsValidCivil(year, month, last)) RaiseBadArguments({year, month});
  return DaySerial({year, month, last});
}

std::optional<DateKey> NthWeekday(std::chrono::year_month month,
                                  std::chrono::weekday_indexed which) {
  if (!month.ok() || !which.ok()) return std::nullopt;
  const int year = static_cast<int>(month.year());
  const int m = static_cast<int>(static_cast<unsigned>(month.month()));
  if (!IsValidCivil(year, m, 1)) return std::nullopt;
  // The weekdays' difference counts forward from the 1st: 0 to 6 days.
  const int first =
      static_cast<int>((which.weekday() - Weekday(DaySerial({year, m, 1}))).count()) + 1;
  const int day = (static_cast<int>(which.index()) - 1) * 7 + first;
  if (day > DaysInMonth(year, m)) return std::nullopt;
  return DaySerial({year, m, day});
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
