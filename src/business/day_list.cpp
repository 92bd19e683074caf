/*
 * Reads entries such as "5/3", "12/29..1/3" or "2024/5/1:Name" into day specs and matches days
 * against them. Parsing yields a spec together with a canonical text, and DayList tells duplicates
 * by that text. A spec is then used in two ways: SpecCovers tests one day, for Find, and
 * SpecDaysIn lists the days of a whole year as ranges. The two must agree, because the business
 * calendar takes its reasons from the first and its counts from the second.
 */
#include "business/day_list.h"

#include <algorithm>
#include <cstdio>

#include "dates/annual_rules.h"
#include "dates/calendar_error.h"
#include "dates/date_primitives.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

constexpr std::string_view kRangeMark = "..";

std::string MonthDayText(chr::month_day md) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d/%02d", MonthNumber(md.month()), DayNumber(md.day()));
  return text;
}

std::string FullDateText(const chr::year_month_day& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d", YearNumber(date.year()),
                MonthNumber(date.month()), DayNumber(date.day()));
  return text;
}

// "mm/dd" (one or two digits each, 29 February included): a day of every year.
std::optional<chr::month_day> ReadMonthDay(std::string_view text) {
  if (DateKind(text) != "md") return std::nullopt;
  // The year 2000 is a leap year, so "2/29" is accepted while "2/30" is not.
  const std::optional<chr::year_month_day> in_leap_year = ParseYmd("2000/" + std::string(text));
  if (!in_leap_year) return std::nullopt;
  return in_leap_year->month() / in_leap_year->day();
}

// "yyyy/mm/dd" within the date range. Only a text with two "/" is a full date, so that a
// month-day never reads as one.
std::optional<chr::year_month_day> ReadFullDate(std::string_view text) {
  if (std::count(text.begin(), text.end(), '/') != 2) return std::nullopt;
  return ParseYmd(text);
}

// Both ends must be of the same form: "5/1..5/3" is an annual range with the canonical text
// "05/01..05/03", but "5/1..2024/5/3" completes neither pair and gives nothing.
std::optional<ParsedDaySpec> ParseRange(std::string_view from_text, std::string_view to_text) {
  const std::optional<chr::month_day> from_md = ReadMonthDay(from_text);
  const std::optional<chr::month_day> to_md = ReadMonthDay(to_text);
  if (from_md && to_md) {
    return ParsedDaySpec{AnnualRange{*from_md, *to_md},
                         MonthDayText(*from_md) + std::string(kRangeMark) + MonthDayText(*to_md)};
  }
  const std::optional<chr::year_month_day> from_date = ReadFullDate(from_text);
  const std::optional<chr::year_month_day> to_date = ReadFullDate(to_text);
  // Only a range of month-days runs over the year end; two full dates must come in order.
  if (!from_date || !to_date || *to_date < *from_date) return std::nullopt;
  return ParsedDaySpec{DayRange{DateKey(*from_date), DateKey(*to_date)},
                       FullDateText(*from_date) + std::string(kRangeMark) + FullDateText(*to_date)};
}

// A range whose start is later than its end runs over the new year. For 12/29..1/3, 31 December
// passes the first test and 2 January the second, while 1 June passes neither.
bool AnnualRangeCovers(const AnnualRange& range, chr::month_day md) {
  if (range.from <= range.to) return range.from <= md && md <= range.to;
  return md >= range.from || md <= range.to;
}

// The first day of the year on or after a month-day, and the last on or before it: only
// 29 February is missing from some years, and it gives way to 1 March or 28 February.
DateKey OnOrAfter(chr::year year, chr::month_day md) {
  const chr::year_month_day date = year / md;
  return DateKey(date.ok() ? date : year / chr::March / 1);
}
DateKey OnOrBefore(chr::year year, chr::month_day md) {
  const chr::year_month_day date = year / md;
  return DateKey(date.ok() ? date : year / chr::February / 28);
}

}  // namespace

// Tries a range first, then a full date, a month-day, and last the n-th weekday of a month. Text
// that fits none of them gives nothing.
std::optional<ParsedDaySpec> ParseDaySpec(std::string_view text) {
  if (size_t mark = text.find(kRangeMark); mark != std::string_view::npos) {
    return ParseRange(text.substr(0, mark), text.substr(mark + kRangeMark.size()));
  }
  if (std::optional<chr::year_month_day> date = ReadFullDate(text)) {
    return ParsedDaySpec{*date, FullDateText(*date)};
  }
  if (std::optional<chr::month_day> md = ReadMonthDay(text)) {
    return ParsedDaySpec{*md, MonthDayText(*md)};
  }
  const SpecKind kind = CheckDateSpec(text);
  if (kind != SpecKind::kNrm2 && kind != SpecKind::kNrm3) return std::nullopt;
  // The canonical "mm-n-w": month in two digits, week and weekday one digit each.
  const std::string canonical = CanonicalSpec(text, kind);
  const unsigned month = static_cast<unsigned>((canonical[0] - '0') * 10 + (canonical[1] - '0'));
  // In "05-2-1" the month is characters 0 and 1, the week is character 3 and the weekday character
  // 5.
  const unsigned week = static_cast<unsigned>(canonical[3] - '0');
  const chr::weekday weekday = WeekdayOfHostNumber(canonical[5] - '0');
  return ParsedDaySpec{chr::month{month} / weekday[week], canonical};
}

