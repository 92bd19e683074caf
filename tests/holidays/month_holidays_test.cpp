#include "holidays/month_holidays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// Does not check the date, so callers must pass a real day of the month.
DateKey Day(int y, int m, int d) {
  return DateKey(std::chrono::year{y} / m / d);
}
std::string Text(DateKey day) {
  return ShortDateText(ToSerial(day));
}

// Keeps the order of the list. That order is part of what the tests pin, as derived days follow
// the others even when their date is earlier.
Entries Readable(const HolidayList& list) {
  Entries out;
  for (const HolidayEntry& e : list) out.emplace_back(Text(e.date), e.text);
  return out;
}

const std::string kFurikae = "\r\n振替休日";
const std::string kKyujitsu = "\r\n休日";

// Rules from a definition list, equinox days from a definition file, and the messages shown.
struct Calendar {
  // The inputs point at this object's members and the callback captures this, so a Calendar must
  // stay where it was built. Assigning a new RuleSet to rules later is fine, because the address
  // stays the same.
  explicit Calendar(std::string_view list = kDefaultHolidayList)
      : rules(ParseDefinitionList(list)) {
    inputs.rules = &rules;
    inputs.vernal = &vernal;
    inputs.autumn = &autumn;
    inputs.on_conflict = [this](const std::string& m) { messages.push_back(m); };
  }
  // Although const, a call can still lengthen messages, because the callback holds the non-const
  // pointer taken in the constructor.
  Entries Month(int year, int month) const {
    return Readable(MonthHolidays(CalendarMonth(year, month), inputs));
  }

  RuleSet rules;
  EquinoxDays vernal;
  EquinoxDays autumn;
  HolidayInputs inputs;
  // Grows over all calls on this object. Tests that make several calls compare its size, or the
  // growth since an earlier size.
  std::vector<std::string> messages;
};

TEST(MonthHolidays, DefaultListGivesTheHolidaysOf2009) {
  Calendar cal;
  Entries year;
  for (int m = 1; m <= 12; ++m) {
    for (auto& e : cal.Month(2009, m)) year.push_back(e);
  }
  // September shows the order: 9/21 comes from a rule, 9/23 is the computed equinox, and 9/22 can
  // be found only once both are known, so it comes last.
  EXPECT_EQ(year, (Entries{
                      {"2009/01/01", "元旦"},
                      {"2009/01/12", "成人の日"},
                      {"2009/02/11", "建国記念の日"},
                      {"2009/03/20", "春分の日"},
                      {"2009/04/29", "昭和の日"},
                      {"2009/05/03", "憲法記念日"},  // a Sunday: its substitute skips 4 and 5
                      {"2009/05/04", "みどりの日"},
                      {"2009/05/05", "こどもの日"},
                      {"2009/05/06", kFurikae},
                      {"2009/07/20", "海の日"},
                      {"2009/09/21", "敬老の日"},
                      {"2009/09/23", "秋分の日"},
                      {"2009/09/22", kKyujitsu},  // between 敬老の日 and 秋分の日
                      {"2009/10/12", "体育の日"},
                      {"2009/11/03", "文化の日"},
                      {"2009/11/23", "勤労感謝の日"},
                      {"2009/12/23", "天皇誕生日"},
                  }));
  EXPECT_TRUE(cal.messages.empty());
}

TEST(MonthHolidays, WorkedExamplesOfTheDefaultList) {
  Calendar cal;
  // 4 May 2008 is a Sunday; its substitute skips the 5th, and no day lies between holidays.
  EXPECT_EQ(cal.Month(2008, 5), (Entries{{"2008/05/03", "憲法記念日"},
                                         {"2008/05/04", "みどりの日"},
                                         {"2008/05/05", "こどもの日"},
                                         {"2008/05/06", kFurikae}}));
  EXPECT_EQ(cal.Month(2024, 3), (Entries{{"2024/03/20", "春分の日"}}));
  // The computed autumnal day of 2024 is a Sunday.
  EXPECT_EQ(
      cal.Month(2024, 9),
      (Entries{{"2024/09/16", "敬老の日"}, {"2024/09/22", "秋分の日"}, {"2024/09/23", kFurikae}}));
}

