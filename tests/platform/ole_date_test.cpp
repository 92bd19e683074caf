/*
 * Checks the date arithmetic the calendar rests on: conversion between calendar dates and serials,
 * rounding of times, parsing, formatting and adding months. A serial counts days from 30 December
 * 1899 in its whole part and holds the time in its fraction; DateKey is the whole day, and
 * MakeSerial and ToDateKey lead from one to the other. Most tests are tables of values at the
 * edges: the first and last day of the range, days before the epoch, changes of era, and times
 * just short of midnight.
 */
#include "platform/ole_date.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <unordered_set>

namespace velkoro {
namespace {

TEST(OleDate, SerialsMatchTheAutomationEpoch) {
  struct Case {
    std::chrono::year_month_day date;
    int32_t serial;
  };
  // Each row is checked in both directions. The rows include the days on either side of zero and
  // both ends of the range, 1 January 100 and 31 December 9999.
  for (const Case& c :
       {Case{std::chrono::year{1899} / 12 / 30, 0}, Case{std::chrono::year{1899} / 12 / 29, -1},
        Case{std::chrono::year{1900} / 1 / 1, 2}, Case{std::chrono::year{2024} / 5 / 1, 45413},
        Case{std::chrono::year{100} / 1 / 1, -657434},
        Case{std::chrono::year{9999} / 12 / 31, 2958465}}) {
    EXPECT_EQ(DateKey(c.date).SerialDay(), c.serial);
    EXPECT_EQ(DateKey::FromSerialDay(c.serial).YearMonthDay(), c.date);
  }
}

// The day type counts from the automation epoch whichever way it is made, and at compile time.
static_assert(DateKey(std::chrono::year{2024} / std::chrono::May / 1).SerialDay() == 45413);
static_assert(DateKey::FromSerialDay(-1).YearMonthDay() ==
              std::chrono::year{1899} / std::chrono::December / 29);

TEST(DateKeyType, MadeFromCalendarTypesOrASerialItIsTheSameDay) {
  namespace chr = std::chrono;
  struct Case {
    chr::year_month_day date;
    int32_t serial;
    chr::weekday weekday;
  };
  for (const Case& c : {Case{chr::year{1899} / 12 / 30, 0, chr::Saturday},
                        Case{chr::year{1899} / 12 / 29, -1, chr::Friday},
                        Case{chr::year{2024} / 5 / 1, 45413, chr::Wednesday},
                        Case{chr::year{100} / 1 / 1, -657434, chr::Friday},
                        Case{chr::year{9999} / 12 / 31, 2958465, chr::Friday}}) {
    const DateKey day = DateKey::FromSerialDay(c.serial);
    EXPECT_EQ(DateKey(c.date), day);
    EXPECT_EQ(DateKey(chr::sys_days{c.date}), day);
    EXPECT_EQ(day.SerialDay(), c.serial);
    EXPECT_EQ(day.YearMonthDay(), c.date);
    EXPECT_EQ(day.SysDays(), chr::sys_days{c.date});
    EXPECT_EQ(day.Weekday(), c.weekday) << c.serial;
    EXPECT_EQ(ToSerial(day), c.serial);
    // A time of day must not move the day, even below zero: day -1 with 0.75 becomes -1.75, which
    // still belongs to day -1.
    EXPECT_EQ(ToDateKey(MakeSerial(day, 0.75)), day);
  }
  EXPECT_EQ(DateKey{}, DateKey::FromSerialDay(0));
}

TEST(DateKeyType, CountsInDaysAndOrdersAndHashesByTheDay) {
  using std::chrono::days;
  const DateKey may1 = DateKey(std::chrono::year{2024} / std::chrono::May / 1);
  const DateKey june1 = DateKey(std::chrono::year{2024} / std::chrono::June / 1);
  EXPECT_EQ(june1 - may1, days{31});
  EXPECT_EQ(may1 - june1, days{-31});
  EXPECT_EQ(may1 + days{31}, june1);
  EXPECT_EQ(june1 - days{31}, may1);
  DateKey walk = may1;
  // 40 days forward and 9 back are the 31 days from 1 May to 1 June.
  walk += days{40};
  walk -= days{9};
  EXPECT_EQ(walk, june1);
  EXPECT_EQ(++walk - june1, days{1});
  EXPECT_EQ(--walk, june1);
  EXPECT_LT(may1, june1);
  EXPECT_GT(june1, may1);
  EXPECT_NE(may1, june1);
  // The farthest days a serial clamps to are more than 32 bits of days apart.
  const DateKey lowest = WholeDay(-1e300), highest = WholeDay(1e300);
  // The two days are the limits of a 32-bit integer, and their distance is 4,294,967,295 days. The
  // subtraction must therefore be done in 64 bits.
  EXPECT_EQ((highest - lowest).count(), int64_t{std::numeric_limits<uint32_t>::max()});
  // 1 June less 31 days is 1 May again, so three values make two entries; equal days must hash
  // alike however they were computed.
  const std::unordered_set<DateKey> set = {may1, june1, june1 - days{31}};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(set.contains(DateKey::FromSerialDay(may1.SerialDay())));
  EXPECT_FALSE(set.contains(june1 + days{1}));
}

TEST(OleDate, ValidDatesExistAndLieWithinTheYearsOfTheDateRange) {
  namespace chr = std::chrono;
  struct Case {
    chr::year_month_day date;
    bool valid;
  };
  // The rows cover both ends of the year range with the day just outside each, and dates that do
  // not exist, such as day 0 and month 13. 1900 had no 29 February, since a century year is a leap
  // year only when 400 divides it.
  for (const Case& c :
       {Case{chr::year{100} / 1 / 1, true}, Case{chr::year{9999} / 12 / 31, true},
        Case{chr::year{99} / 12 / 31, false}, Case{chr::year{10000} / 1 / 1, false},
        Case{chr::year{2024} / 2 / 29, true}, Case{chr::year{2023} / 2 / 29, false},
        Case{chr::year{1900} / 2 / 29, false}, Case{chr::year{2024} / 13 / 1, false},
        Case{chr::year{2024} / 4 / 31, false}, Case{chr::year{2024} / 4 / 0, false}}) {
    EXPECT_EQ(IsValidDate(c.date), c.valid) << ::testing::PrintToString(c.date);
  }
  EXPECT_EQ(DaysIn(chr::year{2024} / chr::February), 29);
  EXPECT_EQ(DaysIn(chr::year{1900} / chr::February), 28);
  EXPECT_EQ(DaysIn(chr::year{2100} / chr::February), 28);
  EXPECT_EQ(DaysIn(chr::year{2024} / chr::April), 30);
  EXPECT_EQ(DaysIn(chr::year{100} / chr::December), 31);
}

TEST(OleDate, DatesPrintAsYearMonthDay) {
  namespace chr = std::chrono;
  EXPECT_EQ(::testing::PrintToString(chr::year{2024} / 5 / 6), "2024-05-06");
  EXPECT_EQ(::testing::PrintToString(chr::year{2023} / 2 / 29), "2023-02-29 (not ok)");
  EXPECT_EQ(::testing::PrintToString(std::optional(chr::year{100} / 1 / 1)), "(0100-01-01)");
  // 45418 is five days after 1 May 2024, which is 45413.
  EXPECT_EQ(::testing::PrintToString(DateKey(chr::year{2024} / 5 / 6)), "2024-05-06 (day 45418)");
}

TEST(OleDate, NegativeSerialsKeepTheTimeAsAPositiveFraction) {
  // The whole part is cut toward zero, not rounded down, and the fraction counts forward from
  // midnight whatever the sign. So -1.25 is 6:00 on 29 December 1899, not a time on day -2.
  EXPECT_EQ(WholeDay(-1.25), DateKey::FromSerialDay(-1));
  EXPECT_DOUBLE_EQ(TimeOfDay(-1.25), 0.25);
  EXPECT_DOUBLE_EQ(MakeSerial(DateKey::FromSerialDay(-1), 0.25), -1.25);
}

TEST(OleDate, TextFormIsRoundedToTheSecondAndDayZeroIsTheTimeAlone) {
  struct Case {
    double serial;
    std::string text, with_date;
  };
  // The short form leaves out the date on day zero and the time at midnight, but day zero at
  // midnight still shows 0:00:00. The second form drops the time alone.
  for (const Case& k : {
           Case{-1.25, "1899/12/29 6:00:00", "1899/12/29 6:00:00"},
           Case{45413.5, "2024/05/01 12:00:00", "2024/05/01 12:00:00"},
           Case{45413, "2024/05/01", "2024/05/01"},
           Case{0.375, "9:00:00", "1899/12/30 9:00:00"},
           Case{0, "0:00:00", "1899/12/30"},
           Case{-0.25, "6:00:00", "1899/12/30 6:00:00"},
           Case{47618.999999, "2030/05/16", "2030/05/16"},  // rounds up to midnight
           Case{47618.4999999, "2030/05/15 12:00:00", "2030/05/15 12:00:00"},
           Case{-0.9999999, "1899/12/31", "1899/12/31"},
       }) {
    // Rounding comes before the choice of form. 47618.999999 is 0.0864 seconds short of midnight
    // and becomes the next date without a time. -0.9999999 lies at the end of day zero, so it
    // rounds to day 1 and shows a date even in the short form.
    EXPECT_EQ(ShortDateText(k.serial), k.text) << k.serial;
    EXPECT_EQ(DateTimeText(k.serial), k.with_date) << k.serial;
  }
}

TEST(OleDate, RoundsToWholeUnitsAndAMidnightRoundedUpIsTheNextDay) {
  struct Case {
    double serial;
    int64_t units_per_day;
    int32_t day;
    int64_t units;
  };
  // The unit decides whether a time reaches midnight. 47618.999999 lacks 86.4 milliseconds: in
  // seconds it rounds to the next day, in milliseconds it stays at 86,400,000 - 86.4, rounded to
  // 86,399,914. With three more nines it lacks 0.0864 milliseconds and moves on in that unit too.
  for (const Case& k : {
           Case{45413.5, kSecondsPerDay, 45413, 43200},
           Case{45413.5, kMillisecondsPerDay, 45413, 43200000},
           Case{47618.999999, kSecondsPerDay, 47619, 0},
           Case{47618.999999, kMillisecondsPerDay, 47618, 86399914},
           Case{47618.999999999, kMillisecondsPerDay, 47619, 0},
           Case{-1.25, kSecondsPerDay, -1, 21600},
           Case{-0.9999999, kSecondsPerDay, 1, 0},
       }) {
    const RoundedTime rounded = RoundTime(k.serial, k.units_per_day);
    // -0.9999999 goes from day 0 to day 1. Its fraction counts forward, so the carry goes forward
    // as well, although the serial is negative.
    EXPECT_EQ(rounded.day, DateKey::FromSerialDay(k.day)) << k.serial << " / " << k.units_per_day;
    EXPECT_EQ(rounded.units, k.units) << k.serial << " / " << k.units_per_day;
  }
}

TEST(OleDate, WeekdaysCountFromSunday) {
  EXPECT_EQ(Weekday(DateKey(std::chrono::year{2008} / 1 / 1)), std::chrono::Tuesday);
  EXPECT_EQ(Weekday(DateKey(std::chrono::year{2024} / 3 / 31)), std::chrono::Sunday);
  EXPECT_EQ(Weekday(DateKey(std::chrono::year{2024} / 6 / 1)), std::chrono::Saturday);
  // The day before the epoch, which was a Saturday. A plain remainder of a negative day number
  // would be negative and name no weekday.
  EXPECT_EQ(Weekday(DateKey::FromSerialDay(-1)), std::chrono::Friday);  // 1899-12-29
}

TEST(OleDate, ParsesOnlyYearMonthDayWithSlashes) {
  EXPECT_EQ(ParseYmd("2010/03/21"), (std::chrono::year{2010} / 3 / 21));
  EXPECT_EQ(ParseYmd("2024/5/1"), (std::chrono::year{2024} / 5 / 1));
  // Each entry breaks one rule: a day or month that does not exist, another separator, a missing
  // part, a space at either end, too many or too few digits, or a sign. One-digit months and days
  // are accepted, as the line above shows.
  for (const char* bad : {"2023/02/29", "2024/13/01", "2024/00/10", "2024-05-01", "03/21",
                          "2024/05/01 ", " 2024/05/01", "2024/005/01", "99/01/01", "10000/1/1",
                          "", "2024//1", "+2024/1/1"}) {
    EXPECT_FALSE(ParseYmd(bad).has_value()) << bad;
  }
  // The time is added as a part of the day: 12 hours are 0.5, and 30 minutes are 30 of the day's
  // 1,440.
  EXPECT_DOUBLE_EQ(*ParseDateTime("2024/05/06 12:30:00"), 45418.0 + 0.5 + 30.0 / 1440);
  // 24:00 is not read as midnight of the following day.
  EXPECT_FALSE(ParseDateTime("2024/05/06 24:00").has_value());
}

TEST(OleDate, FormatsThePatternsOfTheCaptions) {
  double may2008 = ToSerial(DateKey(std::chrono::year{2008} / 5 / 1));
  EXPECT_EQ(FormatDate(may2008, "  yyyy年mm月"), "  2008年05月");
  // ggg gives the era's name and ee the year within it in two digits. Heisei 1 is 1989, so 2008 is
  // year 20.
  EXPECT_EQ(FormatDate(may2008, "gggee年mm月"), "平成20年05月");
  EXPECT_EQ(FormatDate(ToSerial(DateKey(std::chrono::year{2019} / 5 / 1)), "gggee年mm月"),
            "令和01年05月");
  // The last day of Heisei: the era is chosen by the day, not the year, so 2019 has both a year 31
  // and a year 01. The two rows for July 1912 test the same at the change from Meiji to Taisho.
  EXPECT_EQ(FormatDate(ToSerial(DateKey(std::chrono::year{2019} / 4 / 30)), "gggee年mm月"),
            "平成31年04月");
  EXPECT_EQ(FormatDate(ToSerial(DateKey(std::chrono::year{1912} / 7 / 29)), "ggg"), "明治");
  EXPECT_EQ(FormatDate(ToSerial(DateKey(std::chrono::year{1912} / 7 / 30)), "gggee"), "大正01");
  EXPECT_EQ(FormatDate(ToSerial(DateKey(std::chrono::year{2024} / 1 / 5)), "mm月dd日 aaa"),
            "01月05日 金");
}

// The digits are written without printf; printf's own "%04d" and "%02d" are what they must give,
// at the ends of the date range and of each era (a year in an era is one digit at its start,
// the Gregorian year stands in before Meiji), and every 97th day in between.
TEST(OleDate, WritesTheDigitsOfADateAsPrintfDoes) {
  const DateKey first(std::chrono::year{kMinDateYear} / 1 / 1);
  const DateKey last(std::chrono::year{kMaxDateYear} / 12 / 31);
  auto check = [](DateKey day) {
    const std::chrono::year_month_day d = day.YearMonthDay();
    const std::optional<EraYear> era = JapaneseEra(day);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%04d/%02d/%02d %02d", YearNumber(d.year()),
                  MonthNumber(d.month()), DayNumber(d.day()),
                  era ? era->year : YearNumber(d.year()));
    EXPECT_EQ(FormatDate(ToSerial(day), "yyyy/mm/dd ee"), expected);
    // The text starts out non-empty to show that the function adds to it instead of replacing it.
    std::string appended = "x";
    AppendDateText(appended, day);
    // The first 10 characters are the date, as in 2024/05/06; what follows them in the buffer is
    // the era year.
    EXPECT_EQ(appended, "x" + std::string(expected, 10));
    std::string iso;
    AppendDateText(iso, day, '-');
    std::string expected_iso(expected, 10);
    std::replace(expected_iso.begin(), expected_iso.end(), '/', '-');
    EXPECT_EQ(iso, expected_iso);
  };
  for (DateKey day = first; day <= last; day += std::chrono::days{97}) check(day);
  // Steps of 97 days miss the single days that matter, among them the last one, so these are
  // checked by name. The years 999 and 1000 are where the leading zero disappears.
  for (DateKey day : {first, last, DateKey(std::chrono::year{999} / 12 / 31),
                      DateKey(std::chrono::year{1000} / 1 / 1),
                      DateKey(std::chrono::year{1867} / 12 / 31),
                      DateKey(std::chrono::year{1868} / 1 / 1),
                      DateKey(std::chrono::year{2019} / 5 / 1)}) {
    check(day);
  }
}

TEST(OleDate, HasNoEraBeforeMeiji) {
  EXPECT_FALSE(JapaneseEra(DateKey(std::chrono::year{1867} / 12 / 31)).has_value());
  EXPECT_EQ(JapaneseEra(DateKey(std::chrono::year{1868} / 1 / 1))->year, 1);
}

TEST(OleDate, AddsCalendarMonths) {
  EXPECT_EQ(AddMonths(DateKey(std::chrono::year{2024} / 5 / 1), -60),
            DateKey(std::chrono::year{2019} / 5 / 1));
  // February 2024 has no 31st, so the day is lowered to the month's last, the 29th.
  EXPECT_EQ(AddMonths(DateKey(std::chrono::year{2024} / 1 / 31), 1),
            DateKey(std::chrono::year{2024} / 2 / 29));
  // The result would be in the year 10000, outside the range, and no value is returned in place of
  // a date.
  EXPECT_FALSE(AddMonths(DateKey(std::chrono::year{9999} / 12 / 1), 1).has_value());
}

}  // namespace
}  // namespace velkoro

namespace velkoro {
namespace {

// Found by fuzzing the dispatch interface: a date far outside the years (a bag file can hold
// one) described in an error message cast its day count past 32 bits.
TEST(OleDate, SerialsBeyondAnyDayCountKeepTheNearestDay) {
  // Converting such a double straight to an integer would be undefined in C++, so the value has to
  // be limited to the 32-bit range first.
  EXPECT_EQ(WholeDay(1e300).SerialDay(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(WholeDay(-std::numeric_limits<double>::max()).SerialDay(),
            std::numeric_limits<int32_t>::min());
  // NaN compares false with both limits, so limiting the range does not catch it; it is given day
  // 0.
  EXPECT_EQ(WholeDay(std::nan("")).SerialDay(), 0);
  EXPECT_EQ(WholeDay(-2.5).SerialDay(), -2);
  // No particular text is expected. The call has to come through with a day at the very edge of 32
  // bits and still describe it.
  EXPECT_FALSE(ShortDateText(-std::numeric_limits<double>::max()).empty());
}

}  // namespace
}  // namespace velkoro
