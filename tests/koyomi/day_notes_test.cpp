#include "koyomi/day_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "holidays/holiday_law.h"
#include "holidays/month_holidays.h"
#include "koyomi/solar_events.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

DateKey D(int y, int m, int d) { return DateKey(chr::year{y} / m / d); }

std::string InstantText(JapanMinute t) {
  const chr::year_month_day c = t.Day().YearMonthDay();
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", YearNumber(c.year()),
                MonthNumber(c.month()), DayNumber(c.day()), t.MinuteOfDay() / 60,
                t.MinuteOfDay() % 60);
  return text;
}

// 立春 and 冬至 as the National Astronomical Observatory of Japan publishes them (暦要項, Japan
// time, to the minute). The table truncates to the minute what it computes to the second, and
// its error is within half a minute up to 2025, so a published minute may be one more.
TEST(SolarEvents, MatchThePublishedInstantsOfRisshunAndToujiToTheMinute) {
  struct Published {
    int year;
    int degrees;
    const char* instant;
  };
  const Published kPublished[] = {
      {2021, 315, "2021-02-03 23:59"}, {2021, 270, "2021-12-22 00:59"},
      {2022, 315, "2022-02-04 05:51"}, {2022, 270, "2022-12-22 06:48"},
      {2023, 315, "2023-02-04 11:43"}, {2023, 270, "2023-12-22 12:27"},
      {2024, 315, "2024-02-04 17:27"}, {2024, 270, "2024-12-21 18:21"},
      {2025, 315, "2025-02-03 23:10"}, {2025, 270, "2025-12-22 00:03"},
  };
  for (const Published& p : kPublished) {
    const std::optional<JapanMinute> computed = SolarLongitudeInstant(p.year, p.degrees);
    ASSERT_TRUE(computed) << p.year;
    const std::string text = InstantText(*computed);
    const std::string next = InstantText(JapanMinute(computed->Minutes() + 1));
    EXPECT_TRUE(text == p.instant || next == p.instant)
        << p.year << " " << p.degrees << "°: computed " << text << ", published " << p.instant;
  }
}

TEST(SolarEvents, CoverTheTableYearsAndLongitudesOnly) {
  EXPECT_TRUE(SolarLongitudeDay(1873, 285));
  EXPECT_TRUE(SolarLongitudeDay(2100, 270));
  EXPECT_FALSE(SolarLongitudeDay(1872, 270));
  EXPECT_FALSE(SolarLongitudeDay(2101, 285));
  EXPECT_FALSE(SolarLongitudeDay(2000, 28));
  EXPECT_FALSE(NewMoonAtOrBefore(JapanMinute::At(D(1872, 11, 1), 0)));
  EXPECT_FALSE(NewMoonAtOrBefore(JapanMinute::At(D(2101, 1, 1), 720)));
  // The moon of 1872-12-30 begins the first month the lunisolar table holds.
  EXPECT_EQ(NewMoonAtOrBefore(JapanMinute::At(D(1873, 1, 1), 720))->Day(), D(1872, 12, 30));
}

// The formula of the equinox days and the computed instants agree for every year the formula
// covers from the law's first year; where it stops, the law takes the computed day.
TEST(SolarEvents, EquinoxDaysAgreeWithTheFormulaAndCompleteTheLawIn2100) {
  for (int year = 1949; year <= 2099; ++year) {
    const chr::year_month_day spring = SolarLongitudeDay(year, 0)->YearMonthDay();
    const chr::year_month_day autumn = SolarLongitudeDay(year, 180)->YearMonthDay();
    EXPECT_EQ(DayNumber(spring.day()), VernalEquinoxDay(year)) << year;
    EXPECT_EQ(DayNumber(autumn.day()), AutumnEquinoxDay(year)) << year;
  }
  EXPECT_EQ(VernalEquinoxDay(2100), 0);
  const auto names = [](int month) {
    std::vector<std::pair<DateKey, std::string>> out;
    for (const HolidayEntry& e : MonthHolidaysByLaw(CalendarMonth(2100, month), HolidayInputs{})) {
      out.emplace_back(e.date, e.text);
    }
    return out;
  };
  // The computed equinoxes of 2100: 03-20 22:03 and 09-23 07:00 Japan time.
  EXPECT_EQ(names(3), (std::vector<std::pair<DateKey, std::string>>{{D(2100, 3, 20), "春分の日"}}));
  const auto september = names(9);
  EXPECT_NE(std::find(september.begin(), september.end(),
                      std::pair<DateKey, std::string>{D(2100, 9, 23), "秋分の日"}),
            september.end());
}