TEST(MonthHolidays, DaysAcrossMonthBoundariesBelongToTheirOwnMonth) {
  struct Case {
    std::string rules;
    int year, month;
    Entries expected;
  };
  // A month cannot be computed from its own rules alone. It needs the substitutes that the month
  // before pushes over its end, and the first days of the month after to see whether its last day
  // is enclosed. The rows ask for both sides of a boundary, so a day that is lost or given to both
  // months shows up.
  const Case cases[] = {
      // 31 March 2024 is a Sunday: April gets the substitute, March keeps to its own days.
      {"03/31:月末", 2024, 3, {{"2024/03/31", "月末"}, {"2024/03/20", "春分の日"}}},
      {"03/31:月末", 2024, 4, {{"2024/04/01", kFurikae}}},
      {"03/31:a,04/01:b", 2024, 4, {{"2024/04/01", "b"}, {"2024/04/02", kFurikae}}},
      // A substitute pushed over the month end makes a sandwiched day in the next month.
      {"03/31:a,04/03:b",
       2024,
       4,
       {{"2024/04/03", "b"}, {"2024/04/01", kFurikae}, {"2024/04/02", kKyujitsu}}},
      // 31 December 2023 is a Sunday: the substitute crosses the year.
      {"12/31:大晦日,01/01:元旦", 2023, 12, {{"2023/12/31", "大晦日"}}},
      {"12/31:大晦日,01/01:元旦", 2024, 1, {{"2024/01/01", "元旦"}, {"2024/01/02", kFurikae}}},
      // Sandwiched days whose neighbours lie in two months.
      {"04/29:昭和の日,05/01:メーデー",
       2019,
       4,
       {{"2019/04/29", "昭和の日"}, {"2019/04/30", kKyujitsu}}},
      {"04/29:昭和の日,05/01:メーデー", 2019, 5, {{"2019/05/01", "メーデー"}}},
      {"04/30:a,05/02:b", 2019, 5, {{"2019/05/02", "b"}, {"2019/05/01", kKyujitsu}}},
      // 29 December 2024 is a Sunday; its substitute on the 31st neighbours 1 January 2025.
      {"12/29:a,12/30:b,01/02:c",
       2024,
       12,
       {{"2024/12/29", "a"}, {"2024/12/30", "b"}, {"2024/12/31", kFurikae}}},
      {"12/29:a,12/30:b,01/02:c", 2025, 1, {{"2025/01/02", "c"}, {"2025/01/01", kKyujitsu}}},
      // A fifth Sunday on the last day of May 2020 pushes its substitute into June.
      {"05-5-1:a", 2020, 5, {{"2020/05/31", "a"}}},
      {"05-5-1:a", 2020, 6, {{"2020/06/01", kFurikae}}},
  };
  for (const Case& c : cases) {
    // Each row gets a new Calendar, as its rules come from the row.
    Calendar cal(c.rules);
    EXPECT_EQ(cal.Month(c.year, c.month), c.expected) << c.rules << " " << c.year << "/" << c.month;
  }
}

TEST(MonthHolidays, SandwichedDayNeedsANonSundayAfterIt) {
  // June 2024: the 7th is a Friday, the 9th a Sunday; the Saturday between stays a working day.
  EXPECT_EQ(Calendar("06/07:a,06/09:b").Month(2024, 6),
            (Entries{{"2024/06/07", "a"}, {"2024/06/09", "b"}, {"2024/06/10", kFurikae}}));
  // The sandwiched day itself may be a Sunday (the 9th, between Saturday and Monday), in the
  // year computation too.
  Calendar sunday_between("06/08:a,06/10:b");
  EXPECT_EQ(sunday_between.Month(2024, 6),
            (Entries{{"2024/06/08", "a"}, {"2024/06/10", "b"}, {"2024/06/09", kKyujitsu}}));
  HolidayDays year;
  YearHolidays(std::chrono::year{2024}, sunday_between.inputs, year);
  const auto june9 = std::find_if(year.begin(), year.end(),
                                  [](const HolidayDay& h) { return h.date == Day(2024, 6, 9); });
  ASSERT_NE(june9, year.end());
  EXPECT_TRUE(june9->derived);
  EXPECT_EQ(june9->name, "休日");
  // Sandwiched days come in the order of the holidays before them, not in date order.
  EXPECT_EQ(Calendar("05/20:a,05/22:b,05/03:c,05/05:d").Month(2025, 5),
            (Entries{{"2025/05/20", "a"},
                     {"2025/05/22", "b"},
                     {"2025/05/03", "c"},
                     {"2025/05/05", "d"},
                     {"2025/05/21", kKyujitsu},
                     {"2025/05/04", kKyujitsu}}));
}

