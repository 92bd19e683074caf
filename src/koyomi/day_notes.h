#pragma once
// The notes a Japanese calendar prints beside a day (暦注): the lunisolar date, the solar term,
// the seasonal days (雑節), the sexagenary names of the day and the year, and the moon's age.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ole_date.h"

namespace velkoro {

// The days the astronomical notes cover: 1873-01-01 to 2100-12-31. The sexagenary names are
// arithmetic and cover every day.
bool HasAstronomicalNotes(DateKey day);

// A date of the lunisolar calendar. The year counts from its 1st month, so the 11th and 12th
// months that run into January belong to the year before.
struct LunisolarDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-30
  bool leap = false;
  friend bool operator==(const LunisolarDate&, const LunisolarDate&) = default;
};
std::optional<LunisolarDate> LunisolarDateOf(DateKey day);
// "11月14日", "閏11月1日".
std::string LunisolarMonthDayText(const LunisolarDate& date);

// The name of the solar term (二十四節気) whose instant falls on the day, or the empty text.
std::string_view SolarTermOn(DateKey day);
// The term names by longitude: 0 春分, 15 清明 ... 345 啓蟄; empty for any other number.
std::string_view SolarTermName(int degrees);

// The seasonal days (雑節) on the day, in a fixed order: 節分, 彼岸入り, 彼岸明け, 社日, 八十八夜,
// 入梅, 半夏生, 土用入り, 土用の丑の日, 二百十日, 二百二十日.
std::vector<std::string_view> SeasonalDaysOn(DateKey day);
// The seasonal days as one text, the way a calendar prints them together: "彼岸入り・社日".
std::string SeasonalDaysText(const std::vector<std::string_view>& names);

// The sexagenary cycle (干支): of the day, counted from 1949-10-01 甲子, and of the civil year,
// counted from 1984 甲子. Stems 0 甲 .. 9 癸, branches 0 子 .. 11 亥.
int DayCycleIndex(DateKey day);
std::string CycleName(int index);
std::string DayKanshi(DateKey day);
std::string YearKanshi(int year);

// The moon's age at 12:00 Japan time, days since the last new moon, rounded to a tenth.
std::optional<double> MoonAgeAtNoon(DateKey day);

// All of a day's notes at once.
struct DayNotes {
  std::optional<LunisolarDate> lunisolar;
  int rokuyou = 0;  // 1 先勝 .. 6 赤口, 0 without a lunisolar date
  std::string_view solar_term;
  std::vector<std::string_view> seasonal_days;
  std::string kanshi;
  std::string year_kanshi;
  std::optional<double> moon_age;
};
DayNotes NotesOf(DateKey day);

// The short notes a calendar cell prints under its day number, empty where the day has none:
// the solar term, or else the seasonal days joined; the lunisolar day ("14"), with its month on
// the first day of a month ("11月1日", "閏11月1日").
std::string SolarTermOrSeasonalDays(DateKey day);
std::string LunisolarDayText(DateKey day);

// The moon's age as the notes write it, to one decimal: "13.1".
std::string MoonAgeText(double age);

// The notes as one line of words, in the order a calendar prints them: "旧11月14日", the
// Rokuyou when asked for, the solar term, the seasonal days, the day's 干支, "月齢13.1". A note
// the day does not have leaves no word.
enum class WithRokuyou { kNo, kYes };
std::string NotesLine(const DayNotes& notes, WithRokuyou rokuyou);

}  // namespace velkoro