bool SpecCovers(const DaySpec& spec, DateKey day) {
  const chr::year_month_day date = day.YearMonthDay();
  const chr::month_day md = date.month() / date.day();
  if (const auto* fixed = std::get_if<chr::month_day>(&spec)) return *fixed == md;
  if (const auto* nth = std::get_if<chr::month_weekday>(&spec)) {
    if (nth->month() != date.month()) return false;
    const std::optional<DateKey> that_day =
        NthWeekday(date.year() / date.month(), nth->weekday_indexed());
    // An empty that_day compares unequal to any day, so in a month without that weekday occurrence
    // the spec covers nothing.
    return that_day == day;
  }
  if (const auto* full = std::get_if<chr::year_month_day>(&spec)) return *full == date;
  if (const auto* annual = std::get_if<AnnualRange>(&spec)) return AnnualRangeCovers(*annual, md);
  const DayRange& range = std::get<DayRange>(spec);
  return range.from <= day && day <= range.to;
}

// Returns ranges cut to the year. A spec gives one range at most, except an annual range over the
// new year, which can give two; one that misses the year gives none.
SpecDays SpecDaysIn(const DaySpec& spec, chr::year year) {
  SpecDays out;
  auto add = [&out](DateKey from, DateKey to) {
    // Drops a reversed range, which is how the cases below express that no day is left.
    if (from <= to) out.ranges[out.count++] = {from, to};
  };
  const DateKey first(year / chr::January / 1);
  const DateKey last(year / chr::December / 31);
  if (const auto* fixed = std::get_if<chr::month_day>(&spec)) {
    if (const chr::year_month_day date = year / *fixed; date.ok()) add(DateKey(date), DateKey(date));
  } else if (const auto* nth = std::get_if<chr::month_weekday>(&spec)) {
    if (std::optional<DateKey> day = NthWeekday(year / nth->month(), nth->weekday_indexed())) {
      add(*day, *day);
    }
  } else if (const auto* full = std::get_if<chr::year_month_day>(&spec)) {
    if (full->year() == year) add(DateKey(*full), DateKey(*full));
  } else if (const auto* annual = std::get_if<AnnualRange>(&spec)) {
    const DateKey from = OnOrAfter(year, annual->from);
    const DateKey to = OnOrBefore(year, annual->to);
    if (annual->from <= annual->to) {
      // The annual range 2/29..2/29 becomes 1 March to 28 February in a common year, which add
      // drops.
      add(from, to);
    } else {
      // Within one calendar year such a range is two pieces: 12/29..1/3 gives 1 to 3 January and
      // 29 to 31 December.
      add(first, to);
      add(from, last);
    }
  } else {
    const DayRange& range = std::get<DayRange>(spec);
    // For 2024, 2023/12/30..2024/1/2 is cut to 1 and 2 January; a range wholly outside the year
    // comes out reversed and is dropped.
    add(std::max(range.from, first), std::min(range.to, last));
  }
  return out;
}

// Splits at the first colon, so a name may itself contain colons. Both checks come before the
// entry is stored, so an entry that throws leaves the list as it was.
void DayList::Add(std::string_view entry, NameRule names) {
  const size_t colon = entry.find(':');
  const std::string_view spec_text = entry.substr(0, colon);
  const std::string_view name =
      colon == std::string_view::npos ? std::string_view{} : entry.substr(colon + 1);
  std::optional<ParsedDaySpec> parsed = ParseDaySpec(spec_text);
  if (!parsed || (names == NameRule::kRequired && name.empty())) {
    throw CalendarError(CalendarFault::kDefinitionFormat, {std::string(entry)});
  }
  for (const Entry& e : entries_) {
    // Comparing canonical texts makes "5/3" and "05/03" duplicates. Different specs that share
    // days are accepted.
    if (e.canonical == parsed->canonical) {
      throw CalendarError(CalendarFault::kDefinitionDuplicate, {std::string(entry)});
    }
  }
  entries_.push_back({std::move(parsed->spec), std::move(parsed->canonical), std::string(name)});
}

// Empty items, as in "a,,b" or after a final comma, are skipped. When an entry throws, the ones
// before it stay in the list.
void DayList::AddList(std::string_view list, NameRule names) {
  size_t start = 0;
  while (start <= list.size()) {
    // Without another comma the item runs to the end of the text, and start then becomes size + 1,
    // which ends the loop.
    const size_t comma = std::min(list.find(',', start), list.size());
    if (comma > start) Add(list.substr(start, comma - start), names);
    start = comma + 1;
  }
}

// When specs overlap, the entry added first wins and gives its name. The pointer refers into
// entries_, so a later Add may invalidate it.
const DayList::Entry* DayList::Find(DateKey day) const {
  for (const Entry& e : entries_) {
    if (SpecCovers(e.spec, day)) return &e;
  }
  return nullptr;
}

}  // namespace velkoro