TEST(MonthHolidays, RulesOnOneDayLaterNameWinsAndMovesLast) {
  // 05-1-6 is the first Friday of May 2024, the 3rd.
  EXPECT_EQ(Calendar("05/03:a,05/04:b,05-1-6:c").Month(2024, 5),
            (Entries{{"2024/05/04", "b"}, {"2024/05/03", "c"}}));
  // A computed equinox on a rule holiday keeps the rule's name.
  EXPECT_EQ(Calendar("03/20:X").Month(2024, 3), (Entries{{"2024/03/20", "X"}}));
}

TEST(MonthHolidays, RulesThatYieldNoDateThisYear) {
  EXPECT_EQ(Calendar("02/29:閏日").Month(2024, 2), (Entries{{"2024/02/29", "閏日"}}));
  EXPECT_EQ(Calendar("02/29:閏日").Month(2023, 2), Entries{});
  // 2100 is divisible by 100 but not by 400, so it is no leap year.
  EXPECT_EQ(Calendar("02/29:閏日").Month(2100, 2), Entries{});
  EXPECT_EQ(Calendar("05-5-1:a").Month(2024, 5), Entries{});  // May 2024 has four Sundays
  // Weeks count from 1 to 5. A week of 0 or 6 gives no date and is not moved to a neighbouring
  // month.
  EXPECT_EQ(Calendar("05-0-1:a,05-6-1:b").Month(2020, 5), Entries{});
}

TEST(MonthHolidays, NonCanonicalSpecsAreCompiledAndNonSpecsSkipped) {
  // Specs without leading zeros count: 1/5 is 5 January and 9-3-2 is the third Monday of
  // September. The word, the full date, the empty spec and month 13 give no holiday.
  Calendar cal("1/5:a,foo:b,2010/03/21:c,:d,13/01:e,9-3-2:f");
  EXPECT_EQ(cal.Month(2009, 1), (Entries{{"2009/01/05", "a"}}));
  EXPECT_EQ(cal.Month(2009, 9),
            (Entries{{"2009/09/21", "f"}, {"2009/09/23", "秋分の日"}, {"2009/09/22", kKyujitsu}}));
  // Shows that 2010/03/21 was not read as a yearly 03/21, which would have added a second day
  // here.
  EXPECT_EQ(cal.Month(2024, 3), (Entries{{"2024/03/20", "春分の日"}}));
}

TEST(MonthHolidays, EquinoxOnlyFrom1900To2099) {
  // With no rules at all the equinox is the month's only source of holidays, so an empty result
  // means that no day was computed.
  EXPECT_EQ(Calendar("").Month(1900, 3), (Entries{{"1900/03/21", "春分の日"}}));
  EXPECT_EQ(Calendar("").Month(2099, 9), (Entries{{"2099/09/23", "秋分の日"}}));
  EXPECT_EQ(Calendar("").Month(1899, 3), Entries{});
  EXPECT_EQ(Calendar("").Month(2100, 9), Entries{});
}

TEST(MonthHolidays, HolidaysOffGiveNothing) {
  Calendar cal;
  cal.inputs.holidays_on = false;
  // All twelve months are tried because March and September would have a computed equinox even
  // without rules.
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(cal.Month(2009, m), Entries{}) << m;
}

TEST(MonthHolidays, OtherNamesForSubstituteAndSandwichedDays) {
  Calendar cal;
  cal.inputs.substitute_name = "代休";
  cal.inputs.sandwiched_name = "国民の休日";
  // back() finds the derived day because substitutes and sandwiched days come after the other
  // entries, and each of these months has just one.
  EXPECT_EQ(cal.Month(2009, 5).back(),
            (std::pair<std::string, std::string>{"2009/05/06", "\r\n代休"}));
  EXPECT_EQ(cal.Month(2009, 9).back(),
            (std::pair<std::string, std::string>{"2009/09/22", "\r\n国民の休日"}));
}

