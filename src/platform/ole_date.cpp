/*
 * Converts between date serials, calendar dates and text. The whole part of a serial is the day
 * and the size of its fraction is the time, also for negative serials, so WholeDay and TimeOfDay
 * take a value apart and MakeSerial puts it together. ParseDateTime builds on ParseYmd and
 * MakeSerial. ShortDateText and DateTimeText go through RoundTime first, so that a time rounding
 * up to midnight moves the day, while FormatDate looks at the truncated day alone.
 */
#include "platform/ole_date.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace velkoro {
namespace {

namespace chr = std::chrono;

// Sunday comes first, to match the index that SundayFirstIndex gives in WeekdayShortName.
constexpr std::array<std::string_view, 7> kWeekdayShort = {"日", "月", "火", "水",
                                                           "木", "金", "土"};

// Reads 1 to max_digits decimal digits starting at pos; advances pos.
std::optional<int> ReadNumber(std::string_view text, size_t& pos, size_t max_digits) {
  size_t start = pos;
  while (pos < text.size() && pos - start < max_digits && text[pos] >= '0' && text[pos] <= '9') {
    ++pos;
  }
  if (pos == start) return std::nullopt;
  // A longer run of digits is refused rather than cut: with max_digits 2, "123" gives nothing
  // instead of 12.
  if (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') return std::nullopt;
  int value = 0;
  std::from_chars(text.data() + start, text.data() + pos, value);
  return value;
}

constexpr std::array<int, 5> kPowersOfTen = {1, 10, 100, 1000, 10000};

// What printf's "%0<width>d" writes: at least `width` characters, a minus sign first and zeros
// after it. Listings format a date per line, where printf's own parsing was most of the cost.
void AppendPadded(std::string& out, int value, int width) {
  // The width limit keeps both the table index and the four-character buffer in bounds. For width
  // 2, 7 is below 100 and is filled from the right as "07".
  if (value >= 0 && width <= 4 && value < kPowersOfTen[static_cast<size_t>(width)]) {
    char digits[4];  // the usual case, a year, month or day: exactly `width` digits
    for (int i = width - 1; i >= 0; --i, value /= 10) {
      digits[i] = static_cast<char>('0' + value % 10);
    }
    out.append(digits, static_cast<size_t>(width));
    return;
  }
  char digits[16];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  // The sign counts towards the width but goes before the zeros: -5 at width 4 has one digit and a
  // sign, gets two zeros and becomes "-005".
  const bool negative = value < 0;
  const std::string_view shown(digits + negative, static_cast<size_t>(end - digits - negative));
  if (negative) out += '-';
  const auto padding = static_cast<int>(shown.size()) + negative;
  if (padding < width) out.append(static_cast<size_t>(width - padding), '0');
  out += shown;
}

void AppendTwoDigits(std::string& out, int value) {
  AppendPadded(out, value, 2);
}

}  // namespace

bool IsValidDate(const chr::year_month_day& date) {
  return date.ok() && date.year() >= chr::year{kMinDateYear} &&
         date.year() <= chr::year{kMaxDateYear};
}

int DaysIn(chr::year_month month) {
  return DayNumber((month / chr::last).day());
}

DateKey WholeDay(double serial) {
  // Far beyond any date a serial still has a whole day, the nearest one a day count can hold.
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  // NaN has to leave before the cast, since clamping does not remove it and converting it to an
  // integer is undefined. It becomes the default day, day 0.
  if (std::isnan(serial)) return DateKey();
  return DateKey::FromSerialDay(static_cast<int32_t>(std::trunc(std::clamp(serial, kLow, kHigh))));
}

// The absolute value makes the time positive on negative days too: -1.25 is day -1 at 0.25, 6:00.
double TimeOfDay(double serial) { return std::fabs(serial - std::trunc(serial)); }

double MakeSerial(DateKey day, double time_of_day) {
  const double whole = day.SerialDay();
  // Before day 0 the time is subtracted, the reverse of TimeOfDay: day -1 at 0.25 gives -1.25,
  // where adding would give -0.75 and land on day 0.
  return whole < 0 ? whole - time_of_day : whole + time_of_day;
}

bool InDateRange(double serial) {
  static const double kMin = ToSerial(DateKey(chr::year{kMinDateYear} / 1 / 1));
  static const double kMax = ToSerial(DateKey(chr::year{kMaxDateYear} / 12 / 31)) + 1.0;
  // Times on a negative day run downwards from its number, hence the open bound one below kMin. On
  // a positive last day they run upwards, to just short of kMax.
  return std::isfinite(serial) && serial > kMin - 1.0 && serial < kMax;
}

chr::weekday Weekday(DateKey day) {
  return day.Weekday();
}

std::optional<DateKey> AddMonths(DateKey from, int months) {
  const chr::year_month_day d = from.YearMonthDay();
  // Months are counted from zero so that division carries the year. 2024-01-31 plus 1 gives 24289,
  // which is year 2024, remainder 1, so February, and the day drops to 29.
  long total = static_cast<long>(YearNumber(d.year())) * 12 + (MonthNumber(d.month()) - 1) + months;
  int year = static_cast<int>(total / 12);
  int month = static_cast<int>(total % 12) + 1;
  if (year < kMinDateYear || year > kMaxDateYear) return std::nullopt;
  const chr::year_month target = chr::year{year} / month;
  // The day of the month is kept where the target month has it, else its last day.
  return DateKey(target / std::min(DayNumber(d.day()), DaysIn(target)));
}

std::optional<chr::year_month_day> ParseYmd(std::string_view text) {
  size_t pos = 0;
  auto year = ReadNumber(text, pos, 4);
  // The length test comes first, so the separator is never read past the end; pos then moves
  // beyond it.
  if (!year || pos >= text.size() || text[pos++] != '/') return std::nullopt;
  auto month = ReadNumber(text, pos, 2);
  if (!month || pos >= text.size() || text[pos++] != '/') return std::nullopt;
  auto day = ReadNumber(text, pos, 2);
  // Nothing may follow the day, not even a space; ParseDateTime cuts the time off before calling.
  if (!day || pos != text.size()) return std::nullopt;
  // At most four and two digits: every number fits the calendar types, which check the rest.
  const chr::year_month_day date = chr::year{*year} / *month / *day;
  if (!IsValidDate(date)) return std::nullopt;
  return date;
}

std::optional<double> ParseDateTime(std::string_view text) {
  size_t space = text.find(' ');
  // Without a space, find returns npos and substr takes the whole text as the date.
  auto date = ParseYmd(text.substr(0, space));
  if (!date) return std::nullopt;
  double time = 0;
  if (space != std::string_view::npos) {
    std::string_view rest = text.substr(space + 1);
    size_t pos = 0;
    auto h = ReadNumber(rest, pos, 2);
    if (!h || pos >= rest.size() || rest[pos++] != ':') return std::nullopt;
    auto m = ReadNumber(rest, pos, 2);
    if (!m) return std::nullopt;
    int s = 0;
    // Seconds may be left out, but a colon after the minutes demands them: "9:05" is accepted,
    // "9:05:" is not.
    if (pos < rest.size()) {
      if (rest[pos++] != ':') return std::nullopt;
      auto sec = ReadNumber(rest, pos, 2);
      if (!sec || pos != rest.size()) return std::nullopt;
      s = *sec;
    }
    if (*h > 23 || *m > 59 || s > 59) return std::nullopt;
    // The time as a fraction of a day: 6:00:00 is 21600 / 86400 = 0.25.
    time = (*h * 3600 + *m * 60 + s) / 86400.0;
  }
  return MakeSerial(DateKey(*date), time);
}

RoundedTime RoundTime(double serial, int64_t units_per_day) {
  RoundedTime rounded{WholeDay(serial),
                      std::llround(TimeOfDay(serial) * static_cast<double>(units_per_day))};
  // Rounding can fill the day: with 86400 units, 23:59:59.7 rounds to 86400 and becomes 0 on the
  // next day. Units therefore stay below units_per_day.
  if (rounded.units >= units_per_day) {
    ++rounded.day;
    rounded.units -= units_per_day;
  }
  return rounded;
}

namespace {

std::string ClockText(int64_t seconds) {
  char buf[32];
  // The hour has no leading zero, unlike minutes and seconds: 32700 seconds is "9:05:00".
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buf;
}

}  // namespace

std::string ShortDateText(double serial) {
  // Rounding precedes the day test, so a serial a hair below 1 counts as day 1 and is written as a
  // date, not as "24:00:00".
  auto [day, seconds] = RoundTime(serial, kSecondsPerDay);
  // Day 0 is the platform's "no date": its values are written as the time of day alone.
  if (day == DateKey()) return ClockText(seconds);
  return DateTimeText(serial);
}

std::string DateTimeText(double serial) {
  auto [day, seconds] = RoundTime(serial, kSecondsPerDay);
  // The rounded day is passed on, not the serial, because FormatDate truncates and would show the
  // day before the carry.
  std::string out = FormatDate(ToSerial(day), "yyyy/mm/dd");
  // Midnight is left out, so a serial without a time reads as a bare date.
  if (seconds > 0) {
    out += ' ';
    out += ClockText(seconds);
  }
  return out;
}

void AppendDateText(std::string& out, DateKey day, char separator) {
  const chr::year_month_day d = day.YearMonthDay();
  AppendPadded(out, YearNumber(d.year()), 4);
  out += separator;
  AppendTwoDigits(out, MonthNumber(d.month()));
  out += separator;
  AppendTwoDigits(out, DayNumber(d.day()));
}

std::string_view WeekdayShortName(DateKey day) {
  return kWeekdayShort[SundayFirstIndex(Weekday(day))];
}

std::string FormatDate(double serial, std::string_view pattern, const EraTable& eras) {
  DateKey day = WholeDay(serial);
  const chr::year_month_day d = day.YearMonthDay();
  std::optional<EraYear> era;
  std::string out;
  // Tokens start with different letters: the letter says which one to try.
  auto token_at = [&](size_t i, std::string_view token) {
    // Near the end of the pattern compare sees fewer characters than the token has, so a partial
    // token does not match and is copied as text.
    return pattern.compare(i, token.size(), token) == 0;
  };
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if (c == 'y' && token_at(i, "yyyy")) {
      AppendPadded(out, YearNumber(d.year()), 4);
      i += 4;
    } else if (c == 'm' && token_at(i, "mm")) {
      AppendTwoDigits(out, MonthNumber(d.month()));
      i += 2;
    } else if (c == 'd' && token_at(i, "dd")) {
      AppendTwoDigits(out, DayNumber(d.day()));
      i += 2;
    } else if (c == 'g' && token_at(i, "ggg")) {
      // The era is looked up only when a token needs it, then reused: "gggee" on 2019-05-01 gives
      // "令和01".
      if (!era) era = JapaneseEra(day, eras);
      if (era) out += era->name;
      i += 3;
    } else if (c == 'e' && token_at(i, "ee")) {
      if (!era) era = JapaneseEra(day, eras);
      // A day before the first era has no era year, so the calendar year stands in, while "ggg"
      // writes nothing.
      AppendTwoDigits(out, era ? era->year : YearNumber(d.year()));
      i += 2;
    } else if (c == 'a' && token_at(i, "aaa")) {
      out += WeekdayShortName(day);
      i += 3;
    } else {
      // Whatever starts no complete token is copied byte by byte, which keeps multibyte characters
      // in the pattern intact.
      out += c;
      ++i;
    }
  }
  return out;
}

}  // namespace velkoro
