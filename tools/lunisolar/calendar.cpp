/*
 * Turns astronomical instants into numbered lunar months of Japan time. ComputeEvents searches for
 * new moons and principal terms from mean positions and returns them as one list sorted by
 * instant; NumberMonths takes that list, cuts it into months at the new moons and numbers them
 * between winter-solstice months. The two predicates at the end then check a finished month
 * against the terms it holds. The order of the events matters, because NumberMonths builds its
 * months in list order and binary-searches them.
 */
#include "calendar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace lunisolar {
namespace {

constexpr double kSynodicMonth = 29.530588861;
// A new moon of 2000-01-06, the start of the mean lunations the search follows.
constexpr JulianDay kNewMoon2000 = 2451550.09766;

struct Civil {
  int year;
  int month;
  int day;
};

// Proleptic Gregorian conversion of a Julian day number (Fliegel and Van Flandern).
Civil CivilOf(DayNumber jdn) {
  long l = jdn + 68569;
  long n = 4 * l / 146097;
  l = l - (146097 * n + 3) / 4;
  long i = 4000 * (l + 1) / 1461001;
  l = l - 1461 * i / 4 + 31;
  long j = 80 * l / 2447;
  int day = static_cast<int>(l - 2447 * j / 80);
  l = j / 11;
  int month = static_cast<int>(j + 2 - 12 * l);
  int year = static_cast<int>(100 * (n - 49) + i + l);
  return {year, month, day};
}

// Inverse of the numbering rule: 270 gives (9 + 1) % 12 + 1 = 11, 330 gives 1 and 0 gives 2.
int ExpectedNumber(int degrees) { return (degrees / 30 + 1) % 12 + 1; }

}  // namespace