TEST(MonthHolidays, EquinoxDayFromTheDefinitionFile) {
  Calendar cal;
  cal.vernal.Add(Day(2024, 3, 21), "");
  cal.vernal.Add(Day(2010, 3, 21), "");  // a Sunday
  // The computed day, 2024/09/22, is a Sunday and would bring a substitute on the 23rd. With the
  // file's Monday in its place, the 23rd is the equinox itself and nothing moves.
  cal.autumn.Add(Day(2024, 9, 23), "");
  EXPECT_EQ(cal.Month(2024, 3), (Entries{{"2024/03/21", "春分の日"}}));
  EXPECT_EQ(cal.Month(2025, 3), (Entries{{"2025/03/20", "春分の日"}}));  // other years: computed
  // A file day that falls on a Sunday gives a substitute just as a computed one does.
  EXPECT_EQ(cal.Month(2010, 3), (Entries{{"2010/03/21", "春分の日"}, {"2010/03/22", kFurikae}}));
  EXPECT_EQ(cal.Month(2024, 9), (Entries{{"2024/09/16", "敬老の日"}, {"2024/09/23", "秋分の日"}}));
  EXPECT_TRUE(cal.messages.empty());
}

TEST(MonthHolidays, FileEquinoxOnAHolidayStopsThatMonthOnly) {
  // 10 and 31 March 2024 are Sundays.
  Calendar cal("03/10:S,03/21:X,03/31:E");
  // The clash on the 21st ends the month's computation before substitutes are made. Without it the
  // 10th would give 3/11 and the 31st would give 4/1.
  cal.vernal.Add(Day(2024, 3, 21), "");
  EXPECT_EQ(cal.Month(2024, 3),
            (Entries{{"2024/03/10", "S"}, {"2024/03/21", "X"}, {"2024/03/31", "E"}}));
  EXPECT_EQ(cal.messages,
            (std::vector<std::string>{
                "日付定義ﾌｧｲﾙの春分の日 '2024/03/21' は 他の祝祭日と重複しています。"}));
  // March has no substitutes, so none is pushed into April; only March's own computation reports.
  EXPECT_EQ(cal.Month(2024, 4), Entries{});
  EXPECT_EQ(cal.Month(2024, 2), Entries{});
  // April and February must leave the message count at one, even though March is their neighbour.
  EXPECT_EQ(cal.messages.size(), 1u);

  Calendar autumn("09-3-2:敬老の日");
  autumn.autumn.Add(Day(2009, 9, 21), "");
  // The computed equinox on the 23rd does not return either, and without it the 22nd is not
  // enclosed.
  EXPECT_EQ(autumn.Month(2009, 9), (Entries{{"2009/09/21", "敬老の日"}}));
  EXPECT_EQ(autumn.messages,
            (std::vector<std::string>{
                "日付定義ﾌｧｲﾙの秋分の日 '2009/09/21' は 他の祝祭日と重複しています。"}));
}

// A listing that skips computing the holidays when no message can come of them relies on this:
// whatever the predicate rules out shows nothing, in any month, by the rules or by the law.
TEST(MonthHolidays, OnlyADefinitionFilesEquinoxDayCanShowAMessage) {
  struct Case {
    const char* what;
    std::vector<DateKey> vernal, autumn;
    bool holidays_on, by_law, callback, may_show;
  };
  const Case cases[] = {
      {"no file days", {}, {}, true, false, true, false},
      {"no file days, by the law", {}, {}, true, true, true, false},
      {"a vernal day on a rule's day", {Day(2009, 3, 20)}, {}, true, false, true, true},
      {"an autumn day on a rule's day", {}, {Day(2009, 9, 21)}, true, false, true, true},
      {"an autumn day on the law's 敬老の日", {}, {Day(2009, 9, 21)}, true, true, true, true},
      {"holidays off", {Day(2009, 3, 20)}, {Day(2009, 9, 21)}, false, false, true, false},
      {"no one to show it to", {Day(2009, 3, 20)}, {}, true, false, false, false},
  };
  for (const Case& c : cases) {
    Calendar cal("03/20:記念日,09-3-2:敬老の日");
    for (DateKey day : c.vernal) cal.vernal.Add(day, "");
    for (DateKey day : c.autumn) cal.autumn.Add(day, "");
    cal.inputs.holidays_on = c.holidays_on;
    cal.inputs.by_law = c.by_law;
    if (!c.callback) cal.inputs.on_conflict = nullptr;
    EXPECT_EQ(MayShowEquinoxConflicts(cal.inputs), c.may_show) << c.what;
    for (int m = 1; m <= 12; ++m) cal.Month(2009, m);
    EXPECT_EQ(!cal.messages.empty(), c.may_show && c.callback) << c.what;
  }
}

