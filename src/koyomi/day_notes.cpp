#include "koyomi/day_notes.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "koyomi/solar_events.h"
#include "rokuyou/computed_lunar_table.h"
#include "rokuyou/rokuyou.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

constexpr std::array<std::string_view, 24> kTermNames = {
    "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑", "大暑", "立秋", "処暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄"};
constexpr std::array<std::string_view, 10> kStems = {"甲", "乙", "丙", "丁", "戊",
                                                     "己", "庚", "辛", "壬", "癸"};
constexpr std::array<std::string_view, 12> kBranches = {"子", "丑", "寅", "卯", "辰", "巳",
                                                        "午", "未", "申", "酉", "戌", "亥"};
constexpr int kStemBo = 4;      // 戊
constexpr int kBranchUshi = 1;  // 丑
constexpr int kCycleYear = 1984;
constexpr DateKey kCycleDay{chr::year{1949} / 10 / 1};

int Mod(int64_t a, int n) { return static_cast<int>(((a % n) + n) % n); }

const LunarTable& Lunisolar() {
  static const LunarTable table = [] {
    LunarTable t;
    SetComputedLunarTable(t);
    return t;
  }();
  return table;
}

DateKey Day(int year, int degrees) { return *SolarLongitudeDay(year, degrees); }

// The 戊 day nearest the equinox; from a 癸 day both lie five days off, and the instant decides:
// before noon the earlier one, from noon on the later.
DateKey ShanichiNear(int year, int degrees) {
  const JapanMinute equinox = *SolarLongitudeInstant(year, degrees);
  const DateKey day = equinox.Day();
  int to_bo = Mod(kStemBo - DayCycleIndex(day) % 10, 10);
  if (to_bo > 5 || (to_bo == 5 && equinox.MinuteOfDay() < 12 * 60)) to_bo -= 10;
  return day + chr::days{to_bo};
}

// 土用 runs from its longitude to the day before the next season's start: winter's, spring's,
// summer's and autumn's, by their longitudes.
constexpr std::array<std::pair<int, int>, 4> kDoyou = {{{297, 315}, {27, 45}, {117, 135}, {207, 225}}};

// The days of one year that its solar terms and seasonal days are read from. A listing asks
// for the days of a year one after another, and finding these for every day was most of the
// cost of a day's notes; they are found once a year instead.
struct SolarYearDays {
  int year = 0;  // no table year: nothing found yet
  std::array<DateKey, 24> terms{};  // by longitude / 15
  std::array<DateKey, 2> shanichi{};  // spring, autumn
  DateKey nyubai;
  DateKey hangeshou;
  std::array<DateKey, 4> doyou_first{};  // in kDoyou's order
  std::array<DateKey, 4> doyou_end{};    // the next season's first day
  DateKey Term(int degrees) const { return terms[static_cast<size_t>(degrees / 15)]; }
};

SolarYearDays FindSolarYearDays(int year) {
  SolarYearDays days;
  days.year = year;
  for (int degrees = 0; degrees < 360; degrees += 15) {
    days.terms[static_cast<size_t>(degrees / 15)] = Day(year, degrees);
  }
  days.shanichi = {ShanichiNear(year, 0), ShanichiNear(year, 180)};
  days.nyubai = Day(year, 80);
  days.hangeshou = Day(year, 100);
  for (size_t i = 0; i < kDoyou.size(); ++i) {
    days.doyou_first[i] = Day(year, kDoyou[i].first);
    days.doyou_end[i] = days.Term(kDoyou[i].second);
  }
  return days;
}

// The year is one the table covers. Each thread keeps its last year, so that callers on other
// threads never see a year being replaced.
const SolarYearDays& SolarYear(int year) {
  thread_local SolarYearDays last;
  if (last.year != year) last = FindSolarYearDays(year);
  return last;
}

bool InDoyouOfUshi(DateKey day, const SolarYearDays& year) {
  if (Mod(DayCycleIndex(day), 12) != kBranchUshi) return false;
  for (size_t i = 0; i < kDoyou.size(); ++i) {
    if (day >= year.doyou_first[i] && day < year.doyou_end[i]) return true;
  }
  return false;
}

}  // namespace

bool HasAstronomicalNotes(DateKey day) {
  return day >= kComputedRokuyouDays.first && day <= kComputedRokuyouDays.last;
}

std::optional<LunisolarDate> LunisolarDateOf(DateKey day) {
  if (!HasAstronomicalNotes(day)) return std::nullopt;
  const LunarTable& table = Lunisolar();
  auto after = std::upper_bound(table.begin(), table.end(), day,
                                [](DateKey d, const LunarMonthStart& m) { return d < m.first_day; });
  if (after == table.begin()) return std::nullopt;
  const auto start = after - 1;
  const chr::year_month_day first = start->first_day.YearMonthDay();
  LunisolarDate date;
  date.month = start->month;
  date.day = static_cast<int>((day - start->first_day).count()) + 1;
  date.leap = start != table.begin() && (start - 1)->month == start->month;
  // The 11th and 12th months can start in January or February: their year began the year before.
  date.year = YearNumber(first.year()) - (date.month >= 11 && MonthNumber(first.month()) <= 2 ? 1 : 0);
  return date;
}

std::string LunisolarMonthDayText(const LunisolarDate& date) {
  return std::string(date.leap ? "閏" : "") + std::to_string(date.month) + "月" +
         std::to_string(date.day) + "日";
}

