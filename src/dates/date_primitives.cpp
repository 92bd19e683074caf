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

std::optional<DateKey> NthWeekday(int year, int month, int num, int w) {
  if (month < 1 || month > 12 || w < 1 || w > 7 || num < 1 || num > 5) return std::nullopt;
  if (!IsValidCivil(year, month, 1)) return std::nullopt;
  int c = Weekday(DaySerial({year, month, 1}));
  int first = ((w - c) % 7 + 7) % 7 + 1;
  int day = (num - 1) * 7 + first;
  if (day > DaysInMonth(year, month)) return std::nullopt;
  return DaySerial({year, month, day});
}

DateKey WhNumWday(int16_t year, int16_t month, int16_t num, int16_t w) {
  auto date = NthWeekday(year, month, num, w);
  if (!date) RaiseBadArguments({year, month, num, w});
  return *date;
}

}  // namespace velkoro