// A month's window ends with its last day: a file equinox on the first of March is March's alone,
// with one substitute for it when it is a Sunday, as on 1 March 2020.
TEST(MonthHolidays, AFileEquinoxOnTheFirstOfMarchBelongsToMarchAlone) {
  Calendar cal;
  cal.vernal.Add(Day(2020, 3, 1), "");
  EXPECT_EQ(cal.Month(2020, 3), (Entries{{"2020/03/01", "春分の日"}, {"2020/03/02", kFurikae}}));
  EXPECT_EQ(cal.Month(2020, 2), (Entries{{"2020/02/11", "建国記念の日"}}));
  HolidayDays year;
  YearHolidays(std::chrono::year{2020}, cal.inputs, year);
  std::vector<std::string> around;  // the year's holidays from 28 February to 4 March
  for (const HolidayDay& h : year) {
    if (h.date >= Day(2020, 2, 28) && h.date <= Day(2020, 3, 4)) around.push_back(Text(h.date));
  }
  EXPECT_EQ(around, (std::vector<std::string>{"2020/03/01", "2020/03/02"}));
  EXPECT_TRUE(cal.messages.empty());
}

TEST(MonthUserDates, EarlierRuleOnADayStays) {
  // The opposite of MonthHolidays: 05-1-6 is also 3 May 2024, but the first rule keeps the day and
  // its place. User dates get no equinox and no derived days.
  RuleSet users(ParseDefinitionList("05/03:a,05-1-6:c,5/4:d,02/29:閏日,bad:x"));
  EXPECT_EQ(Readable(MonthUserDates(CalendarMonth(2024, 5), users)),
            (Entries{{"2024/05/03", "a"}, {"2024/05/04", "d"}}));
  EXPECT_EQ(Readable(MonthUserDates(CalendarMonth(2024, 2), users)),
            (Entries{{"2024/02/29", "閏日"}}));
  EXPECT_EQ(Readable(MonthUserDates(CalendarMonth(2023, 2), users)), Entries{});
}

TEST(AddMonthHolidays, ReplacesTargetEntriesOfTheSameDay) {
  Calendar cal;
  OrderedDict<DateKey, std::string> target;
  target.Add(Day(2009, 9, 21), "old");
  target.Add(Day(2009, 1, 1), "x");
  AddMonthHolidays(CalendarMonth(2009, 9), cal.inputs, target);
  // The old entry of 9/21 is removed and added anew, so it moves behind 1/1, which belongs to
  // another month and is left alone.
  EXPECT_EQ(target.Keys(), (std::vector<DateKey>{Day(2009, 1, 1), Day(2009, 9, 21),
                                                 Day(2009, 9, 23), Day(2009, 9, 22)}));
  EXPECT_EQ(target.Item(Day(2009, 9, 21)), "敬老の日");
}

TEST(AddMonthUserDates, KeepsTargetEntriesOfTheSameDay) {
  RuleSet users(ParseDefinitionList("05/03:a,05/04:b"));
  OrderedDict<DateKey, std::string> target;
  target.Add(Day(2024, 5, 3), "old");
  AddMonthUserDates(CalendarMonth(2024, 5), users, target);
  // Here the existing entry keeps both its text and its place, and just the missing day is
  // appended.
  EXPECT_EQ(target.Keys(), (std::vector<DateKey>{Day(2024, 5, 3), Day(2024, 5, 4)}));
  EXPECT_EQ(target.Item(Day(2024, 5, 3)), "old");
}

TEST(EquinoxDays, FormulaFrom1900To2099) {
  // Each row holds a year, its vernal day in March and its autumn day in September.
  const int cases[][3] = {{2000, 20, 23}, {2012, 20, 22}, {2023, 21, 23},
                          {2024, 20, 22}, {2025, 20, 23}, {2092, 19, 22}};
  for (const auto& c : cases) {
    EXPECT_EQ(VernalEquinoxDay(c[0]), c[1]) << c[0];
    EXPECT_EQ(AutumnEquinoxDay(c[0]), c[2]) << c[0];
  }
  for (int y = 1900; y <= 2099; ++y) {
    EXPECT_TRUE(VernalEquinoxDay(y) >= 19 && VernalEquinoxDay(y) <= 22) << y;
    EXPECT_TRUE(AutumnEquinoxDay(y) >= 22 && AutumnEquinoxDay(y) <= 24) << y;
  }
  // Zero means that no day is computed. Callers must test for it before building a date.
  for (int y : {1899, 2100, 100, 9999}) {
    EXPECT_EQ(VernalEquinoxDay(y), 0) << y;
    EXPECT_EQ(AutumnEquinoxDay(y), 0) << y;
  }
}

