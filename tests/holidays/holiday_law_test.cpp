#include "holidays/holiday_law.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The leading CR LF marks a day the law derives from other holidays. These are the names expected
// while a test leaves substitute_name and sandwiched_name alone.
const std::string kFurikae = "\r\n振替休日";
const std::string kKyujitsu = "\r\n休日";

// The law's inputs: equinox days and additional rules a definition file may give.
struct Law {
  // The inputs keep addresses of this object's own members, so a copy of a Law would go on reading
  // the tables of the object it was copied from.
  Law() {
    inputs.rules = &extra;
    inputs.vernal = &vernal;
    inputs.autumn = &autumn;
  }
  Entries Month(int year, int month) const {
    Entries out;
    for (const HolidayEntry& e : MonthHolidaysByLaw(CalendarMonth(year, month), inputs)) {
      out.emplace_back(ShortDateText(ToSerial(e.date)), e.text);
    }
    return out;
  }
  // Joins the twelve months as they come. A day that two neighbouring months both returned would
  // show up twice here, so the year lists also check that a month returns just its own days.
  Entries Year(int year) const {
    Entries out;
    for (int m = 1; m <= 12; ++m) {
      for (auto& e : Month(year, m)) out.push_back(std::move(e));
    }
    return out;
  }

  // Empty unless a test fills them. With empty equinox tables the computed days are used, as
  // 2019/03/21 and 2019/09/23 show.
  RuleSet extra;
  EquinoxDays vernal;
  EquinoxDays autumn;
  HolidayInputs inputs;
};

TEST(HolidayLaw, TheYearsOfTheImperialSuccessionAndTheOlympicGames) {
  Law law;
  // The one-time holiday on 5/1 makes two sandwiched days: 4/30 between 4/29 and 5/1, and 5/2
  // between 5/1 and 5/3. 5/5 is a Sunday, so 5/6 is a substitute. The year has no 天皇誕生日, neither
  // on 2/23 nor on 12/23.
  EXPECT_EQ(law.Year(2019), (Entries{
                                {"2019/01/01", "元日"},
                                {"2019/01/14", "成人の日"},
                                {"2019/02/11", "建国記念の日"},
                                {"2019/03/21", "春分の日"},
                                {"2019/04/29", "昭和の日"},
                                {"2019/04/30", kKyujitsu},
                                {"2019/05/01", "天皇の即位の日"},
                                {"2019/05/02", kKyujitsu},
                                {"2019/05/03", "憲法記念日"},
                                {"2019/05/04", "みどりの日"},
                                {"2019/05/05", "こどもの日"},
                                {"2019/05/06", kFurikae},
                                {"2019/07/15", "海の日"},
                                {"2019/08/11", "山の日"},
                                {"2019/08/12", kFurikae},
                                {"2019/09/16", "敬老の日"},
                                {"2019/09/23", "秋分の日"},
                                {"2019/10/14", "体育の日"},
                                {"2019/10/22", "即位礼正殿の儀"},
                                {"2019/11/03", "文化の日"},
                                {"2019/11/04", kFurikae},
                                {"2019/11/23", "勤労感謝の日"},
                            }));
  // 5/3 is a Sunday and its substitute passes 5/4 and 5/5 to reach 5/6. 海の日, スポーツの日 and 山の日 lie on
  // days set for this year alone, which leaves October without a holiday.
  EXPECT_EQ(law.Year(2020), (Entries{
                                {"2020/01/01", "元日"},
                                {"2020/01/13", "成人の日"},
                                {"2020/02/11", "建国記念の日"},
                                {"2020/02/23", "天皇誕生日"},
                                {"2020/02/24", kFurikae},
                                {"2020/03/20", "春分の日"},
                                {"2020/04/29", "昭和の日"},
                                {"2020/05/03", "憲法記念日"},
                                {"2020/05/04", "みどりの日"},
                                {"2020/05/05", "こどもの日"},
                                {"2020/05/06", kFurikae},
                                {"2020/07/23", "海の日"},
                                {"2020/07/24", "スポーツの日"},
                                {"2020/08/10", "山の日"},
                                {"2020/09/21", "敬老の日"},
                                {"2020/09/22", "秋分の日"},
                                {"2020/11/03", "文化の日"},
                                {"2020/11/23", "勤労感謝の日"},
                            }));
  // The loop runs through October although the expected list ends in September, which proves that
  // スポーツの日 left October in this year too.
  Entries summer_2021;
  for (int m = 7; m <= 10; ++m) {
    for (auto& e : law.Month(2021, m)) summer_2021.push_back(e);
  }
  EXPECT_EQ(summer_2021, (Entries{
                             {"2021/07/22", "海の日"},
                             {"2021/07/23", "スポーツの日"},
                             {"2021/08/08", "山の日"},
                             {"2021/08/09", kFurikae},
                             {"2021/09/20", "敬老の日"},
                             {"2021/09/23", "秋分の日"},
                         }));
}

// Each row: a month and what the law of its day makes of it.
struct MonthCase {
  int year;
  int month;
  Entries holidays;
};

