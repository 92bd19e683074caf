// The business calendar against a naive day-by-day walk over the published holiday dataset, for
// several sets of weekly days off, closures and open days; the day lists' grammar; the edges of
// the date range.

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <string>

#include "business/business_calendar.h"
#include "dates/calendar_error.h"
#include "holidays/holiday_law.h"
#include "support/holiday_dataset.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

DateKey Day(int y, unsigned m, unsigned d) {
  return DateKey(chr::year{y} / chr::month{m} / chr::day{d});
}

// A month source that yields no holidays, so that in the calendars built on it only the weekly
// days off and the day lists close a day.
HolidayList NoHolidays(chr::year_month) { return {}; }
HolidayList LawHolidays(chr::year_month month) { return MonthHolidaysByLaw(month, {}); }

// Builds a rule set from text. The weekly mask must be one that WeeklyOff::Parse accepts, because
// the optional is dereferenced unchecked. Closures need a name each, while open days may go
// without one.
BusinessRules Rules(std::string_view weekly, bool holidays_closed, std::string_view closed,
                    std::string_view open) {
  BusinessRules rules;
  rules.weekly_off = *WeeklyOff::Parse(weekly);
  rules.holidays_closed = holidays_closed;
  rules.closed.AddList(closed, NameRule::kRequired);
  rules.open.AddList(open, NameRule::kOptional);
  return rules;
}

// Runs the call and returns the fault it threw. When nothing is thrown, ADD_FAILURE has already
// marked the test as failed, so the value returned then cannot make a comparison with
// kBadArguments pass unnoticed. Exceptions of other types go through to the caller.
CalendarFault FaultOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const CalendarError& e) {
    return e.fault();
  }
  ADD_FAILURE() << "no CalendarError";
  return CalendarFault::kBadArguments;
}

TEST(WeeklyOff, ReadsMondayToSundayMasksAndRefusesAWeekWithoutWork) {
  // A default WeeklyOff has Saturday and Sunday off, which the calendar built from BusinessRules{}
  // further down relies on.
  EXPECT_TRUE(WeeklyOff().IsOff(chr::Saturday));
  EXPECT_TRUE(WeeklyOff().IsOff(chr::Sunday));
  EXPECT_FALSE(WeeklyOff().IsOff(chr::Monday));
  // The first character stands for Monday and the seventh for Sunday, so a lone 1 at the end
  // closes Sundays only.
  const std::optional<WeeklyOff> sunday_only = WeeklyOff::Parse("0000001");
  ASSERT_TRUE(sunday_only);
  EXPECT_FALSE(sunday_only->IsOff(chr::Saturday));
  EXPECT_TRUE(sunday_only->IsOff(chr::Sunday));
  const std::optional<WeeklyOff> monday = WeeklyOff::Parse("1000000");
  ASSERT_TRUE(monday);
  EXPECT_TRUE(monday->IsOff(chr::Monday));
  EXPECT_EQ(monday->Mask(), "1000000");
  // In turn: a week with no working day, six characters, eight characters, a foreign letter,
  // nothing at all, and a capital letter O where a zero belongs.
  for (std::string_view bad : {"1111111", "000001", "00000011", "000001x", "", "0000O11"}) {
    EXPECT_FALSE(WeeklyOff::Parse(bad)) << bad;
  }
}

TEST(DayList, ReadsEveryFormOfSpecInItsCanonicalSpelling) {
  DayList list;
  // Short months and days are padded to two digits, while in the form month-week-weekday only the
  // month is: 9-3-2 becomes 09-3-2. Its weekday digit counts Sunday as 1, so 2 is Monday and this
  // entry is the third Monday of September.
  list.AddList("1/5:a,12/29..01/03:年末年始,2027/3/6:b,9-3-2:c,2026/12/28..2027/01/04:d", NameRule::kRequired);
  std::vector<std::string> canonical;
  for (const DayList::Entry& e : list.entries()) canonical.push_back(e.canonical);
  EXPECT_EQ(canonical, (std::vector<std::string>{"01/05", "12/29..01/03", "2027/03/06", "09-3-2",
                                                 "2026/12/28..2027/01/04"}));
  EXPECT_EQ(list.entries()[1].name, "年末年始");
  // The range over the year end covers both of its ends and nothing between them and them.
  EXPECT_EQ(list.Find(Day(2026, 12, 29))->name, "年末年始");
  // A range written without years comes back every year, hence a match in 2030 as well as in 2026.
  EXPECT_EQ(list.Find(Day(2030, 1, 3))->name, "年末年始");
  EXPECT_EQ(list.Find(Day(2030, 12, 28)), nullptr);
  EXPECT_EQ(list.Find(Day(2027, 1, 4))->name, "d");
  // A range written with years holds for those years only. The recurring year-end range does not
  // help either, since it stops on 3 January.
  EXPECT_EQ(list.Find(Day(2028, 1, 4)), nullptr);
  EXPECT_EQ(list.Find(Day(2026, 9, 21))->name, "c");  // the third Monday
  EXPECT_EQ(list.Find(Day(2026, 9, 14)), nullptr);
}