TEST(FurikaeEntry, MarkIsALeadingCrLf) {
  EXPECT_EQ(MakeDerivedHolidayEntry("振替休日"), "\r\n振替休日");
  // An empty name still gives the bare mark, so the entry is recognised as derived.
  EXPECT_EQ(MakeDerivedHolidayEntry(""), "\r\n");
  EXPECT_TRUE(IsDerivedHolidayEntry("\r\n休日"));
  EXPECT_TRUE(IsDerivedHolidayEntry("\r\n"));
  // Only CR LF at the very start counts. Half a mark, a reversed one or one at the end leaves the
  // text a plain name, and GetHolyDayTag returns it unchanged.
  for (std::string_view plain : {"", "\r", "\n", "\n\r休日", "元旦", "元旦\r\n"}) {
    EXPECT_FALSE(IsDerivedHolidayEntry(plain)) << plain;
    EXPECT_EQ(GetHolyDayTag(plain), plain);
  }
  EXPECT_EQ(GetHolyDayTag("\r\n休日"), "休日");
  EXPECT_EQ(GetHolyDayTag("\r\n"), "");
  // One mark is taken off, not every leading line break.
  EXPECT_EQ(GetHolyDayTag("\r\n\r\nx"), "\r\nx");
}

// The holidays of a span of years seen as one timeline: rule and equinox days, then each Sunday
// holiday in date order moving a day off to the next free day, then every free day between two
// holidays that is not followed by a Sunday. Each month computed alone must agree with it.
std::map<DateKey, std::string> Timeline(const RuleSet& rules, int first_year, int last_year) {
  std::map<DateKey, std::string> days;
  for (int y = first_year; y <= last_year; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (const RuleSet::Rule& r : rules.InMonth(std::chrono::month{static_cast<unsigned>(m)})) {
        // Plain assignment lets the later rule name the day, as MonthHolidays does.
        if (auto d = RuleSet::DateIn(r, std::chrono::year{y})) days[*d] = r.name;
      }
    }
    // try_emplace leaves a rule's name in place when the equinox falls on its day. The years must
    // lie within 1900 to 2099, since the equinox functions return 0 outside them.
    days.try_emplace(Day(y, 3, VernalEquinoxDay(y)), "春分の日");
    days.try_emplace(Day(y, 9, AutumnEquinoxDay(y)), "秋分の日");
  }
  // Gathered before any substitute is added, so a substitute that itself lands on a Sunday is not
  // moved again.
  std::vector<DateKey> sundays;
  for (const auto& [d, name] : days) {
    if (Weekday(d) == std::chrono::Sunday) sundays.push_back(d);
  }
  for (DateKey s : sundays) {
    DateKey d = s + std::chrono::days{1};
    while (days.contains(d)) ++d;
    // Stored at once, so the next Sunday of the same run passes this day and takes a later one.
    days[d] = kFurikae;
  }
  std::vector<DateKey> sandwiched;
  // At both ends of the span a neighbouring day may be missing from the map, so the outermost days
  // are not reliable.
  for (DateKey d = Day(first_year, 1, 1); d <= Day(last_year, 12, 31); ++d) {
    const DateKey before = d - std::chrono::days{1}, after = d + std::chrono::days{1};
    if (!days.contains(d) && days.contains(before) && days.contains(after) &&
        Weekday(after) != std::chrono::Sunday) {
      sandwiched.push_back(d);
    }
  }
  for (DateKey d : sandwiched) days[d] = kKyujitsu;
  return days;
}

std::string Join(const RuleDict& rules) {
  std::string out;
  rules.ForEach([&](const std::string& k, const std::string& v) { out += k + ":" + v + ","; });
  return out;
}