TEST(HolidayLaw, SubstituteAndSandwichedRulesFollowTheirPeriods) {
  // The rows sit on both sides of each change in the law, so a period that starts or ends a year
  // off breaks at least one of them. In 2008, for example, 5/4 is a Sunday and 5/5 is taken, so
  // the substitute lands on 5/6.
  const MonthCase cases[] = {
      // Before 1973-04-12 a Sunday holiday gives nothing; the first substitute follows 4/29.
      {1973, 2, {{"1973/02/11", "建国記念の日"}}},
      {1973, 4, {{"1973/04/29", "天皇誕生日"}, {"1973/04/30", kFurikae}}},
      // Before 1985-12-27 the day between 5/3 and 5/5 stays a working day.
      {1985, 5, {{"1985/05/03", "憲法記念日"}, {"1985/05/05", "こどもの日"}, {"1985/05/06", kFurikae}}},
      // Then it is a holiday, but not on a Sunday (1986) nor as a substitute (1987).
      {1986, 5, {{"1986/05/03", "憲法記念日"}, {"1986/05/05", "こどもの日"}}},
      {1987, 5, {{"1987/05/03", "憲法記念日"}, {"1987/05/04", kFurikae}, {"1987/05/05", "こどもの日"}}},
      {1988, 5, {{"1988/05/03", "憲法記念日"}, {"1988/05/04", kKyujitsu}, {"1988/05/05", "こどもの日"}}},
      // Until 2006 a substitute is the next day only; from 2007 it passes further holidays.
      {2004, 5, {{"2004/05/03", "憲法記念日"}, {"2004/05/04", kKyujitsu}, {"2004/05/05", "こどもの日"}}},
      {2007, 4, {{"2007/04/29", "昭和の日"}, {"2007/04/30", kFurikae}}},
      {2008, 5, {{"2008/05/03", "憲法記念日"}, {"2008/05/04", "みどりの日"},
                 {"2008/05/05", "こどもの日"}, {"2008/05/06", kFurikae}}},
      {2009, 9, {{"2009/09/21", "敬老の日"}, {"2009/09/22", kKyujitsu}, {"2009/09/23", "秋分の日"}}},
      // The law of each year: 成人の日 and 体育の日 on fixed days before 2000, Mondays after.
      {1999, 1, {{"1999/01/01", "元日"}, {"1999/01/15", "成人の日"}}},
      {2000, 1, {{"2000/01/01", "元日"}, {"2000/01/10", "成人の日"}}},
      {1999, 10, {{"1999/10/10", "体育の日"}, {"1999/10/11", kFurikae}}},
      {1988, 12, {}},
      {1989, 2, {{"1989/02/11", "建国記念の日"}, {"1989/02/24", "昭和天皇の大喪の礼"}}},
      {2018, 12, {{"2018/12/23", "天皇誕生日"}, {"2018/12/24", kFurikae}}},
      {2026, 12, {}},
      // Nothing before the law came into force on 1948-07-20.
      {1948, 5, {}},
      {1948, 9, {{"1948/09/23", "秋分の日"}}},
      {1949, 1, {{"1949/01/01", "元日"}, {"1949/01/15", "成人の日"}}},
  };
  Law law;
  for (const MonthCase& c : cases) {
    EXPECT_EQ(law.Month(c.year, c.month), c.holidays) << c.year << "/" << c.month;
  }
}

TEST(HolidayLaw, DaysDependingOnANeighbourMonthAreFoundButNotReturned) {
  Law law;
  // 4/30/2019 lies between April's 4/29 and May's 5/1.
  EXPECT_EQ(law.Month(2019, 4),
            (Entries{{"2019/04/29", "昭和の日"}, {"2019/04/30", kKyujitsu}}));
  Entries may = law.Month(2019, 5);
  // Stops the test here on an empty list, since front() on an empty vector is undefined.
  ASSERT_FALSE(may.empty());
  EXPECT_EQ(may.front(), (std::pair<std::string, std::string>{"2019/05/01", "天皇の即位の日"}));
}

