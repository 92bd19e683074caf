#pragma once
// OLE Automation dates: a double counting days since 1899-12-30, its fraction the time of day.
// A negative serial keeps the time as a positive fraction (-1.25 is 1899-12-29 06:00), so the
// whole day of any serial is its integer part. Civil arithmetic goes through std::chrono.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkoro {

struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
  friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// Years the date services read and write (the range of the automation date type).
inline constexpr int kMinDateYear = 100;
inline constexpr int kMaxDateYear = 9999;

bool IsValidCivil(int year, int month, int day);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

// Whole-day serial of a valid civil date.
int32_t DaySerial(const CivilDate& date);
CivilDate CivilFromDay(int32_t day_serial);
// Whole day and time of day (0 <= t < 1) of any serial, with the negative-serial rule.
int32_t WholeDay(double serial);
double TimeOfDay(double serial);
// A serial from a whole day and a time of day, with the negative-serial rule.
double MakeSerial(int32_t day_serial, double time_of_day);
// True when the serial lies within the years the date services accept.
bool InDateRange(double serial);

// The weekday of a whole day.
std::chrono::weekday Weekday(int32_t day_serial);
// The same day moved by whole calendar months (day of month clamped to the target month).
std::optional<int32_t> AddMonths(int32_t day_serial, int months);

// Reads "year/month/day": one to four digits, "/", one or two digits, "/", one or two digits,
// nothing else. The year must lie within the date range and the day must exist.
std::optional<CivilDate> ParseYmd(std::string_view text);
// "year/month/day" optionally followed by " H:mm" or " H:mm:ss".
std::optional<double> ParseDateTime(std::string_view text);

// The platform's text form of a date, rounded to the second: "yyyy/mm/dd", and " H:mm:ss" when
// the time is not zero; a value on 1899-12-30 is written as its time alone ("H:mm:ss").
std::string ShortDateText(double serial);
// The same but always with the date, so that the text reads back as a date (ParseDateTime).
std::string DateTimeText(double serial);
// Formats with the patterns the control uses: yyyy, mm, dd, ggg (era name), ee (year in the era,
// two digits), aaa (one-character Japanese weekday). Other characters are copied.
std::string FormatDate(double serial, std::string_view pattern);

// Japanese eras, first days in ascending order. Dates before the first era have none.
struct Era {
  std::string_view name;
  CivilDate first_day;
};
struct EraYear {
  std::string_view name;
  int year;
};
std::optional<EraYear> JapaneseEra(int32_t day_serial);

}  // namespace velkoro