TEST(MonthHolidays, EveryMonthAgreesWithTheWholeTimeline) {
  // The fixed seed repeats the same lists on each run with one standard library. Another library
  // may draw other lists, because the distributions are not specified bit for bit.
  std::mt19937 random(20240331);
  std::vector<RuleDict> lists{ParseDefinitionList(kDefaultHolidayList)};
  for (int n = 0; n < 20; ++n) {
    RuleDict& list = lists.emplace_back();
    for (int i = 0; i < 30; ++i) {
      std::array<char, 16> spec{};
      std::uniform_int_distribution<int> month(1, 12), day(1, 31), week(1, 5), wd(1, 7), kind(0, 3);
      // About one rule in four is a weekday rule. The others draw days up to 31 for any month, so
      // specs like 02/30, which have no date, are covered too.
      if (kind(random) == 0) {
        std::snprintf(spec.data(), spec.size(), "%02d-%d-%d", month(random), week(random),
                      wd(random));
      } else {
        std::snprintf(spec.data(), spec.size(), "%02d/%02d", month(random), day(random));
      }
      list.TryAdd(spec.data(), std::string("r").append(std::to_string(i)));
    }
  }
  for (const RuleDict& list : lists) {
    Calendar cal("");
    // The inputs already point at rules, so the assignment is all that is needed.
    cal.rules = RuleSet(list);
    // One year wider on each side than the years compared, so that days carried over New Year are
    // present and the unreliable ends stay out.
    std::map<DateKey, std::string> timeline = Timeline(cal.rules, 2018, 2031);
    for (int y = 2019; y <= 2030; ++y) {
      for (int m = 1; m <= 12; ++m) {
        HolidayList month = MonthHolidays(CalendarMonth(y, m), cal.inputs);
        std::map<DateKey, std::string> got;
        // Fails if a month lists one day twice, which the map alone would hide. The map also drops
        // the order, so this test compares dates and texts only.
        for (const HolidayEntry& e : month) EXPECT_TRUE(got.emplace(e.date, e.text).second);
        std::map<DateKey, std::string> want(
            timeline.lower_bound(Day(y, m, 1)),
            timeline.upper_bound(Day(y, m, DaysIn(CalendarMonth(y, m)))));
        ASSERT_EQ(got, want) << y << "/" << m << " rules " << Join(list);
      }
    }
  }
}

// The year computation against its twelve months, each month's entries in date order, on lists
// of random rules, on the default list with fixed equinox days (one of them clashing with a
// holiday), on a list that strings February together into one run, and at the date range's ends.
Entries MonthsOfTheYear(int year, const HolidayInputs& inputs) {
  Entries out;
  for (int m = 1; m <= 12; ++m) {
    HolidayList month = MonthHolidays(CalendarMonth(year, m), inputs);
    // The year comes in date order while a month puts its derived days last. Dates within a month
    // are distinct, so the sort has a single outcome.
    std::sort(month.begin(), month.end(),
              [](const auto& a, const auto& b) { return a.date < b.date; });
    for (const HolidayEntry& e : month) out.emplace_back(Text(e.date), e.text);
  }
  return out;
}
Entries Year(int year, const HolidayInputs& inputs) {
  // Starts with an unrelated entry to show that YearHolidays replaces what the list held instead
  // of adding to it.
  HolidayDays days{{DateKey{}, "left over", false}};
  YearHolidays(std::chrono::year{year}, inputs, days);
  Entries out;
  for (const HolidayDay& d : days) {
    // The year gives the plain name and a flag. Putting the mark back makes the text comparable
    // with a month's entry.
    out.emplace_back(Text(d.date),
                     d.derived ? MakeDerivedHolidayEntry(d.name) : std::string(d.name));
  }
  return out;
}

