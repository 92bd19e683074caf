#pragma once
// OLE Automation dates: a double counting days since 1899-12-30, its fraction the time of day.
// A negative serial keeps the time as a positive fraction (-1.25 is 1899-12-29 06:00), so the
// whole day of any serial is its integer part. Civil arithmetic goes through std::chrono.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace velkoro {

// A date as a whole day: days since 1899-12-30 (the whole day of an automation date serial), with
// no time of day. Four bytes, so that the date-ordered indexes and the engine's month arrays stay
// small; a number from a host becomes a day only through FromSerialDay or ToDateKey, and goes back
// only through SerialDay or ToSerial.
class DateKey {
 public:
  // Left unset as an int is (the engine keeps arrays of days it fills as it goes); DateKey{} is
  // day 0, 1899-12-30, the platform's "no date".
  DateKey() = default;
  constexpr explicit DateKey(std::chrono::sys_days day)
      : serial_(static_cast<int32_t>((day - kEpoch).count())) {}
  constexpr explicit DateKey(const std::chrono::year_month_day& date)
      : DateKey(std::chrono::sys_days{date}) {}
  static constexpr DateKey FromSerialDay(int32_t serial_day) { return DateKey(serial_day, 0); }

  constexpr int32_t SerialDay() const { return serial_; }
  constexpr std::chrono::sys_days SysDays() const { return kEpoch + std::chrono::days{serial_}; }
  constexpr std::chrono::year_month_day YearMonthDay() const {
    return std::chrono::year_month_day{SysDays()};
  }
  constexpr std::chrono::weekday Weekday() const { return std::chrono::weekday{SysDays()}; }

  friend constexpr bool operator==(DateKey, DateKey) = default;
  friend constexpr auto operator<=>(DateKey, DateKey) = default;

  friend constexpr DateKey operator+(DateKey day, std::chrono::days n) {
    return FromSerialDay(static_cast<int32_t>(day.serial_ + n.count()));
  }
  friend constexpr DateKey operator-(DateKey day, std::chrono::days n) {
    return FromSerialDay(static_cast<int32_t>(day.serial_ - n.count()));
  }
  // In 64 bits: the days a serial far outside the date range clamps to lie further apart than
  // 32 bits count.
  friend constexpr std::chrono::days operator-(DateKey a, DateKey b) {
    return std::chrono::days{int64_t{a.serial_} - b.serial_};
  }
  constexpr DateKey& operator+=(std::chrono::days n) { return *this = *this + n; }
  constexpr DateKey& operator-=(std::chrono::days n) { return *this = *this - n; }
  // The next day and the day before, for walks over a span of days.
  constexpr DateKey& operator++() { return *this += std::chrono::days{1}; }
  constexpr DateKey& operator--() { return *this -= std::chrono::days{1}; }

 private:
  constexpr DateKey(int32_t serial_day, int) : serial_(serial_day) {}

  static constexpr std::chrono::sys_days kEpoch =
      std::chrono::year{1899} / std::chrono::December / 30;
  int32_t serial_;
};
static_assert(sizeof(DateKey) == sizeof(int32_t));
static_assert(std::is_trivially_copyable_v<DateKey> &&
              std::is_trivially_default_constructible_v<DateKey>);

// Years the date services read and write (the range of the automation date type).
inline constexpr int kMinDateYear = 100;
inline constexpr int kMaxDateYear = 9999;

// True when the date exists (ok()) and its year lies within the date range.
bool IsValidDate(const std::chrono::year_month_day& date);
// The number of days of a month that is ok().
int DaysIn(std::chrono::year_month month);

// The numbers of the calendar types, as the host counts them.
inline int YearNumber(std::chrono::year year) {
  return static_cast<int>(year);
}
inline int MonthNumber(std::chrono::month month) {
  return static_cast<int>(static_cast<unsigned>(month));
}
inline int DayNumber(std::chrono::day day) {
  return static_cast<int>(static_cast<unsigned>(day));
}

// Whole day and time of day (0 <= t < 1) of any serial, with the negative-serial rule.
DateKey WholeDay(double serial);
// The edges where a host's serial date becomes a day and back: ToDateKey strips the time of day
// (the date written as "yyyy/mm/dd" and read back), ToSerial gives the day at midnight.
inline DateKey ToDateKey(double serial) {
  return WholeDay(serial);
}
inline double ToSerial(DateKey day) {
  return static_cast<double>(day.SerialDay());
}
double TimeOfDay(double serial);
// A serial rounded to whole units of time (kSecondsPerDay for seconds, kMillisecondsPerDay for
// milliseconds), as its whole day and the units into it (0 <= units < units_per_day): a time that
// rounds up to midnight belongs to the next day.
inline constexpr int64_t kSecondsPerDay = 86400;
inline constexpr int64_t kMillisecondsPerDay = kSecondsPerDay * 1000;
struct RoundedTime {
  DateKey day;
  int64_t units = 0;
};
RoundedTime RoundTime(double serial, int64_t units_per_day);
// A serial from a whole day and a time of day, with the negative-serial rule.
double MakeSerial(DateKey day, double time_of_day);
// True when the serial lies within the years the date services accept.
bool InDateRange(double serial);

// The weekday of a whole day.
std::chrono::weekday Weekday(DateKey day);
// The position of a weekday in a table that lists the week from Sunday (0) to Saturday (6).
constexpr size_t SundayFirstIndex(std::chrono::weekday weekday) {
  return static_cast<size_t>((weekday - std::chrono::Sunday).count());
}
// The same day moved by whole calendar months (day of month clamped to the target month).
std::optional<DateKey> AddMonths(DateKey day, int months);

// Reads "year/month/day": one to four digits, "/", one or two digits, "/", one or two digits,
// nothing else. The year must lie within the date range and the day must exist.
std::optional<std::chrono::year_month_day> ParseYmd(std::string_view text);
// "year/month/day" optionally followed by " H:mm" or " H:mm:ss".
std::optional<double> ParseDateTime(std::string_view text);

// The platform's text form of a date, rounded to the second: "yyyy/mm/dd", and " H:mm:ss" when
// the time is not zero; a value on 1899-12-30 is written as its time alone ("H:mm:ss").
std::string ShortDateText(double serial);
// The same but always with the date, so that the text reads back as a date (ParseDateTime).
std::string DateTimeText(double serial);
// The era tables of platform/japanese_era.h.
class EraTable;
const EraTable& BuiltInEras();

// Formats with the patterns the control uses: yyyy, mm, dd, ggg (era name), ee (year in the era,
// two digits), aaa (one-character Japanese weekday), the eras from the table given. Other
// characters are copied.
std::string FormatDate(double serial, std::string_view pattern,
                       const EraTable& eras = BuiltInEras());
// FormatDate(day, "yyyy/mm/dd") appended to out, without reading a pattern: for listings that
// write a date on each of millions of lines. A separator of '-' gives the ISO form yyyy-mm-dd.
void AppendDateText(std::string& out, DateKey day, char separator = '/');
// The one-character Japanese weekday FormatDate writes for "aaa": 日, 月 ... 土.
std::string_view WeekdayShortName(DateKey day);

// The Japanese era of a day and the year within it (1 for the era's first year); nothing before
// 1868-01-01. The name lives as long as the table.
struct EraYear {
  std::string_view name;
  int year;
};
std::optional<EraYear> JapaneseEra(DateKey day, const EraTable& eras = BuiltInEras());

}  // namespace velkoro

template <>
struct std::hash<velkoro::DateKey> {
  size_t operator()(velkoro::DateKey day) const noexcept {
    return std::hash<int32_t>{}(day.SerialDay());
  }
};