TEST(HolidayLaw, DefinitionFileDaysAndNames) {
  Law law;
  // The file's day replaces the computed one for that year: March 2030 has a single entry, on the
  // 21st.
  law.vernal.Add(DateKey(std::chrono::year{2030} / 3 / 21), "");
  // Assigning to extra is enough, because the inputs already point at it. 06-3-1 means month, week
  // and weekday counted from Sunday as 1, so it gives the third Sunday of June, 2026/06/21.
  law.extra =
      RuleSet(ParseDefinitionList("05/01:メーデー,05/03:重なり,06-3-1:父の日,11/01:前,11/24:後"));
  law.inputs.substitute_name = "代休";
  law.inputs.sandwiched_name = "国民の休日";
  EXPECT_EQ(law.Month(2030, 3), (Entries{{"2030/03/21", "春分の日"}}));
  // Added days give way to the law's own.
  EXPECT_EQ(law.Month(2026, 5), (Entries{
                                    {"2026/05/01", "メーデー"},
                                    {"2026/05/03", "憲法記念日"},
                                    {"2026/05/04", "みどりの日"},
                                    {"2026/05/05", "こどもの日"},
                                    {"2026/05/06", "\r\n代休"},
                                }));
  // An added day on a Sunday gives no substitute, and none makes a sandwiched day.
  EXPECT_EQ(law.Month(2026, 6), (Entries{{"2026/06/21", "父の日"}}));
  // 11/01 is a Sunday, yet 11/02 stays a working day on both counts: an added day moves nothing to
  // the Monday, and it does not pair with 11/03 to enclose it.
  EXPECT_EQ(law.Month(2026, 11), (Entries{
                                     {"2026/11/01", "前"},
                                     {"2026/11/03", "文化の日"},
                                     {"2026/11/23", "勤労感謝の日"},
                                     {"2026/11/24", "後"},
                                 }));
  EXPECT_EQ(law.Month(2015, 9), (Entries{
                                    {"2015/09/21", "敬老の日"},
                                    {"2015/09/22", "\r\n国民の休日"},
                                    {"2015/09/23", "秋分の日"},
                                }));
  // Nor does an added day take the place of a substitute holiday.
  EXPECT_EQ(law.Month(2025, 11), (Entries{
                                     {"2025/11/01", "前"},
                                     {"2025/11/03", "文化の日"},
                                     {"2025/11/23", "勤労感謝の日"},
                                     {"2025/11/24", "\r\n代休"},
                                 }));

  // Switches off the added days as well as the law's own: 5/1 disappears along with the rest.
  law.inputs.holidays_on = false;
  EXPECT_TRUE(law.Month(2026, 5).empty());
}

TEST(HolidayLaw, AFileEquinoxOnAnotherHolidayIsReportedAndLeavesIt) {
  Law law;
  std::vector<std::string> messages;
  law.inputs.on_conflict = [&](const std::string& m) { messages.push_back(m); };
  // The clashing day still counts as the year's autumn equinox, so the computed day does not come
  // back in its place and September keeps 敬老の日 alone.
  law.autumn.Add(DateKey(std::chrono::year{2003} / 9 / 15),
                 "");  // 敬老の日 of 2003, the third Monday
  EXPECT_EQ(law.Month(2003, 9), (Entries{{"2003/09/15", "敬老の日"}}));
  EXPECT_EQ(messages,
            (std::vector<std::string>{"日付定義ﾌｧｲﾙの秋分の日 '2003/09/15' は 他の祝祭日と重複しています。"}));
  // Cleared so that the check below sees August alone. Asking for a neighbouring month must not
  // repeat September's message.
  messages.clear();
  EXPECT_EQ(law.Month(2003, 8), Entries{});
  EXPECT_TRUE(messages.empty());
}

// In 2100 the formula stops and the computed equinoxes give the days; a definition file's day
// still comes first, and after the computed years there is none.
TEST(HolidayLaw, EquinoxDaysWhereTheFormulaStopsAreTheComputedOnes) {
  Law law;
  EXPECT_EQ(law.Month(2100, 3), (Entries{{"2100/03/20", "春分の日"}}));
  EXPECT_EQ(law.Month(2100, 9), (Entries{{"2100/09/20", "敬老の日"}, {"2100/09/23", "秋分の日"}}));
  EXPECT_EQ(law.Month(2101, 3), Entries{});
  law.autumn.Add(DateKey(std::chrono::year{2100} / 9 / 24), "");
  EXPECT_EQ(law.Month(2100, 9), (Entries{{"2100/09/20", "敬老の日"}, {"2100/09/24", "秋分の日"}}));
}

// The year's national holidays are the month entries that are neither a substitute nor a
// sandwiched day, with and without a definition file's equinox days (one on 敬老の日).
TEST(HolidayLaw, TheYearsNationalHolidaysAreTheMonthsOwn) {
  Law law;
  // The second pass keeps the same Law and adds the file's days to it. on_conflict stays unset
  // although the 2003 day clashes, so the month computation has to cope without a callback.
  for (bool file : {false, true}) {
    if (file) {
      law.vernal.Add(DateKey(std::chrono::year{1999} / 3 / 22), "");
      law.autumn.Add(DateKey(std::chrono::year{2003} / 9 / 15), "");
      law.autumn.Add(DateKey(std::chrono::year{2100} / 9 / 23), "");
    }
    for (int year = 1948; year <= 2100; ++year) {
      Entries national;
      for (const NationalHoliday& h : NationalHolidays(year, &law.vernal, &law.autumn)) {
        national.emplace_back(ShortDateText(ToSerial(h.date)), std::string(h.name));
      }
      Entries months = law.Year(year);
      // What remains must match by date, name and order. This holds because extra is empty here:
      // an added day carries no mark, would survive the erase and has no counterpart in
      // NationalHolidays.
      std::erase_if(months, [](const auto& e) { return IsDerivedHolidayEntry(e.second); });
      EXPECT_EQ(national, months) << year << (file ? " with a definition file" : "");
    }
  }
}

}  // namespace
}  // namespace velkoro