TEST(YearHolidays, EveryYearIsItsTwelveMonths) {
  std::mt19937 random(20261224);
  // The second list puts holidays on both sides of New Year, where a year computation has to look
  // into its neighbours.
  std::vector<RuleDict> lists{ParseDefinitionList(kDefaultHolidayList),
                              ParseDefinitionList("01/01:a,12/31:b,12-5-1:c,01-1-1:d")};
  // The reference is used only until the next emplace_back, which may move the lists.
  RuleDict& february = lists.emplace_back();  // every day of February, a run of 28 or 29
  for (int d = 1; d <= 29; ++d) february.Add((d < 10 ? "02/0" : "02/") + std::to_string(d), "f");
  for (int n = 0; n < 30; ++n) {
    RuleDict& list = lists.emplace_back();
    // Weeks 0 and 6 are drawn on purpose: such rules give no date and must be passed over in both
    // computations.
    std::uniform_int_distribution<int> month(1, 12), day(1, 31), week(0, 6), wd(1, 7), kind(0, 3),
        count(5, 60);
    for (int i = 0, rules = count(random); i < rules; ++i) {
      std::array<char, 16> spec{};
      if (kind(random) == 0) {
        std::snprintf(spec.data(), spec.size(), "%02d-%d-%d", month(random), week(random),
                      wd(random));
      } else {
        std::snprintf(spec.data(), spec.size(), "%02d/%02d", month(random), day(random));
      }
      list.Set(spec.data(), std::string("r").append(std::to_string(i)));
    }
  }
  for (const RuleDict& list : lists) {
    Calendar cal("");
    cal.rules = RuleSet(list);
    // A name other than the default shows that the year takes it from the inputs.
    cal.inputs.substitute_name = "代休";
    std::vector<int> years{100, 101, 9998, 9999};
    // The default list is tried for every year and the others for every seventh, 1895, 1902 and so
    // on to 2105. Both go past the equinox formula's years at each end.
    for (int y = 1895; y <= 2105; y += &list == &lists[0] ? 1 : 7) years.push_back(y);
    for (int y : years) {
      ASSERT_EQ(Year(y, cal.inputs), MonthsOfTheYear(y, cal.inputs))
          << y << " rules " << Join(list);
    }
  }

  Calendar fixed;
  fixed.vernal.Add(Day(2010, 3, 22), "");
  fixed.autumn.Add(Day(2009, 9, 21), "");  // 敬老の日: September 2009 stops there
  for (int y : {2008, 2009, 2010, 2011}) {
    const size_t shown = fixed.messages.size();
    Entries months = MonthsOfTheYear(y, fixed.inputs);
    const size_t by_months = fixed.messages.size() - shown;
    EXPECT_EQ(Year(y, fixed.inputs), months) << y;
    // The year must report as often as its twelve months together. For 2009 that is one message
    // from the months and one from the year, so the growth is 2; for the other years it is 0.
    EXPECT_EQ(fixed.messages.size() - shown, 2 * by_months) << y;
  }
  // Both messages belong to 2009. Neither 2008 nor 2010 reports the clash of the year beside it.
  EXPECT_EQ(fixed.messages.size(), 2u);

  fixed.inputs.holidays_on = false;
  EXPECT_EQ(Year(2024, fixed.inputs), Entries{});
}

TEST(MonthHolidays, WithoutDefinitionFileTablesOrRules) {
  RuleSet rules(ParseDefinitionList(kDefaultHolidayList));
  HolidayInputs inputs;  // no equinox tables, as at design time
  inputs.rules = &rules;
  EXPECT_EQ(
      Readable(MonthHolidays(CalendarMonth(2024, 9), inputs)),
      (Entries{{"2024/09/16", "敬老の日"}, {"2024/09/22", "秋分の日"}, {"2024/09/23", kFurikae}}));
  // Without rules the computed equinox remains, and 2024/09/22 is a Sunday, so it still gets its
  // substitute.
  inputs.rules = nullptr;
  EXPECT_EQ(Readable(MonthHolidays(CalendarMonth(2024, 9), inputs)),
            (Entries{{"2024/09/22", "秋分の日"}, {"2024/09/23", kFurikae}}));
}

TEST(MonthHolidays, MonthsAtAndBeyondTheEdgesOfTheDateRange) {
  Calendar cal("01/01:a,12/31:b");
  EXPECT_EQ(MonthHolidays(CalendarMonth(100, 1), cal.inputs).size(),
            1u);  // December of year 99 does not exist
  // December 9999 has no month after it, yet it still returns its own holiday.
  EXPECT_EQ(MonthHolidays(CalendarMonth(9999, 12), cal.inputs).size(), 1u);
  EXPECT_TRUE(MonthHolidays(CalendarMonth(99, 12), cal.inputs).empty());
  EXPECT_TRUE(MonthHolidays(CalendarMonth(10000, 1), cal.inputs).empty());
  // A month number outside 1 to 12 gives an empty list and is not carried over into a neighbouring
  // year.
  EXPECT_TRUE(MonthHolidays(CalendarMonth(2024, 0), cal.inputs).empty());
  EXPECT_TRUE(MonthHolidays(CalendarMonth(2024, 13), cal.inputs).empty());
  EXPECT_TRUE(MonthUserDates(CalendarMonth(2024, 13), cal.rules).empty());
  EXPECT_TRUE(MonthUserDates(CalendarMonth(10000, 1), cal.rules).empty());
}

}  // namespace
}  // namespace velkoro
