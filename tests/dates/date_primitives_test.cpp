/*
 * Checks month ends, leap years, nth weekdays, serial conversion and the sorting of date-keyed
 * dictionaries against days worked out by hand. Two lookups come in pairs: MLastDate and WhNumWday
 * raise a control error for arguments that name no day, while LastDayOf and NthWeekday return an
 * empty optional for the same kind of input. Day and BadForm build the expected dates and error
 * texts. The tests share no state, so they can run in any order.
 */
#include "dates/date_primitives.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/expect_raises.h"

namespace velkoro {
namespace {

// The chrono operators do not check that the day exists, so callers must pass a real date.
DateKey Day(int y, int m, int d) {
  return DateKey(std::chrono::year{y} / m / d);
}

// The arguments must be spelled exactly as the error shows them, with commas and no spaces:
// "2000,13" gives a text ending in "( 2000,13 )".
std::string BadForm(const std::string& args) {
  return std::string(Message(ErrorCode::kBadArgumentForm)) + "( " + args + " )";
}

TEST(MLastDate, LastDayOfMonthIncludingLeapFebruaries) {
  struct Case {
    int16_t year, month;
    std::chrono::year_month_day last;
  };
  // 2000 divides by 400 and is a leap year; 1900 and 2100 divide by 100 but not by 400, so their
  // February ends on the 28th.
  const Case cases[] = {
      {2000, 2, std::chrono::year{2000} / 2 / 29},
      {1900, 2, std::chrono::year{1900} / 2 / 28},
      {2100, 2, std::chrono::year{2100} / 2 / 28},
      {2024, 4, std::chrono::year{2024} / 4 / 30},
      {2024, 12, std::chrono::year{2024} / 12 / 31},
      {1850, 3, std::chrono::year{1850} / 3 / 31},  // no year limit outside February
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MLastDate(c.year, c.month), DateKey(c.last)) << c.year << "/" << c.month;
  }
}

TEST(MLastDate, BadMonthOrEarlyFebruaryRaises9003WithItsOwnArguments) {
  EXPECT_RAISES(MLastDate(2000, 13), ErrorCode::kBadArgumentForm, BadForm("2000,13"));
  EXPECT_RAISES(MLastDate(2000, 0), ErrorCode::kBadArgumentForm, BadForm("2000,0"));
  // The leap-year test refuses 1850; its 9010 is replaced by the 9003 of MLastDate.
  EXPECT_RAISES(MLastDate(1850, 2), ErrorCode::kBadArgumentForm, BadForm("1850,2"));
}

TEST(LastDayOf, NothingWhereTheHostsCallRaises) {
  using namespace std::chrono;
  // A year_month can hold month 0 or 13 because chrono checks nothing on construction; an empty
  // last means the month is refused.
  struct Case {
    year_month calendar_month;
    std::optional<std::chrono::year_month_day> last;
  };
  // The years sit on both sides of the limits: 1899 and 1900 for February, 9999 and 10000 for
  // every month tried.
  const Case cases[] = {
      {year{2024} / February, std::chrono::year{2024} / 2 / 29},
      {year{1900} / February, std::chrono::year{1900} / 2 / 28},
      {year{1850} / March, std::chrono::year{1850} / 3 / 31},  // no year limit outside February
      {year{1899} / February, std::nullopt},
      {year{2024} / month{13}, std::nullopt},
      {year{2024} / month{0}, std::nullopt},
      {year{9999} / December, std::chrono::year{9999} / 12 / 31},
      {year{10000} / January, std::nullopt},
      {year{10000} / February, std::nullopt},
      {year{99} / December, std::nullopt},
  };
  for (const Case& c : cases) {
    // The date is dereferenced only when present, so a refused month is compared as an empty
    // optional.
    const std::optional<DateKey> expected =
        c.last ? std::optional<DateKey>(DateKey(*c.last)) : std::nullopt;
    EXPECT_EQ(LastDayOf(c.calendar_month), expected)
        << static_cast<int>(c.calendar_month.year()) << "/"
        << static_cast<unsigned>(c.calendar_month.month());
  }
}

TEST(HasLeapDay, GregorianLeapYearsWithinTheDateRange) {
  using std::chrono::year;
  EXPECT_TRUE(HasLeapDay(year{1600}));  // no lower limit: that is the host's
  EXPECT_FALSE(HasLeapDay(year{1900}));
  EXPECT_TRUE(HasLeapDay(year{2000}));
  EXPECT_FALSE(HasLeapDay(year{2023}));
  EXPECT_TRUE(HasLeapDay(year{9996}));
  // 10000 divides by 400, so only the end of the date range makes this false.
  EXPECT_FALSE(HasLeapDay(year{10000}));
}

TEST(UruDoshi, GregorianLeapYearsFrom1900) {
  EXPECT_FALSE(UruDoshi(1900));
  EXPECT_TRUE(UruDoshi(2000));
  EXPECT_TRUE(UruDoshi(2024));
  EXPECT_FALSE(UruDoshi(2023));
  EXPECT_FALSE(UruDoshi(2100));
  // This error carries an extra hint after the arguments and another code, so BadForm does not fit
  // here.
  EXPECT_RAISES(
      UruDoshi(1899), ErrorCode::kBadArgumentValue,
      std::string(Message(ErrorCode::kBadArgumentValue)) + "( 1899 ) /1900 年以降を指定して下さい");
}

TEST(WhNumWday, NthWeekdayOfMonth) {
  // The last two arguments are the occurrence and the weekday, counted from 1 for Sunday: the
  // Mondays here are the 7th and the 14th, so the second is the 14th.
  EXPECT_EQ(WhNumWday(2008, 1, 2, 2), Day(2008, 1, 14));  // 1 January 2008 is a Tuesday
  EXPECT_EQ(WhNumWday(2009, 9, 3, 2), Day(2009, 9, 21));
  EXPECT_EQ(WhNumWday(2009, 9, 4, 2), Day(2009, 9, 28));
  EXPECT_EQ(WhNumWday(2009, 9, 1, 3), Day(2009, 9, 1));   // the first day itself
  EXPECT_EQ(WhNumWday(2024, 2, 5, 5), Day(2024, 2, 29));  // a fifth Thursday only in leap years
}

TEST(WhNumWday, MissingDayRaises9003WithAllArguments) {
  // The Mondays of September 2009 are the 7th, 14th, 21st and 28th; a fifth would fall in October.
  EXPECT_RAISES(WhNumWday(2009, 9, 5, 2), ErrorCode::kBadArgumentForm, BadForm("2009,9,5,2"));
  EXPECT_RAISES(WhNumWday(2009, 9, 0, 2), ErrorCode::kBadArgumentForm, BadForm("2009,9,0,2"));
  EXPECT_RAISES(WhNumWday(2009, 9, -1, 2), ErrorCode::kBadArgumentForm, BadForm("2009,9,-1,2"));
  EXPECT_RAISES(WhNumWday(2023, 2, 5, 5), ErrorCode::kBadArgumentForm, BadForm("2023,2,5,5"));
  // February 2021 begins on a Monday: a fifth Monday would be 1 March, the day after its last.
  EXPECT_RAISES(WhNumWday(2021, 2, 5, 2), ErrorCode::kBadArgumentForm, BadForm("2021,2,5,2"));
}

TEST(NthWeekday, NothingForDaysThatDoNotExist) {
  using std::chrono::Monday;
  EXPECT_EQ(NthWeekday(CalendarMonth(2009, 9), Monday[3]), Day(2009, 9, 21));
  EXPECT_FALSE(NthWeekday(CalendarMonth(2009, 9), Monday[5]));
  // Indexes 0 and 6 lie just outside the 1 to 5 a month can have.
  EXPECT_FALSE(NthWeekday(CalendarMonth(2009, 9), Monday[0]));
  EXPECT_FALSE(NthWeekday(CalendarMonth(2009, 9), Monday[6]));
  EXPECT_FALSE(NthWeekday(CalendarMonth(2009, 13), Monday[1]));
  EXPECT_RAISES(WhNumWday(2009, 9, 1, 8), ErrorCode::kBadArgumentForm,
                BadForm("2009,9,1,8"));  // the host's weekdays end at 7
}

TEST(DateKey, WholeDaysOfSerials) {
  EXPECT_EQ(ToDateKey(ToSerial(Day(2024, 3, 20)) + 0.75), Day(2024, 3, 20));
  // The fraction of a negative serial still counts forward from midnight, so -1.25 belongs to day
  // -1; rounding down would give -2.
  EXPECT_EQ(ToDateKey(-1.25), DateKey::FromSerialDay(-1));  // 1899-12-29 06:00
  EXPECT_TRUE(IsWholeDay(ToSerial(Day(2024, 3, 20))));
  EXPECT_FALSE(IsWholeDay(ToSerial(Day(2024, 3, 20)) + 0.5));
}

TEST(SortDateDict, OrdersByDateInEitherDirectionAndAnyLetterCase) {
  // The dates go in unsorted, each with its own letter, so the checks also show that items move
  // with their keys.
  OrderedDict<DateKey, std::string> dict;
  dict.Add(Day(2024, 5, 3), "b");
  dict.Add(Day(2023, 12, 31), "a");
  dict.Add(Day(2024, 11, 3), "c");
  SortDateDict("asc", dict);
  EXPECT_EQ(dict.Keys(),
            (std::vector<DateKey>{Day(2023, 12, 31), Day(2024, 5, 3), Day(2024, 11, 3)}));
  EXPECT_EQ(dict.Items(), (std::vector<std::string>{"a", "b", "c"}));
  SortDateDict("DeSc", dict);
  EXPECT_EQ(dict.Items(), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(SortDateDict, UnknownOptionRaisesUpperCasedAndLeavesDictionary) {
  OrderedDict<DateKey, std::string> dict;
  dict.Add(Day(2024, 5, 3), "b");
  dict.Add(Day(2023, 12, 31), "a");
  EXPECT_RAISES(SortDateDict("up", dict), ErrorCode::kBadArgumentForm, BadForm("UP"));
  EXPECT_EQ(dict.Items(), (std::vector<std::string>{"b", "a"}));
  OrderedDict<DateKey, std::string> empty;
  EXPECT_NO_THROW(SortDateDict("up", empty));  // an empty dictionary is not looked at
}

}  // namespace
}  // namespace velkoro