TEST(DayNotes, SexagenaryNames) {
  EXPECT_EQ(DayKanshi(D(1949, 10, 1)), "甲子");
  EXPECT_EQ(DayKanshi(D(1949, 9, 30)), "癸亥");
  EXPECT_EQ(DayKanshi(D(1949, 11, 30)), "甲子");  // sixty days on
  EXPECT_EQ(YearKanshi(1984), "甲子");
  EXPECT_EQ(YearKanshi(2026), "丙午");
  EXPECT_EQ(YearKanshi(1966), "丙午");
  EXPECT_EQ(YearKanshi(1983), "癸亥");
  // Outside the astronomical table the names are still given.
  EXPECT_EQ(DayKanshi(D(1800, 1, 1)), CycleName(DayCycleIndex(D(1800, 1, 1))));
  EXPECT_FALSE(NotesOf(D(1872, 12, 31)).lunisolar);
  EXPECT_EQ(NotesOf(D(1872, 12, 31)).year_kanshi, "壬申");
}

TEST(DayNotes, LunisolarDatesAcrossLeapMonthsAndTheNewYear) {
  struct Case {
    DateKey day;
    LunisolarDate expected;
    const char* text;
  };
  const Case kCases[] = {
      // The day the solar calendar replaced the lunisolar one: 明治5年12月3日.
      {D(1873, 1, 1), {1872, 12, 3, false}, "12月3日"},
      {D(2033, 12, 22), {2033, 11, 1, true}, "閏11月1日"},
      {D(2034, 1, 20), {2033, 12, 1, false}, "12月1日"},
      {D(2034, 2, 19), {2034, 1, 1, false}, "1月1日"},
      {D(2026, 12, 22), {2026, 11, 14, false}, "11月14日"},
      {D(2023, 3, 22), {2023, 2, 1, true}, "閏2月1日"},
      {D(2100, 12, 31), {2100, 12, 1, false}, "12月1日"},
  };
  for (const Case& c : kCases) {
    const std::optional<LunisolarDate> date = LunisolarDateOf(c.day);
    ASSERT_TRUE(date) << c.text;
    EXPECT_EQ(*date, c.expected) << c.text;
    EXPECT_EQ(LunisolarMonthDayText(*date), c.text);
  }
  EXPECT_FALSE(LunisolarDateOf(D(1872, 12, 31)));
  EXPECT_FALSE(LunisolarDateOf(D(2101, 1, 1)));
}

TEST(DayNotes, TheDayOfTheExampleLine) {
  // 2026/12/22 火 旧11月14日 赤口 冬至 庚午 月齢13.1
  const DayNotes notes = NotesOf(D(2026, 12, 22));
  EXPECT_EQ(notes.rokuyou, 6);
  EXPECT_EQ(notes.solar_term, "冬至");
  EXPECT_EQ(notes.kanshi, "庚午");
  EXPECT_EQ(notes.year_kanshi, "丙午");
  ASSERT_TRUE(notes.moon_age);
  EXPECT_DOUBLE_EQ(*notes.moon_age, 13.1);
  EXPECT_TRUE(notes.seasonal_days.empty());
}

// The published seasonal days of 2021, 2024 and 2025 (the almanacs' 雑節, which follow the rules
// the day notes implement from the same solar events).
TEST(DayNotes, SeasonalDaysOfPublishedYears) {
  using Names = std::vector<std::string_view>;
  struct Case {
    DateKey day;
    Names names;
  };
  const Case kCases[] = {
      {D(2021, 2, 2), {"節分"}},  // the first 2 February 節分 since 1897
      {D(2024, 2, 3), {"節分"}},
      {D(2024, 3, 17), {"彼岸入り"}},
      {D(2024, 3, 23), {"彼岸明け"}},
      {D(2024, 4, 19), {"土用の丑の日"}},
      {D(2024, 5, 1), {"八十八夜", "土用の丑の日"}},
      {D(2024, 6, 10), {"入梅"}},
      {D(2024, 7, 1), {"半夏生"}},
      {D(2024, 7, 19), {"土用入り"}},
      {D(2024, 7, 24), {"土用の丑の日"}},
      {D(2024, 8, 5), {"土用の丑の日"}},
      {D(2024, 8, 31), {"二百十日"}},
      {D(2024, 9, 10), {"二百二十日"}},
      {D(2024, 9, 19), {"彼岸入り"}},
      {D(2025, 7, 19), {"土用入り", "土用の丑の日"}},
      {D(2025, 7, 31), {"土用の丑の日"}},
      {D(2024, 8, 6), {}},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(SeasonalDaysOn(c.day), c.names) << ToSerial(c.day);
  }
}