DayNumber DayFromCivil(int year, int month, int day) {
  // Counts the year from March, so January and February become months 10 and 11 of the year before
  // and a leap day falls at the end. For 2000-01-01, a = 1, y = 6799, m = 10 and the result is
  // 2451545.
  long a = (14 - month) / 12;
  long y = year + 4800 - a;
  long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

DayNumber JapanDay(JulianDay ut) {
  // Julian days begin at noon, so the half day moves the boundary to midnight before the floor.
  return static_cast<DayNumber>(std::floor(ut + 0.5 + kJapanOffsetDays));
}

int YearOf(DayNumber day) { return CivilOf(day).year; }
int MonthOf(DayNumber day) { return CivilOf(day).month; }
int DayOfMonthOf(DayNumber day) { return CivilOf(day).day; }

std::string DayText(DayNumber day) {
  Civil c = CivilOf(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", c.year, c.month, c.day);
  return text;
}

std::string JapanTimeText(JulianDay ut) {
  double local = ut + 0.5 + kJapanOffsetDays;
  DayNumber day = static_cast<DayNumber>(std::floor(local));
  // Day numbers and lunation counts are far below 2^53, so they convert to double exactly.
  long seconds = std::lround((local - static_cast<double>(day)) * 86400.0);
  // Rounding can carry the last half second up to a full day, which would print as 24:00:00; the
  // date then moves on, so it can be one later than JapanDay gives.
  if (seconds == 86400) {
    ++day;
    seconds = 0;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%s %02ld:%02ld:%02ld", DayText(day).c_str(), seconds / 3600,
                seconds / 60 % 60, seconds % 60);
  return text;
}

std::vector<Event> ComputeEvents(DayNumber first, DayNumber last) {
  std::vector<Event> events;
  const double first_jd = static_cast<double>(first) - 0.5 - kJapanOffsetDays;
  const double last_jd = static_cast<double>(last) + 0.5 - kJapanOffsetDays;
  // Starts one mean lunation early because a true new moon can fall before or after its mean one;
  // results before the window are skipped, and the first at or past its end stops the loop.
  for (long k = std::lround(std::floor((first_jd - kNewMoon2000) / kSynodicMonth)) - 1;; ++k) {
    JulianDay ut = NewMoonNear(kNewMoon2000 + static_cast<double>(k) * kSynodicMonth);
    if (ut >= last_jd) break;
    if (ut >= first_jd) events.push_back({ut, -1, JapanDay(ut)});
  }
  const double term_days = kTropicalYear / 12.0;
  for (long k = std::lround(std::floor((first_jd - kEquinox2000) / term_days)) - 1;; ++k) {
    // The % of a negative k is negative in C++, so 12 is added: k = -1 gives 11, hence 330
    // degrees.
    int degrees = static_cast<int>(((k % 12) + 12) % 12) * 30;
    JulianDay ut = SolarLongitudeNear(kEquinox2000 + static_cast<double>(k) * term_days, degrees);
    if (ut >= last_jd) break;
    if (ut >= first_jd) events.push_back({ut, degrees, JapanDay(ut)});
  }
  std::sort(events.begin(), events.end(),
            [](const Event& a, const Event& b) { return a.ut < b.ut; });
  return events;
}

std::vector<LunarMonth> NumberMonths(const std::vector<Event>& events) {
  std::vector<LunarMonth> months;
  for (const Event& e : events) {
    if (e.degrees < 0) months.push_back({e.day, 0, false, {}});
  }
  // A term belongs to the month whose first day is the last on or before the term's day.
  for (const Event& e : events) {
    if (e.degrees < 0) continue;
    // Days are compared, not instants, so a term earlier in the day than the new moon still goes
    // to the month beginning that day. Terms before the first new moon are dropped.
    auto after = std::upper_bound(
        months.begin(), months.end(), e.day,
        [](DayNumber day, const LunarMonth& m) { return day < m.first_day; });
    if (after != months.begin()) std::prev(after)->terms.push_back(e.degrees);
  }
  // The last month is open-ended: its terms are not all known.
  if (!months.empty()) months.pop_back();

  std::vector<size_t> solstices;
  for (size_t i = 0; i < months.size(); ++i) {
    const std::vector<int>& t = months[i].terms;
    if (std::find(t.begin(), t.end(), 270) != t.end()) solstices.push_back(i);
  }
  std::vector<LunarMonth> out;
  for (size_t s = 0; s + 1 < solstices.size(); ++s) {
    const size_t from = solstices[s];
    const size_t to = solstices[s + 1];
    const size_t span = to - from;
    if (span != 12 && span != 13) {
      throw std::runtime_error("a year of " + std::to_string(span) + " months from " +
                               DayText(months[from].first_day));
    }
    // The value to means no leap month, since the loops below stop short of it.
    size_t leap = to;
    if (span == 13) {
      for (size_t i = from + 1; i < to && leap == to; ++i) {
        if (months[i].terms.empty()) leap = i;
      }
      if (leap == to) {
        throw std::runtime_error("no month without a principal term in the year from " +
                                 DayText(months[from].first_day));
      }
    }
    int number = 11;
    // The closing solstice month is left to the next pair, which it opens. A leap month keeps the
    // running number: after 4 comes leap 4, then 5.
    for (size_t i = from; i < to; ++i) {
      LunarMonth month = months[i];
      if (i == leap) {
        month.leap = true;
      } else if (i != from) {
        number = number % 12 + 1;
      }
      month.number = number;
      out.push_back(month);
    }
  }
  return out;
}

bool NumberAgreesWithTerms(const LunarMonth& month) {
  if (month.terms.empty()) return true;
  return std::any_of(month.terms.begin(), month.terms.end(),
                     [&](int degrees) { return ExpectedNumber(degrees) == month.number; });
}

bool KeepsSeasonalTerm(const LunarMonth& month) {
  // Stricter than NumberAgreesWithTerms: a month numbered 1 holding 330 and 0 agrees there through
  // 330, but fails here because 0 names month 2.
  return std::all_of(month.terms.begin(), month.terms.end(), [&](int degrees) {
    return degrees % 90 != 0 || ExpectedNumber(degrees) == month.number;
  });
}

}  // namespace lunisolar
