#pragma once
// The instants the day notes need besides the lunar months: every 15 degrees of the Sun's
// apparent longitude (the 24 solar terms), the six further longitudes of the seasonal days, and
// the new moons, written as the table the library embeds (src/koyomi/computed_solar_events.h).

#include <iosfwd>
#include <vector>

#include "calendar.h"

namespace lunisolar {

struct SolarEvent {
  JulianDay ut;
  int degrees;
};

// The longitudes of one calendar year of Japan time in the order the Sun reaches them, from
// 285° (early January) to 270° (late December): every multiple of 15° and 297°, 27°, 80°, 100°,
// 117°, 207°.
const std::vector<int>& YearLongitudes();

// The thirty events of each year from first_year to last_year, in time order.
std::vector<SolarEvent> ComputeSolarEvents(int first_year, int last_year);

// Writes the header: the solar events of each year and the new moons among the events whose day
// lies from first_moon_day to last_moon_day.
void WriteSolarEvents(const std::vector<SolarEvent>& solar, const std::vector<Event>& events,
                      DayNumber first_moon_day, DayNumber last_moon_day, std::ostream& out);

// Seconds from the nearest midnight of Japan time, negative before it.
double FromMidnight(JulianDay ut);

}  // namespace lunisolar