// Each solar term falls on the day of its instant, and a day's terms and seasonal days are the
// same whichever days, of whichever years, were asked before it: in date order, as a listing
// asks, or scattered across the table's years.
TEST(DayNotes, TermsAndSeasonalDaysDoNotDependOnTheDaysAskedBefore) {
  const DateKey first = D(kFirstSolarYear, 1, 1);
  const auto count = static_cast<size_t>((D(kLastSolarYear, 12, 31) - first).count()) + 1;
  std::vector<std::string_view> terms;
  std::vector<std::vector<std::string_view>> seasonal;
  for (size_t i = 0; i < count; ++i) {
    terms.push_back(SolarTermOn(first + chr::days{static_cast<int>(i)}));
    seasonal.push_back(SeasonalDaysOn(first + chr::days{static_cast<int>(i)}));
  }
  for (int year = kFirstSolarYear; year <= kLastSolarYear; ++year) {
    for (int degrees = 0; degrees < 360; degrees += 15) {
      const DateKey day = *SolarLongitudeDay(year, degrees);
      // Another year is asked in between.
      static_cast<void>(SolarTermOn(D(year == kLastSolarYear ? kFirstSolarYear : year + 1, 6, 1)));
      EXPECT_EQ(SolarTermOn(day), SolarTermName(degrees)) << year << " " << degrees;
      EXPECT_EQ(terms[static_cast<size_t>((day - first).count())], SolarTermName(degrees));
    }
  }
  EXPECT_EQ(std::count_if(terms.begin(), terms.end(), [](std::string_view t) { return !t.empty(); }),
            24 * (kLastSolarYear - kFirstSolarYear + 1));
  constexpr size_t kStride = 7919;  // a prime: every day once, each far from the one before
  for (size_t n = 0, i = 0; n < count; ++n, i = (i + kStride) % count) {
    const DateKey day = first + chr::days{static_cast<int>(i)};
    ASSERT_EQ(SolarTermOn(day), terms[i]) << ToSerial(day);
    ASSERT_EQ(SeasonalDaysOn(day), seasonal[i]) << ToSerial(day);
  }
}

// The 戊 day nearest an equinox; from a 癸 day the instant decides, before noon the earlier.
TEST(DayNotes, ShanichiIsTheNearestBoDayAndTheInstantDecidesFromAKiDay) {
  int ki_years = 0;
  for (int year = kFirstSolarYear; year <= kLastSolarYear; ++year) {
    for (int degrees : {0, 180}) {
      const JapanMinute equinox = *SolarLongitudeInstant(year, degrees);
      std::vector<int> offsets;
      for (int offset = -5; offset <= 5; ++offset) {
        const DateKey day = equinox.Day() + chr::days{offset};
        const std::vector<std::string_view> names = SeasonalDaysOn(day);
        if (std::find(names.begin(), names.end(), "社日") != names.end()) offsets.push_back(offset);
      }
      ASSERT_EQ(offsets.size(), 1u) << year << " " << degrees;
      EXPECT_EQ(DayKanshi(equinox.Day() + chr::days{offsets[0]}).substr(0, 3), "戊");
      if (DayKanshi(equinox.Day()).starts_with("癸")) {
        ++ki_years;
        EXPECT_EQ(offsets[0], equinox.MinuteOfDay() < 720 ? -5 : 5) << year << " " << degrees;
      }
    }
  }
  EXPECT_GT(ki_years, 0);
}

// At noon after a new moon the age starts again below one day (a moon of 12:01 the day before is
// 0.99 days old, written 1.0).
TEST(DayNotes, MoonAgeRestartsAfterEachNewMoon) {
  std::optional<double> previous;
  int restarts = 0;
  for (DateKey day = D(2024, 1, 1); day <= D(2024, 12, 31); ++day) {
    const std::optional<double> age = MoonAgeAtNoon(day);
    ASSERT_TRUE(age);
    if (previous && *age < *previous) {
      ++restarts;
      EXPECT_LE(*age, 1.0);
      EXPECT_GE(*previous, 28.0);
    }
    previous = age;
  }
  EXPECT_EQ(restarts, 13);  // the new moons of 2024, 01-11 to 12-31
  EXPECT_FALSE(MoonAgeAtNoon(D(2101, 1, 1)));
}

}  // namespace
}  // namespace velkoro
