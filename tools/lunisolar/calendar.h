#pragma once
// The Japanese lunisolar calendar from the instants of new moons and principal solar terms.

#include <string>
#include <vector>

#include "astronomy.h"

namespace lunisolar {

// A day as its Julian day number (the day of Japan time that holds the instant).
using DayNumber = long;

inline constexpr double kTropicalYear = 365.242189;
// The March equinox of 2000 (2000-03-20 07:35 UT), the start of the searches for the Sun.
inline constexpr JulianDay kEquinox2000 = 2451623.8160;
inline constexpr double kJapanOffsetDays = 9.0 / 24.0;

DayNumber JapanDay(JulianDay ut);
// "yyyy-mm-dd" and "yyyy-mm-dd hh:mm:ss" of Japan time.
std::string DayText(DayNumber day);
std::string JapanTimeText(JulianDay ut);
int YearOf(DayNumber day);
int MonthOf(DayNumber day);
int DayOfMonthOf(DayNumber day);
DayNumber DayFromCivil(int year, int month, int day);

struct Event {
  JulianDay ut;
  int degrees;  // the Sun's longitude of a principal term (0, 30 .. 330), -1 for a new moon
  DayNumber day;  // the day of Japan time the calendar gives the event
};

// Every new moon and every principal term between two days, in time order.
std::vector<Event> ComputeEvents(DayNumber first, DayNumber last);

struct LunarMonth {
  DayNumber first_day;
  int number;  // 1-12
  bool leap;
  std::vector<int> terms;  // degrees of the principal terms the month holds
};

// Numbers the months between the new moons of the events: the month holding the winter solstice
// (270 degrees) is the 11th; from one such month to the next, a span of 12 months numbers on,
// and in a span of 13 the first month holding no principal term is the leap month, repeating the
// number before it. Months before the first and after the last winter-solstice month are left
// out. Fails (throws) on a span of another length.
std::vector<LunarMonth> NumberMonths(const std::vector<Event>& events);

// True when the month's number is the one a principal term it holds names (330° month 1, 0°
// month 2, and so on), or it holds none. A month holding two terms agrees with either.
bool NumberAgreesWithTerms(const LunarMonth& month);
// True unless the month holds an equinox or a solstice that names another month than its own
// (0° the 2nd, 90° the 5th, 180° the 8th, 270° the 11th).
bool KeepsSeasonalTerm(const LunarMonth& month);

}  // namespace lunisolar
