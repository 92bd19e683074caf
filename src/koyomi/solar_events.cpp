/*
 * Answers when the Sun reaches a given longitude and which new moon last came before a moment, by
 * lookup in two tables held as text. The first query that needs a table parses it into a vector of
 * Japan-time minutes, which then stays for the life of the process. The checks made while reading
 * carry the queries: a solar instant is found by arithmetic on year and longitude, a new moon by
 * binary search, and neither looks at the table's shape again.
 */
#include "koyomi/solar_events.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "koyomi/computed_solar_events.h"

namespace velkoro {
namespace {

// Takes exactly the given number of characters and leaves pos just after them. The bounds test
// comes first, so a text that ends inside a number throws instead of being read past its end.
int ReadNumber(std::string_view text, size_t& pos, size_t digits) {
  int value = 0;
  for (size_t end = pos + digits; pos < end; ++pos) {
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9') {
      throw std::logic_error("solar events: digit expected");
    }
    value = value * 10 + (text[pos] - '0');
  }
  return value;
}

void Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) throw std::logic_error("solar events: bad separator");
  ++pos;
}

// The instants of "yyyy: mm/dd hh:mm mm/dd hh:mm ...\n" lines, in time order, and the count of
// each year's instants. Too many instants for the compiler to read at build time, so the table
// is read once, on first use, and a malformed one throws (the tests read it).
struct ParsedTable {
  std::vector<JapanMinute> instants;
  int first_year = 0;
  std::vector<size_t> per_year;
};

ParsedTable Parse(std::string_view text, size_t expected_count) {
  ParsedTable out;
  size_t pos = 0;
  while (pos < text.size()) {
    const int year = ReadNumber(text, pos, 4);
    Expect(text, pos, ':');
    if (out.per_year.empty()) out.first_year = year;
    // Years must run on without a gap or a repeat: with 1873 first and two years read, only 1875
    // is accepted.
    if (year != out.first_year + static_cast<int>(out.per_year.size())) {
      throw std::logic_error("solar events: a year is missing");
    }
    out.per_year.push_back(0);
    while (pos < text.size() && text[pos] == ' ') {
      ++pos;
      const int month = ReadNumber(text, pos, 2);
      Expect(text, pos, '/');
      const int day = ReadNumber(text, pos, 2);
      Expect(text, pos, ' ');
      const int hour = ReadNumber(text, pos, 2);
      Expect(text, pos, ':');
      const int minute = ReadNumber(text, pos, 2);
      const std::chrono::year_month_day date = std::chrono::year{year} / month / day;
      if (!date.ok() || hour > 23 || minute > 59) throw std::logic_error("solar events: bad date");
      const JapanMinute instant = JapanMinute::At(DateKey(date), hour * 60 + minute);
      // Equal instants are refused too. The order is checked across year ends as well, since the
      // binary search runs over the whole vector.
      if (!out.instants.empty() && instant <= out.instants.back()) {
        throw std::logic_error("solar events: not in time order");
      }
      out.instants.push_back(instant);
      ++out.per_year.back();
    }
    Expect(text, pos, '\n');
  }
  if (out.instants.size() != expected_count) throw std::logic_error("solar events: wrong count");
  return out;
}

// Every year holds each longitude once, from the first year to the last.
std::vector<JapanMinute> ReadSolarEvents() {
  ParsedTable table = Parse(kComputedSolarEvents, kComputedSolarEventCount);
  // One instant too few or too many in a year would shift the lookup of every later year, so the
  // count is checked year by year and not only in total.
  const bool whole_years =
      table.first_year == kFirstSolarYear &&
      table.first_year + static_cast<int>(table.per_year.size()) - 1 == kLastSolarYear &&
      std::all_of(table.per_year.begin(), table.per_year.end(),
                  [](size_t n) { return n == kSolarEventLongitudes.size(); });
  if (!whole_years) throw std::logic_error("solar events: not every longitude of every year");
  // A member of a local is not moved implicitly on return; without the move the whole vector would
  // be copied.
  return std::move(table.instants);
}

// The new moons follow each other by 29 to 30 days, from before the first day of the table to
// its last.
std::vector<JapanMinute> ReadNewMoons() {
  ParsedTable table = Parse(kComputedNewMoons, kComputedNewMoonCount);
  const std::vector<JapanMinute>& moons = table.instants;
  for (size_t i = 1; i < moons.size(); ++i) {
    const int32_t gap = moons[i].Minutes() - moons[i - 1].Minutes();
    // In minutes the gap must lie from 41760 to 43200, both ends allowed. A dropped new moon would
    // roughly double it.
    if (gap < 29 * JapanMinute::kPerDay || gap > 30 * JapanMinute::kPerDay) {
      throw std::logic_error("solar events: new moons out of step");
    }
  }
  // A first new moon on 1 January itself is refused, so that every moment from that day on has one
  // before it.
  if (moons.front().Day() >= DateKey(std::chrono::year{kFirstSolarYear} / 1 / 1)) {
    throw std::logic_error("solar events: no new moon before the first day");
  }
  return std::move(table.instants);
}

const std::vector<JapanMinute>& SolarEvents() {
  // Initialized once even when threads race here. If reading throws, nothing is kept and the next
  // call reads again.
  static const std::vector<JapanMinute> events = ReadSolarEvents();
  return events;
}

const std::vector<JapanMinute>& NewMoons() {
  static const std::vector<JapanMinute> moons = ReadNewMoons();
  return moons;
}

const DateKey kLastTableDay{std::chrono::year{kLastSolarYear} / 12 / 31};

}  // namespace

std::optional<JapanMinute> SolarLongitudeInstant(int year, int degrees) {
  if (year < kFirstSolarYear || year > kLastSolarYear) return std::nullopt;
  const auto* found =
      std::find(kSolarEventLongitudes.begin(), kSolarEventLongitudes.end(), degrees);
  if (found == kSolarEventLongitudes.end()) return std::nullopt;
  // With n longitudes a year, the third one of 1875 sits at 2n + 2. This needs the longitudes
  // listed in the order their instants fall within a civil year.
  const auto index = static_cast<size_t>(year - kFirstSolarYear) * kSolarEventLongitudes.size() +
                     static_cast<size_t>(found - kSolarEventLongitudes.begin());
  return SolarEvents()[index];
}

std::optional<DateKey> SolarLongitudeDay(int year, int degrees) {
  if (auto instant = SolarLongitudeInstant(year, degrees)) return instant->Day();
  return std::nullopt;
}

std::optional<JapanMinute> NewMoonAtOrBefore(JapanMinute moment) {
  // Past the last day the search would still give the table's final new moon, however stale.
  if (moment.Day() > kLastTableDay) return std::nullopt;
  const std::vector<JapanMinute>& moons = NewMoons();
  // Finds the first new moon strictly later than the moment, so one in that very minute counts as
  // already reached and is the entry before.
  const auto after = std::upper_bound(moons.begin(), moons.end(), moment);
  if (after == moons.begin()) return std::nullopt;
  return *(after - 1);
}

}  // namespace velkoro