TEST(DayList, RefusesFaultyEntriesWithTheEntryAsWritten) {
  // The entry field is the faulty entry exactly as it stood in the list, which the error must hand
  // back as its only word, with any leading space or unpadded digit kept.
  struct Case {
    std::string_view list;
    NameRule names;
    CalendarFault fault;
    std::string entry;
  };
  // The format faults cover an impossible month, a missing and an empty name where one is
  // required, a range that runs backwards, a range with a year on one end only, a range of weekday
  // specs and a leading space. The duplicates are spelled differently but share a canonical form:
  // 1/5 and 01/05 are the same day, so the second one is the entry reported.
  const Case cases[] = {
      {"13/01:x", NameRule::kRequired, CalendarFault::kDefinitionFormat, "13/01:x"},
      {"12/29", NameRule::kRequired, CalendarFault::kDefinitionFormat, "12/29"},
      {"12/29:", NameRule::kRequired, CalendarFault::kDefinitionFormat, "12/29:"},
      {"2027/01/05..2027/01/04:x", NameRule::kRequired, CalendarFault::kDefinitionFormat,
       "2027/01/05..2027/01/04:x"},
      {"12/29..2027/01/03:x", NameRule::kRequired, CalendarFault::kDefinitionFormat,
       "12/29..2027/01/03:x"},
      {"01-0-2..01-2-2:x", NameRule::kRequired, CalendarFault::kDefinitionFormat,
       "01-0-2..01-2-2:x"},
      {" 12/29:x", NameRule::kRequired, CalendarFault::kDefinitionFormat, " 12/29:x"},
      {"1/5:a,01/05:b", NameRule::kOptional, CalendarFault::kDefinitionDuplicate, "01/05:b"},
      {"9-3-2,09-3-2", NameRule::kOptional, CalendarFault::kDefinitionDuplicate, "09-3-2"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh list, so that nothing accepted in one case can count as a duplicate
    // in the next.
    DayList list;
    try {
      list.AddList(c.list, c.names);
      ADD_FAILURE() << c.list << " was accepted";
    } catch (const CalendarError& e) {
      EXPECT_EQ(e.fault(), c.fault) << c.list;
      EXPECT_EQ(e.words(), std::vector<std::string>{c.entry}) << c.list;
    }
  }
  // The counterpart to the refusals above: a day without a name is accepted when names are
  // optional.
  DayList open;
  open.AddList("2027/03/06", NameRule::kOptional);
  EXPECT_EQ(open.entries().size(), 1u);
}

TEST(DayList, GivesTheDaysOfAYearAsTheDayByDayTestTakesThemIn) {
  // Every form of spec, with 29 February at either end of a range and ranges over the year end
  // and over several years, in leap years, common years and the range's first and last years.
  DayList list;
  // Entry e runs from March round to the end of February and so meets the year end in the middle,
  // f is a range of one day that exists in leap years only, and j and k touch the two ends of the
  // date range.
  list.AddList("02/29:a,01/05:b,12/29..01/03:c,02/29..03/02:d,03/01..02/29:e,02/29..02/29:f,"
               "11-4-5:g,02-5-2:h,2024/02/29:i,0100/01/01..0101/03/01:j,9998/12/30..9999/12/31:k,"
               "2023/12/31..2024/01/01:l,01/01..12/31:m",
               NameRule::kRequired);
  // 1900 is a common year although 4 divides it, and 2000 is a leap year because 400 divides it.
  // 100 and 9999 are the outermost years, where a range over the year end has no neighbouring year
  // inside the date range.
  for (int year : {100, 101, 1900, 2000, 2023, 2024, 9999}) {
    const DateKey first = Day(year, 1, 1);
    const DateKey last = Day(year, 12, 31);
    for (const DayList::Entry& e : list.entries()) {
      std::vector<DateKey> walked;
      // Before the loop ends, d steps one day past last. For 9999 that is a day beyond the date
      // range, which DateKey has to be able to hold.
      for (DateKey d = first; d <= last; ++d) {
        if (SpecCovers(e.spec, d)) walked.push_back(d);
      }
      std::vector<DateKey> ranged;
      for (const DayRange& range : SpecDaysIn(e.spec, chr::year{year})) {
        // The ranges must come in ascending order without overlapping, but they may touch: one
        // ending on 28 February and the next starting on 1 March would pass.
        ASSERT_TRUE(ranged.empty() || ranged.back() < range.from) << e.canonical << " " << year;
        for (DateKey d = range.from; d <= range.to; ++d) ranged.push_back(d);
      }
      EXPECT_EQ(ranged, walked) << e.canonical << " " << year;
    }
  }
}

// A rule set with the same rules written as plain predicates for the naive walk.
struct RuleCase {
  std::string_view name;
  std::string_view weekly;
  // When false, a holiday closes nothing by itself, and the day is judged by the closures and the
  // weekly days off alone.
  bool holidays_closed;
  std::string_view closed;
  std::string_view open;
  // The naive reading of the lists: a closure's name, and whether a day is open.
  std::function<std::optional<std::string>(const chr::year_month_day&)> naive_closure;
  std::function<bool(const chr::year_month_day&)> naive_open;
};

unsigned M(const chr::year_month_day& d) { return static_cast<unsigned>(d.month()); }
unsigned D(const chr::year_month_day& d) { return static_cast<unsigned>(d.day()); }

// Each rule is written twice, once as text for the calendar and once as a predicate for the walk.
// Whoever changes a list must change its predicate too, or the two sides disagree for reasons that
// have nothing to do with the calendar.
std::vector<RuleCase> RuleCases() {
  return {
      {"default", "0000011", true, "", "", [](auto&) { return std::optional<std::string>(); },
       [](auto&) { return false; }},
      {"sunday-only with year-end and obon closures and a working saturday", "0000001", true,
       "12/29..01/03:年末年始,08/13..08/15:お盆", "2027/03/06:出勤日,2001/01/02",
       [](const chr::year_month_day& d) -> std::optional<std::string> {
         // The range crosses the year end, so as a plain predicate it takes two tests: the last
         // days of December, or the first three of January.
         if ((M(d) == 12 && D(d) >= 29) || (M(d) == 1 && D(d) <= 3)) return "年末年始";
         if (M(d) == 8 && D(d) >= 13 && D(d) <= 15) return "お盆";
         return std::nullopt;
       },
       [](const chr::year_month_day& d) {
         // The second open day, 2 January 2001, lies inside the recurring closure 12/29..01/03,
         // which checks that an open day beats a closure.
         return d == Day(2027, 3, 6).YearMonthDay() || d == Day(2001, 1, 2).YearMonthDay();
       }},
      {"a shop open on holidays, closed mondays and on stocktaking fridays", "1000000", false,
       "06-2-6:棚卸,2000/05/01..2000/05/10:改装", "01/02:初売り",
       [](const chr::year_month_day& d) -> std::optional<std::string> {
         // The second Friday of a month falls on one of the days 8 to 14, so the weekday and those
         // bounds are enough. In June 2000 that is the 9th.
         if (M(d) == 6 && chr::weekday{chr::sys_days{d}} == chr::Friday && D(d) > 7 && D(d) <= 14)
           return "棚卸";
         if (d.year() == chr::year{2000} && M(d) == 5 && D(d) <= 10) return "改装";
         return std::nullopt;
       },
       [](const chr::year_month_day& d) { return M(d) == 1 && D(d) == 2; }},
      {"odd weekdays off, a closure over a year end, leap days", "0110000", true,
       "1999/12/20..2000/01/10:移行,02/29:閏日", "",
       [](const chr::year_month_day& d) -> std::optional<std::string> {
         const DateKey k(d);
         // Compared as whole dates, since this closure belongs to one particular year end and a
         // test on month and day alone would repeat it every year.
         if (k >= Day(1999, 12, 20) && k <= Day(2000, 1, 10)) return "移行";
         if (M(d) == 2 && D(d) == 29) return "閏日";
         return std::nullopt;
       },
       [](auto&) { return false; }},
  };
}

// Holds the calendar under test, fed with holidays computed by law, next to answers taken from the
// published dataset and the plain predicates. A mistake in the law's holidays therefore shows up
// here as well as one in the calendar.
class BusinessCalendarAgainstNaiveWalk : public testing::TestWithParam<RuleCase> {
 protected:
  static constexpr int kFirstYear = 1970;
  static constexpr int kLastYear = 2050;

  void SetUp() override {
    const std::string path = test::HolidayDatasetPath();
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so the bodies may use
    // calendar_ and naive_open_ without checking that they were filled.
    if (!std::filesystem::exists(path)) {
      GTEST_SKIP() << "the dataset of @holiday-jp/holiday_jp is not installed at " << path
                   << "; configure the build again with the registry reachable";
    }
    dataset_ = test::ReadHolidayDataset(path);
    // A dataset that was read as empty or nearly so would leave the walk without holidays and
    // produce thousands of misleading mismatches, so it stops the test here.
    ASSERT_GT(dataset_.size(), 1000u);
    const RuleCase& c = GetParam();
    // The calendar sits in an optional because its rules depend on the test parameter and are put
    // together only now.
    calendar_.emplace(Rules(c.weekly, c.holidays_closed, c.closed, c.open), LawHolidays);
    // The walks below look a day up many times: each day's naive answer is taken once.
    for (DateKey day = First(); day <= Last(); ++day) {
      naive_open_.push_back(NaiveStatus(day).IsBusinessDay());
    }
  }

  // Everything the naive walk knows of a day, from the dataset and the plain predicates.
  DayStatus NaiveStatus(DateKey day) const {
    // The order of the checks is the order of precedence: an open day beats everything, then come
    // holidays, closures and weekly days off. 1 January in the second rule set is both a holiday
    // and inside the year-end closure, and must be reported as a holiday.
    const RuleCase& c = GetParam();
    const chr::year_month_day date = day.YearMonthDay();
    if (c.naive_open(date)) return {};
    if (c.holidays_closed) {
      if (auto it = dataset_.find(test::IsoDate(day)); it != dataset_.end()) {
        return {ClosedKind::kHoliday, it->second};
      }
    }
    if (std::optional<std::string> name = c.naive_closure(date)) {
      return {ClosedKind::kClosure, *name};
    }
    const std::string mask(c.weekly);
    // Subtracting weekdays gives 0 to 6 days and wraps around the week, so Monday yields 0 and
    // Sunday 6, which are the positions in the Monday-first mask.
    const auto monday_first = static_cast<size_t>((day.Weekday() - chr::Monday).count());
    if (mask[monday_first] == '1') return {ClosedKind::kWeeklyOff, "週休日"};
    return {};
  }
  bool NaiveOpen(DateKey day) const {
    // The index is not checked, so the day must lie between First() and Last(). Callers either
    // test Inside first or stay well clear of both ends.
    return naive_open_[static_cast<size_t>((day - First()).count())];
  }
  static bool Inside(DateKey day) { return day >= First() && day <= Last(); }
  static DateKey First() { return Day(kFirstYear, 1, 1); }
  static DateKey Last() { return Day(kLastYear, 12, 31); }

  std::map<std::string, std::string> dataset_;
  std::optional<BusinessCalendar> calendar_;
  std::vector<bool> naive_open_;  // from First() on
};

TEST_P(BusinessCalendarAgainstNaiveWalk, ClassifiesEveryDayAsTheWalkDoes) {
  for (DateKey day = First(); day <= Last(); ++day) {
    const DayStatus naive = NaiveStatus(day);
    ASSERT_EQ(calendar_->IsBusinessDay(day), naive.IsBusinessDay()) << test::IsoDate(day);
    // The dataset names some holidays otherwise; the kind of closure must agree.
    const DayStatus ours = calendar_->StatusOf(day);
    ASSERT_EQ(ours.kind, naive.kind) << test::IsoDate(day) << " " << ours.reason;
    if (naive.kind != ClosedKind::kHoliday) {
      EXPECT_EQ(ours.reason, naive.reason) << test::IsoDate(day);
    }
  }
  // Both ends of the span belong to it. Only the number of closed days is compared here, the kind
  // and reason of each having been checked day by day above.
  std::vector<ClosedDay> closed = calendar_->ClosedDays(Day(2000, 1, 1), Day(2000, 12, 31));
  size_t naive_count = 0;
  for (DateKey day = Day(2000, 1, 1); day <= Day(2000, 12, 31); ++day) {
    if (!NaiveOpen(day)) ++naive_count;
  }
  EXPECT_EQ(closed.size(), naive_count);
}

TEST_P(BusinessCalendarAgainstNaiveWalk, CountsAndMovesAsTheWalkDoes) {
  // A fixed seed, so that a failing run can be repeated with the same questions.
  std::mt19937 random(21);
  const auto span = static_cast<int>((Last() - First()).count());
  std::uniform_int_distribution<int> offset(0, span);
  for (int i = 0; i < 400; ++i) {
    const DateKey a = First() + chr::days{offset(random)};
    const DateKey b = First() + chr::days{offset(random)};
    // The count includes both ends, so a span of one day gives 1 or 0. When b comes before a, the
    // same days are counted and the sign is turned round.
    int64_t naive = 0;
    for (DateKey d = std::min(a, b); d <= std::max(a, b); ++d) naive += NaiveOpen(d) ? 1 : 0;
    if (b < a) naive = -naive;
    ASSERT_EQ(calendar_->BusinessDaysBetween(a, b), naive)
        << test::IsoDate(a) << ".." << test::IsoDate(b);
  }
  // Moves of a few days and of decades, forwards and backwards, from business and closed days.
  std::uniform_int_distribution<int> steps(-12000, 12000);
  for (int i = 0; i < 400; ++i) {
    const DateKey start = First() + chr::days{offset(random)};
    // Every fourth move is cut down to between -8 and 8 steps, zero included. The others may reach
    // up to 12000 business days.
    const int n = i % 4 == 0 ? steps(random) % 9 : steps(random);
    DateKey naive = start;
    // Only business days use up a step, and the start itself is not counted. With n at zero the
    // loop does not run, so even a closed start must come back unchanged.
    for (int left = std::abs(n); left > 0 && Inside(naive);) {
      naive += chr::days{n > 0 ? 1 : -1};
      // Inside has to be asked first, because NaiveOpen would otherwise index outside its vector
      // on the step that leaves the range.
      if (Inside(naive) && NaiveOpen(naive)) --left;
    }
    // The walk ran out of its own years and has no answer. The calendar covers far more years and
    // may well have one, so the case is dropped.
    if (!Inside(naive)) continue;
    ASSERT_EQ(calendar_->AddBusinessDays(start, n), naive) << test::IsoDate(start) << " " << n;
  }
}

TEST_P(BusinessCalendarAgainstNaiveWalk, RollsAndFindsTheNthDayAsTheWalkDoes) {
  // This walk does not test for the ends of the range. The loop below therefore leaves a full year
  // free at either end, so that the nearest business day is found before the vector runs out.
  auto walk = [&](DateKey day, int step) {
    while (!NaiveOpen(day)) day += chr::days{step};
    return day;
  };
  auto month_of = [](DateKey d) { return d.YearMonthDay().year() / d.YearMonthDay().month(); };
  for (DateKey day = Day(1971, 1, 1); day <= Day(2049, 12, 31); ++day) {
    const DateKey following = walk(day, 1);
    const DateKey preceding = walk(day, -1);
    // The modified rules turn back when the plain roll leaves the month. With weekends off,
    // Saturday 31 January 2026 would roll to Monday 2 February, so modified following gives Friday
    // 30 January. Year and month are compared together.
    const bool stays = month_of(following) == month_of(day);
    const bool stays_back = month_of(preceding) == month_of(day);
    ASSERT_EQ(calendar_->RollBusinessDay(day, RollRule::kFollowing), following);
    ASSERT_EQ(calendar_->RollBusinessDay(day, RollRule::kPreceding), preceding);
    ASSERT_EQ(calendar_->RollBusinessDay(day, RollRule::kModifiedFollowing),
              stays ? following : preceding)
        << test::IsoDate(day);
    // The mirror case: with weekends off, Saturday 1 August 2026 would roll back to Friday 31
    // July, so modified preceding goes on to Monday 3 August.
    ASSERT_EQ(calendar_->RollBusinessDay(day, RollRule::kModifiedPreceding),
              stays_back ? preceding : following)
        << test::IsoDate(day);
  }
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    for (unsigned m = 1; m <= 12; ++m) {
      const chr::year_month month = chr::year{year} / chr::month{m};
      std::vector<DateKey> open;
      for (DateKey d = DateKey(month / 1); d <= DateKey(chr::year_month_day{month / chr::last}); ++d) {
        if (NaiveOpen(d)) open.push_back(d);
      }
      const auto count = static_cast<int64_t>(open.size());
      // Positions from both ends of the month. The value count names the last business day from
      // the front, which must be the same day that -1 finds from the back.
      for (int64_t n : {int64_t{1}, int64_t{2}, int64_t{10}, int64_t{-1}, int64_t{-3}, count}) {
        if (n > count || -n > count) continue;
        // Positive positions start at 1 and negative ones at the month's end: with 20 business
        // days, -1 is open[19] and -3 is open[17].
        const DateKey expected = n > 0 ? open[static_cast<size_t>(n - 1)]
                                       : open[static_cast<size_t>(count + n)];
        ASSERT_EQ(calendar_->NthBusinessDay(month, n), expected) << year << "-" << m << " " << n;
      }
      // One step beyond the month's business days in either direction is refused, not carried over
      // into the neighbouring month.
      EXPECT_EQ(FaultOf([&] { calendar_->NthBusinessDay(month, count + 1); }),
                CalendarFault::kBadArguments);
      EXPECT_EQ(FaultOf([&] { calendar_->NthBusinessDay(month, -count - 1); }),
                CalendarFault::kBadArguments);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, BusinessCalendarAgainstNaiveWalk, testing::ValuesIn(RuleCases()),
                         [](const testing::TestParamInfo<RuleCase>& param) {
                           // Test names in googletest may hold only letters, digits and
                           // underscores, so the index is used in place of the descriptive names
                           // with their spaces and hyphens.
                           return "set" + std::to_string(param.index);
                         });

TEST(BusinessCalendar, AnswersTheSameWhicheverYearItIsFirstAsked) {
  // The cache grows from the first year asked at either end: answers must not depend on where
  // it started.
  const BusinessRules rules = Rules("0000011", true, "12/29..01/03:年末年始", "");
  BusinessCalendar from_past(rules, LawHolidays);
  BusinessCalendar from_future(rules, LawHolidays);
  // This question and the next place each calendar's first known year, 1900 for one and 2200 for
  // the other, before both are asked the same things.
  EXPECT_EQ(from_past.BusinessDaysBetween(Day(1900, 1, 4), Day(1900, 1, 4)), 1);
  EXPECT_EQ(from_future.BusinessDaysBetween(Day(2200, 6, 1), Day(2200, 6, 1)), 0);  // a Sunday
  // The second span runs backwards, so the negative counts are compared too.
  for (auto [a, b] : {std::pair{Day(1950, 3, 1), Day(2150, 3, 1)},
                      std::pair{Day(2199, 12, 31), Day(1901, 1, 1)}}) {
    EXPECT_EQ(from_past.BusinessDaysBetween(a, b), from_future.BusinessDaysBetween(a, b));
  }
  // 30000 business days take well over a century, so the move crosses many years in which it has
  // to find the right one.
  EXPECT_EQ(from_past.AddBusinessDays(Day(2026, 5, 7), -30000),
            from_future.AddBusinessDays(Day(2026, 5, 7), -30000));
}

TEST(BusinessCalendar, RefusesAnswersBeyondTheDateRangeRatherThanGivingAWrongDay) {
  // Default rules and no holidays leave Saturday and Sunday as the only closed days, which is what
  // the weekday walk below assumes.
  BusinessCalendar calendar(BusinessRules{}, NoHolidays);
  const DateKey first = Day(100, 1, 1);
  const DateKey last = Day(9999, 12, 31);  // a Friday
  EXPECT_EQ(calendar.AddBusinessDays(last, -1), Day(9999, 12, 30));
  EXPECT_EQ(FaultOf([&] { calendar.AddBusinessDays(last, 1); }), CalendarFault::kResultOutOfRange);
  EXPECT_EQ(FaultOf([&] { calendar.AddBusinessDays(first, -1); }),
            CalendarFault::kResultOutOfRange);
  // The range holds about 9900 years of some 261 weekdays, roughly 2.6 million, so three million
  // steps from its first day must run out.
  EXPECT_EQ(FaultOf([&] { calendar.AddBusinessDays(first, 3'000'000); }),
            CalendarFault::kResultOutOfRange);
  // Adding such a step to a running count would overflow, as would negating the smallest value.
  // Both must end in the fault and not wrap round to some day inside the range.
  for (int64_t huge : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
    EXPECT_EQ(FaultOf([&] { calendar.AddBusinessDays(Day(2027, 1, 4), huge); }),
              CalendarFault::kResultOutOfRange);
  }
  // A question about a day outside the range is a bad argument, whereas a move that starts inside
  // and leaves it is a result out of range.
  EXPECT_EQ(FaultOf([&] { calendar.IsBusinessDay(first - chr::days{1}); }),
            CalendarFault::kBadArguments);
  // The whole range counted at once, against the walk.
  int64_t naive = 0;
  for (DateKey d = first; d <= last; ++d) {
    const chr::weekday w = d.Weekday();
    naive += w != chr::Saturday && w != chr::Sunday ? 1 : 0;
  }
  EXPECT_EQ(calendar.BusinessDaysBetween(first, last), naive);
  // A move does not count its starting day, the total does. From a business day it takes one step
  // fewer than the total: Monday to Friday is five days but four steps. From a closed first day it
  // takes the full number.
  EXPECT_EQ(calendar.AddBusinessDays(first, naive - 1 + (calendar.IsBusinessDay(first) ? 0 : 1)),
            last);

  BusinessCalendar closed_to_the_end(Rules("0000011", true, "9999/12/01..9999/12/31:閉店", ""),
                                     NoHolidays);
  // 6 December has no business day after it within the range. The modified rule treats that like
  // leaving the month and falls back to the last day of November, while the plain rule below has
  // to give up.
  EXPECT_EQ(closed_to_the_end.RollBusinessDay(Day(9999, 12, 6), RollRule::kModifiedFollowing),
            Day(9999, 11, 30));
  EXPECT_EQ(FaultOf([&] { closed_to_the_end.RollBusinessDay(Day(9999, 12, 6), RollRule::kFollowing); }),
            CalendarFault::kResultOutOfRange);
  // December has no business day at all here, so even its first one is a bad argument.
  EXPECT_EQ(FaultOf([&] { closed_to_the_end.NthBusinessDay(chr::year{9999} / 12, 1); }),
            CalendarFault::kBadArguments);
}

// The whole date range walked day by day with the rules as plain predicates and the law's
// holidays, against a calendar asked in a scattered order, so that its runs of years start far
// apart, grow towards each other and join.
// A day as the walk reads it: plain numbers, so that walking four million days stays quick.
struct WalkedDay {
  int year;
  unsigned month;
  unsigned day;
  unsigned weekday;  // C encoding, Sunday 0
};

struct FarCase {
  std::string_view weekly;
  std::string_view closed;
  std::string_view open;
  // Covers the closure list only. SetUp adds the holidays and the weekly days off to it, and
  // naive_open then overrides all three.
  std::function<bool(const WalkedDay&)> naive_closed;
  std::function<bool(const WalkedDay&)> naive_open;
};

std::vector<FarCase> FarCases() {
  constexpr unsigned kThursday = 4;
  return {
      {"0000011", "12/29..01/03:年末年始", "",
       [](const WalkedDay& d) { return (d.month == 12 && d.day >= 29) || (d.month == 1 && d.day <= 3); },
       [](const WalkedDay&) { return false; }},
      {"0000001",
       "0100/01/01..0100/01/10:創業,9999/12/24..9999/12/31:閉店,02/29:閏日,11-4-5:感謝,"
       "5000/03/01..5001/02/28:改装",
       "9999/12/26:最終出勤,0100/01/03,01/05:初売り",
       [](const WalkedDay& d) {
         // The fourth Thursday is the one on a day from 22 to 28. The spec 11-4-5 writes Thursday
         // as 5 because it counts Sunday as 1, while the C encoding used here starts from 0.
         const bool thanks = d.month == 11 && d.weekday == kThursday && d.day > 21 && d.day <= 28;
         return (d.year == 100 && d.month == 1 && d.day <= 10) ||
                (d.year == 9999 && d.month == 12 && d.day >= 24) || (d.month == 2 && d.day == 29) ||
                thanks || (d.year == 5000 && d.month >= 3) || (d.year == 5001 && d.month <= 2);
       },
       [](const WalkedDay& d) {
         // Both dated open days are Sundays inside a closure, at the far ends of the range, so
         // they must win over the weekly day off and the closure at once.
         return (d.year == 9999 && d.month == 12 && d.day == 26) ||
                (d.year == 100 && d.month == 1 && d.day == 3) || (d.month == 1 && d.day == 5);
       }},
  };
}

// The law's holidays of every month of the date range, computed once for the walk and the
// calendars alike: the holidays are the law's tests' business, the counts are these tests'.
const HolidayList& LawHolidaysKept(chr::year_month month) {
  // Computed on the first call and kept until the program ends, so the references handed out stay
  // valid for every calendar and test.
  static const std::vector<HolidayList> kept = [] {
    std::vector<HolidayList> months;
    for (int y = kMinDateYear; y <= kMaxDateYear; ++y) {
      for (unsigned m = 1; m <= 12; ++m) months.push_back(LawHolidays(chr::year{y} / chr::month{m}));
    }
    return months;
  }();
  // The months lie in the order in which the loops above append them, twelve to a year. Counting
  // from year 100, March of year 101 is at 1 * 12 + 3 - 1 = 14.
  const auto index = (YearNumber(month.year()) - kMinDateYear) * 12 + MonthNumber(month.month()) - 1;
  return kept[static_cast<size_t>(index)];
}

// Keeps running totals of business days instead of one answer per day, so that a count is a
// subtraction and a move a binary search. Without this, hundreds of questions over thousands of
// years would each need a long walk.
class FarSpansAgainstNaiveWalk : public testing::TestWithParam<FarCase> {
 protected:
  void SetUp() override {
    const FarCase& c = GetParam();
    // The difference of the two dates is one less than the number of days, and the totals need one
    // more entry than there are days because of the zero in front.
    before_.reserve(static_cast<size_t>((kLast - kFirst).count()) + 2);
    before_.push_back(0);
    std::array<bool, 7> weekly_off{};  // by C encoding
    // Turns the Monday-first mask into the C encoding: position 0 goes to index 1 for Monday, and
    // position 6 wraps to index 0 for Sunday.
    for (unsigned i = 0; i < 7; ++i) weekly_off[(i + 1) % 7] = c.weekly[i] == '1';
    // The weekday is carried along day by day and not derived from each date. It starts from the
    // weekday of kFirst, so kFirst must be 1 January of kMinDateYear.
    WalkedDay walked{0, 0, 0, kFirst.Weekday().c_encoding()};
    for (walked.year = kMinDateYear; walked.year <= kMaxDateYear; ++walked.year) {
      for (walked.month = 1; walked.month <= 12; ++walked.month) {
        const chr::year_month month = chr::year{walked.year} / chr::month{walked.month};
        // 32 places, so that the day of the month serves as the index without an offset.
        std::array<bool, 32> holiday{};
        for (const HolidayEntry& e : LawHolidaysKept(month)) {
          holiday[static_cast<unsigned>(e.date.YearMonthDay().day())] = true;
        }
        const unsigned days = static_cast<unsigned>((month / chr::last).day());
        for (walked.day = 1; walked.day <= days; ++walked.day) {
          const bool closed =
              holiday[walked.day] || c.naive_closed(walked) || weekly_off[walked.weekday];
          // Each entry adds the day just walked to the total before it. An open day counts even
          // when a holiday, a closure or the weekly mask would close it.
          before_.push_back(before_.back() + (c.naive_open(walked) || !closed ? 1 : 0));
          walked.weekday = (walked.weekday + 1) % 7;
        }
      }
    }
  }

  static size_t Index(DateKey day) { return static_cast<size_t>((day - kFirst).count()); }
  // The business days of a..b (a <= b), and whether a day is one.
  int64_t Count(DateKey a, DateKey b) const { return before_[Index(b) + 1] - before_[Index(a)]; }
  bool Open(DateKey day) const { return Count(day, day) == 1; }
  // The n-th business day after day (n > 0) or before it (n < 0); nothing beyond the range.
  std::optional<DateKey> Moved(DateKey day, int64_t n) const {
    const size_t at = Index(day);
    if (n > 0) {
      // The first k with before_[k] reaching the target is the day after the one sought.
      const int64_t target = before_[at + 1] + n;
      auto k = std::lower_bound(before_.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                                before_.end(), target);
      if (k == before_.end()) return std::nullopt;
      return kFirst + chr::days{k - before_.begin() - 1};
    }
    // The base is now the total before the day. The first entry above the target belongs to the
    // day after the one sought: with totals 0, 1, 1, 2 and one step back from day 2, the target is
    // 1 - 1 = 0, exceeded at k = 1, which is day 0. A negative target means that too few business
    // days lie before.
    const int64_t target = before_[at] + n;
    if (target < 0) return std::nullopt;
    auto k = std::upper_bound(before_.begin(), before_.end(), target);
    return kFirst + chr::days{k - before_.begin() - 1};
  }

  void ExpectMove(const BusinessCalendar& calendar, DateKey day, int64_t n) const {
    // Zero steps are settled here because Moved would take its backward branch and, from a closed
    // day, land on the next business day instead of staying put.
    if (std::optional<DateKey> naive = n == 0 ? std::optional(day) : Moved(day, n)) {
      // A failed ASSERT in a helper returns from the helper alone, so the questions after it are
      // still asked.
      ASSERT_EQ(calendar.AddBusinessDays(day, n), *naive) << test::IsoDate(day) << " " << n;
    } else {
      ASSERT_EQ(FaultOf([&] { calendar.AddBusinessDays(day, n); }),
                CalendarFault::kResultOutOfRange)
          << test::IsoDate(day) << " " << n;
    }
  }
  void ExpectCount(const BusinessCalendar& calendar, DateKey a, DateKey b) const {
    const int64_t naive = a <= b ? Count(a, b) : -Count(b, a);
    ASSERT_EQ(calendar.BusinessDaysBetween(a, b), naive)
        << test::IsoDate(a) << ".." << test::IsoDate(b);
  }

  // Scattered questions, each against the walk.
  void AskScattered(const BusinessCalendar& calendar) const;

  static inline const DateKey kFirst = Day(100, 1, 1);
  static inline const DateKey kLast = Day(9999, 12, 31);
  std::vector<int32_t> before_;  // before_[i]: the business days among the range's first i days
};

TEST_P(FarSpansAgainstNaiveWalk, ScatteredQuestionsAnswerAsTheWalkDoes) {
  const FarCase& c = GetParam();
  // The days of a year read from its twelve months, and from the law's year at once.
  const BusinessCalendar by_months(Rules(c.weekly, true, c.closed, c.open), LawHolidaysKept);
  // Takes the same month source as well as a source that fills a whole year's holidays in one
  // call. Both calendars must answer alike.
  const BusinessCalendar by_years(
      Rules(c.weekly, true, c.closed, c.open), LawHolidaysKept,
      [days = HolidayDays{}](chr::year year, std::vector<DateKey>& out) mutable {
        // The buffer lives in the closure and is used again from year to year, which is why the
        // lambda is mutable. The caller's vector is emptied before it is filled, so that it holds
        // this year's days only.
        YearHolidaysByLaw(year, {}, days);
        out.clear();
        for (const HolidayDay& day : days) out.push_back(day.date);
      });
  for (const BusinessCalendar* calendar : {&by_months, &by_years}) {
    SCOPED_TRACE(calendar == &by_months ? "by months" : "by years");
    AskScattered(*calendar);
  }
}

void FarSpansAgainstNaiveWalk::AskScattered(const BusinessCalendar& calendar) const {
  // This year first, as a control has it after painting its page; then the far questions.
  EXPECT_EQ(calendar.IsBusinessDay(Day(2027, 5, 7)), Open(Day(2027, 5, 7)));
  EXPECT_EQ(calendar.IsBusinessDay(kLast), Open(kLast));
  // Spans all the years between two that were asked separately, so that what is known of either
  // end has to be joined.
  ExpectCount(calendar, Day(2027, 1, 1), kLast);
  ExpectCount(calendar, kFirst, Day(100, 12, 31));
  ExpectMove(calendar, kLast, -3);
  ExpectMove(calendar, kFirst, 2);

  // Seeded anew on each call, so both calendars get the same questions in the same order.
  std::mt19937 random(25);
  const auto span = static_cast<int>((kLast - kFirst).count());
  std::uniform_int_distribution<int> anywhere(0, span);
  std::uniform_int_distribution<int> near_an_end(0, 800);
  // Days anywhere, and near either end of the range, where moves run out of it.
  auto some_day = [&] {
    switch (random() % 3) {
      case 0: return kFirst + chr::days{near_an_end(random)};
      case 1: return kLast - chr::days{near_an_end(random)};
      default: return kFirst + chr::days{anywhere(random)};
    }
  };
  // Far steps are long enough to leave the range from many starting days, and ExpectMove then
  // expects the fault. Near steps stay within a few years.
  std::uniform_int_distribution<int64_t> far_steps(-3'000'000, 3'000'000);
  std::uniform_int_distribution<int64_t> near_steps(-600, 600);
  for (int i = 0; i < 300; ++i) {
    const DateKey day = some_day();
    ASSERT_EQ(calendar.IsBusinessDay(day), Open(day)) << test::IsoDate(day);
    // Every fourth partner lies within 400 days of the first day, for short spans in either
    // direction. It may fall outside the range, hence the check on the next line.
    const DateKey other = i % 4 == 0 ? day + chr::days{near_an_end(random) - 400} : some_day();
    if (other >= kFirst && other <= kLast) ExpectCount(calendar, day, other);
    ExpectMove(calendar, day, i % 2 == 0 ? near_steps(random) : far_steps(random));
  }
  // The whole range at once, and back from its last day to its first.
  ExpectCount(calendar, kLast, kFirst);
  // All business days of the range, less the last day itself if it is one, since a move does not
  // count its start. The move then lands on the very first business day.
  ExpectMove(calendar, kLast, -Count(kFirst, kLast) + (Open(kLast) ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(RuleSets, FarSpansAgainstNaiveWalk, testing::ValuesIn(FarCases()),
                         [](const testing::TestParamInfo<FarCase>& param) {
                           return "set" + std::to_string(param.index);
                         });

TEST(BusinessCalendar, AFarQuestionComputesOnlyTheYearsItReaches) {
  // The years whose holidays the calendar asked for, question by question.
  std::set<int> asked;
  // Stands between the calendar and the law and notes the year of every month requested, so the
  // set shows which years a question made the calendar compute.
  const MonthHolidaySource recorded = [&asked](chr::year_month month) {
    asked.insert(YearNumber(month.year()));
    return LawHolidays(month);
  };
  const BusinessCalendar calendar(Rules("0000011", true, "12/29..01/03:年末年始", ""), recorded);
  struct Case {
    std::function<void()> question;
    std::set<int> years;  // asked by this question for the first time
  };
  // The years first..last but those asked before.
  auto years = [](int first, int last, const std::set<int>& known = {}) {
    std::set<int> out;
    for (int y = first; y <= last; ++y) {
      if (!known.count(y)) out.insert(y);
    }
    return out;
  };
  auto join = [](std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  // The order matters, since each expectation rests on what earlier questions left behind. Five
  // steps back from 20 December 9999 stay in a year already known and ask for nothing. Year 101 is
  // expected again in the long count: it was first passed over as a whole year, and now a question
  // starts inside it and needs its days.
  const Case cases[] = {
      {[&] { calendar.IsBusinessDay(Day(2027, 5, 7)); }, {2027}},
      {[&] { calendar.IsBusinessDay(Day(9999, 12, 31)); }, {9999}},
      {[&] { calendar.BusinessDaysBetween(Day(9990, 3, 1), Day(9990, 4, 1)); }, {9990}},
      {[&] { calendar.AddBusinessDays(Day(9999, 12, 20), -5); }, {}},
      {[&] { calendar.NthBusinessDay(chr::year{5000} / 6, -1); }, {5000}},
      {[&] { calendar.BusinessDaysBetween(Day(100, 6, 1), Day(102, 6, 1)); }, years(100, 102)},
      // About three and a half years of business days: the years to the one it lands in.
      {[&] { calendar.AddBusinessDays(Day(9990, 6, 1), 1000); }, years(9991, 9994)},
      // The first year's own days, and the totals of the years no run holds and no question
      // looked inside yet.
      {[&] { calendar.BusinessDaysBetween(Day(101, 1, 1), Day(9999, 1, 1)); },
       join(join({101}, years(103, 9989, {2027, 5000})), years(9995, 9998))},
      {[&] { calendar.BusinessDaysBetween(Day(100, 3, 1), Day(9999, 12, 31)); }, {}},
  };
  for (const Case& c : cases) {
    // Only the record is emptied. The calendar keeps what it has computed, so the set afterwards
    // holds just the years this question had to ask for.
    asked.clear();
    c.question();
    EXPECT_EQ(asked, c.years) << (c.years.empty() ? 0 : *c.years.begin());
  }
}

}  // namespace
}  // namespace velkoro