std::string_view SolarTermName(int degrees) {
  if (degrees < 0 || degrees >= 360 || degrees % 15 != 0) return {};
  return kTermNames[static_cast<size_t>(degrees / 15)];
}

std::string_view SolarTermOn(DateKey day) {
  if (!HasAstronomicalNotes(day)) return {};
  const SolarYearDays& year = SolarYear(YearNumber(day.YearMonthDay().year()));
  const auto found = std::find(year.terms.begin(), year.terms.end(), day);
  if (found == year.terms.end()) return {};
  return kTermNames[static_cast<size_t>(found - year.terms.begin())];
}

std::vector<std::string_view> SeasonalDaysOn(DateKey day) {
  std::vector<std::string_view> out;
  if (!HasAstronomicalNotes(day)) return out;
  const SolarYearDays& year = SolarYear(YearNumber(day.YearMonthDay().year()));
  const DateKey risshun = year.Term(315);
  const auto on = [&](bool holds, std::string_view name) {
    if (holds) out.push_back(name);
  };
  const auto days = [](int n) { return chr::days{n}; };
  const DateKey spring = year.Term(0);
  const DateKey autumn = year.Term(180);
  on(day == risshun - days(1), "節分");
  on(day == spring - days(3) || day == autumn - days(3), "彼岸入り");
  on(day == spring + days(3) || day == autumn + days(3), "彼岸明け");
  on(day == year.shanichi[0] || day == year.shanichi[1], "社日");
  on(day == risshun + days(87), "八十八夜");
  on(day == year.nyubai, "入梅");
  on(day == year.hangeshou, "半夏生");
  on(std::find(year.doyou_first.begin(), year.doyou_first.end(), day) != year.doyou_first.end(),
     "土用入り");
  on(InDoyouOfUshi(day, year), "土用の丑の日");
  on(day == risshun + days(209), "二百十日");
  on(day == risshun + days(219), "二百二十日");
  return out;
}

int DayCycleIndex(DateKey day) { return Mod((day - kCycleDay).count(), 60); }

std::string CycleName(int index) {
  // Made once: a listing names two cycles a day.
  static const std::array<std::string, 60> kNames = [] {
    std::array<std::string, 60> names;
    for (size_t i = 0; i < names.size(); ++i) {
      names[i] = std::string(kStems[i % 10]) + std::string(kBranches[i % 12]);
    }
    return names;
  }();
  return kNames[static_cast<size_t>(Mod(index, 60))];
}

std::string DayKanshi(DateKey day) { return CycleName(DayCycleIndex(day)); }

std::string YearKanshi(int year) { return CycleName(Mod(year - kCycleYear, 60)); }

std::optional<double> MoonAgeAtNoon(DateKey day) {
  if (!HasAstronomicalNotes(day)) return std::nullopt;
  const JapanMinute noon = JapanMinute::At(day, 12 * 60);
  const std::optional<JapanMinute> new_moon = NewMoonAtOrBefore(noon);
  if (!new_moon) return std::nullopt;
  const int32_t minutes = noon.Minutes() - new_moon->Minutes();
  // Tenths of a day, rounded half up; 144 minutes a tenth.
  return static_cast<double>((minutes + 72) / 144) / 10.0;
}

std::string SeasonalDaysText(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view name : names) {
    if (!text.empty()) text += "・";
    text += name;
  }
  return text;
}

DayNotes NotesOf(DateKey day) {
  // The members are made in place rather than assigned afterwards: a listing makes the notes
  // of every day.
  DayNotes notes{.lunisolar = LunisolarDateOf(day),
                 .rokuyou = 0,
                 .solar_term = SolarTermOn(day),
                 .seasonal_days = SeasonalDaysOn(day),
                 .kanshi = DayKanshi(day),
                 .year_kanshi = YearKanshi(YearNumber(day.YearMonthDay().year())),
                 .moon_age = MoonAgeAtNoon(day)};
  if (notes.lunisolar) {
    notes.rokuyou = RokuyouOfDate(ToSerial(day), Lunisolar(), kComputedRokuyouDays);
  }
  return notes;
}

std::string SolarTermOrSeasonalDays(DateKey day) {
  if (std::string_view term = SolarTermOn(day); !term.empty()) return std::string(term);
  return SeasonalDaysText(SeasonalDaysOn(day));
}

std::string LunisolarDayText(DateKey day) {
  const std::optional<LunisolarDate> date = LunisolarDateOf(day);
  if (!date) return {};
  return date->day == 1 ? LunisolarMonthDayText(*date) : std::to_string(date->day);
}

std::string MoonAgeText(double age) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", age);
  return text;
}

std::string NotesLine(const DayNotes& notes, WithRokuyou rokuyou) {
  std::string line;
  const auto add = [&](std::string_view word) {
    if (word.empty()) return;
    if (!line.empty()) line += ' ';
    line += word;
  };
  if (notes.lunisolar) add("旧" + LunisolarMonthDayText(*notes.lunisolar));
  if (rokuyou == WithRokuyou::kYes) add(RokuyouNameOf(notes.rokuyou));
  add(notes.solar_term);
  for (std::string_view name : notes.seasonal_days) add(name);
  add(notes.kanshi);
  if (notes.moon_age) add("月齢" + MoonAgeText(*notes.moon_age));
  return line;
}

}  // namespace velkoro
