/*
 * Answers which of the six rokuyou a date has, as a number from 1 to 6, or 0 where there is no
 * answer. The month starts are parsed from text while compiling and copied into the caller's
 * table. A lookup finds the entry whose lunar month holds the day, counts the day within that
 * month and derives the number from both. The table has to be in ascending order, because the
 * lookup is a binary search.
 */
#include "rokuyou/rokuyou.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/ole_date.h"
#include "rokuyou/lunar_table_text.h"

namespace velkoro {
namespace {

// First days of the lunar months, one line per year: month/day = number of the lunar month.
// A number that repeats the one before starts an intercalary month. The third month of 2019
// starts on 04/05, the day of that month's new moon in Japan time.
constexpr std::string_view kLunarMonthStarts =
    "1997: 01/09=12 02/08=1 03/09=2 04/07=3 05/07=4 06/05=5 07/05=6 "
    "08/03=7 09/02=8 10/02=9 10/31=10 11/30=11 12/30=12\n"
    "1998: 01/28=1 02/27=2 03/28=3 04/26=4 05/26=5 06/24=5 "
    "07/23=6 08/22=7 09/21=8 10/20=9 11/19=10 12/19=11\n"
    "1999: 01/18=12 02/16=1 03/18=2 04/16=3 05/15=4 06/14=5 "
    "07/13=6 08/11=7 09/10=8 10/09=9 11/08=10 12/08=11\n"
    "2000: 01/07=12 02/05=1 03/06=2 04/05=3 05/04=4 06/02=5 07/02=6 "
    "07/31=7 08/29=8 09/28=9 10/27=10 11/26=11 12/26=12\n"
    "2001: 01/24=1 02/23=2 03/25=3 04/24=4 05/23=4 06/21=5 "
    "07/21=6 08/19=7 09/17=8 10/17=9 11/15=10 12/15=11\n"
    "2002: 01/13=12 02/12=1 03/14=2 04/13=3 05/12=4 06/11=5 "
    "07/10=6 08/09=7 09/07=8 10/06=9 11/05=10 12/04=11\n"
    "2003: 01/03=12 02/01=1 03/03=2 04/02=3 05/01=4 05/31=5 06/30=6 "
    "07/29=7 08/28=8 09/26=9 10/25=10 11/24=11 12/23=12\n"
    "2004: 01/22=1 02/20=2 03/21=2 04/19=3 05/19=4 06/18=5 "
    "07/17=6 08/16=7 09/14=8 10/14=9 11/12=10 12/12=11\n"
    "2005: 01/10=12 02/09=1 03/10=2 04/09=3 05/08=4 06/07=5 07/06=6 "
    "08/05=7 09/04=8 10/03=9 11/02=10 12/02=11 12/31=12\n"
    "2006: 01/29=1 02/28=2 03/29=3 04/28=4 05/27=5 06/26=6 "
    "07/25=7 08/24=7 09/22=8 10/22=9 11/21=10 12/20=11\n"
    "2007: 01/19=12 02/18=1 03/19=2 04/17=3 05/17=4 06/15=5 "
    "07/14=6 08/13=7 09/11=8 10/11=9 11/10=10 12/10=11\n"
    "2008: 01/08=12 02/07=1 03/08=2 04/06=3 05/05=4 06/04=5 07/03=6 "
    "08/01=7 08/31=8 09/29=9 10/29=10 11/28=11 12/27=12\n"
    "2009: 01/26=1 02/25=2 03/27=3 04/25=4 05/24=5 06/23=5 "
    "07/22=6 08/20=7 09/19=8 10/18=9 11/17=10 12/16=11\n"
    "2010: 01/15=12 02/14=1 03/16=2 04/14=3 05/14=4 06/12=5 "
    "07/12=6 08/10=7 09/08=8 10/08=9 11/06=10 12/06=11\n"
    "2011: 01/04=12 02/03=1 03/05=2 04/03=3 05/03=4 06/02=5 07/01=6 "
    "07/31=7 08/29=8 09/27=9 10/27=10 11/25=11 12/25=12\n"
    "2012: 01/23=1 02/22=2 03/22=3 04/21=3 05/21=4 06/20=5 "
    "07/19=6 08/18=7 09/16=8 10/15=9 11/14=10 12/13=11\n"
    "2013: 01/12=12 02/10=1 03/12=2 04/10=3 05/10=4 06/09=5 "
    "07/08=6 08/07=7 09/05=8 10/05=9 11/03=10 12/03=11\n"
    "2014: 01/01=12 01/31=1 03/01=2 03/31=3 04/29=4 05/29=5 06/27=6 "
    "07/27=7 08/25=8 09/24=9 10/24=9 11/22=10 12/22=11\n"
    "2015: 01/20=12 02/19=1 03/20=2 04/19=3 05/18=4 06/16=5 "
    "07/16=6 08/14=7 09/13=8 10/13=9 11/12=10 12/11=11\n"
    "2016: 01/10=12 02/08=1 03/09=2 04/07=3 05/07=4 06/05=5 07/04=6 "
    "08/03=7 09/01=8 10/01=9 10/31=10 11/29=11 12/29=12\n"
    "2017: 01/28=1 02/26=2 03/28=3 04/26=4 05/26=5 06/24=5 "
    "07/23=6 08/22=7 09/20=8 10/20=9 11/18=10 12/18=11\n"
    "2018: 01/17=12 02/16=1 03/17=2 04/16=3 05/15=4 06/14=5 "
    "07/13=6 08/11=7 09/10=8 10/09=9 11/08=10 12/07=11\n"
    "2019: 01/06=12 02/05=1 03/07=2 04/05=3 05/05=4 06/03=5 07/03=6 "
    "08/01=7 08/30=8 09/29=9 10/28=10 11/27=11 12/26=12\n"
    "2020: 01/25=1 02/24=2 03/24=3 04/23=4 05/23=4 06/21=5 "
    "07/21=6 08/19=7 09/17=8 10/17=9 11/15=10 12/15=11\n"
    "2021: 01/13=12 02/12=1 03/13=2 04/12=3 05/12=4 06/10=5 "
    "07/10=6 08/08=7 09/07=8 10/06=9 11/05=10 12/04=11\n"
    "2022: 01/03=12 02/01=1 03/03=2 04/01=3 05/01=4 05/30=5 06/29=6 "
    "07/29=7 08/27=8 09/26=9 10/25=10 11/24=11 12/23=12\n"
    "2023: 01/22=1 02/20=2 03/22=2 04/20=3 05/20=4 06/18=5 "
    "07/18=6 08/16=7 09/15=8 10/15=9 11/13=10 12/13=11\n"
    "2024: 01/11=12 02/10=1 03/10=2 04/09=3 05/08=4 06/06=5 07/06=6 "
    "08/04=7 09/03=8 10/03=9 11/01=10 12/01=11 12/31=12\n"
    "2025: 01/29=1 02/28=2 03/29=3 04/28=4 05/27=5 06/25=6 "
    "07/25=6 08/23=7 09/22=8 10/21=9 11/20=10 12/20=11\n";

// Has to equal the number of entries in the text: Parse throws on one too many or too few, which
// stops the build. Change it together with the text.
constexpr size_t kLunarEntryCount = 359;

constexpr auto kBuiltInTable = lunar_text::Parse<kLunarEntryCount>(kLunarMonthStarts);
static_assert(lunar_text::IsConsistent(kBuiltInTable));
// The first entry lies after the first answered day, so 1 to 8 January 1997 have no entry before
// them and get 0.
static_assert(kBuiltInTable.front().first_day == DateKey(std::chrono::year{1997} / 1 / 9));
// The last start falls in the same calendar month as the last answered day, which lets
// LunarMonthOf cover 21 to 31 December 2025 without a following entry.
static_assert(kBuiltInTable.back().first_day == DateKey(std::chrono::year{2025} / 12 / 20));
static_assert(kBuiltInRokuyouDays.first == DateKey(std::chrono::year{1997} / 1 / 1));
static_assert(kBuiltInRokuyouDays.last == DateKey(std::chrono::year{2025} / 12 / 31));

// Indexed by the rokuyou number. Slot 0 belongs to "no answer", so 1 to 6 need no shift.
constexpr std::array<std::string_view, 7> kRokuyouNames = {"",     "先勝", "友引", "先負",
                                                           "仏滅", "大安", "赤口"};

bool SameYearMonth(const std::chrono::year_month_day& a, const std::chrono::year_month_day& b) {
  return a.year() == b.year() && a.month() == b.month();
}

// The entry that starts the lunar month holding day, or nothing when the table does not cover it.
const LunarMonthStart* LunarMonthOf(DateKey day, const LunarTable& table) {
  // Finds the first entry that starts on or after the day. For 2025-02-10 that is 02/28, so the
  // month holding the day is the entry before it, 01/29.
  auto after =
      std::lower_bound(table.begin(), table.end(), day,
                       [](const LunarMonthStart& entry, DateKey d) { return entry.first_day < d; });
  if (after == table.end()) {
    // Past the last start the table only vouches for the rest of that start's calendar month.
    if (table.empty() ||
        !SameYearMonth(table.back().first_day.YearMonthDay(), day.YearMonthDay())) {
      return nullptr;
    }
    return &table.back();
  }
  // A day that is itself a month start is day 1 of that month; stepping back would count it as the
  // end of the month before.
  if (after->first_day == day) return &*after;
  // The day lies before the whole table, and there is no entry to step back to.
  if (after == table.begin()) return nullptr;
  return &*std::prev(after);
}

// Day 1 of lunar months 1 and 7 is 先勝, of months 2 and 8 友引, and so on; the names then run
// on one a day.
int16_t RokuyouOf(int lunar_month, int lunar_day) {
  // Month 8, day 5: the offset is 7 % 6 = 1, and (5 + 1) % 6 = 0, which becomes 6, 赤口. The
  // remainder 0 has to be mapped because 0 already means no answer.
  int offset = (lunar_month - 1) % 6;
  int r = (lunar_day + offset) % 6;
  return static_cast<int16_t>(r == 0 ? 6 : r);
}

}  // namespace

// Replaces whatever the table held before.
void SetLunarTable(LunarTable& table) {
  table.assign(kBuiltInTable.begin(), kBuiltInTable.end());
}

// Holds the answer to the built-in range even when the table passed in reaches further.
int16_t RokuyouOfDate(double date, const LunarTable& table) {
  return RokuyouOfDate(date, table, kBuiltInRokuyouDays);
}

int16_t RokuyouOfDate(double date, const LunarTable& table, const RokuyouDays& days) {
  if (!InDateRange(date)) return 0;
  DateKey day = ToDateKey(date);
  // Both ends of the range are answered.
  if (day < days.first || day > days.last) return 0;
  const LunarMonthStart* start = LunarMonthOf(day, table);
  if (!start) return 0;
  // The difference is 0 on the month's first day, while lunar days count from 1.
  return RokuyouOf(start->month, static_cast<int>((day - start->first_day).count()) + 1);
}

// Writes the number of the day first + i to out[i], with the same answers as RokuyouOfDate but one
// search per lunar month instead of one per day.
void RokuyouOfDays(DateKey first, const LunarTable& table, const RokuyouDays& days,
                   std::span<int16_t> out) {
  DateKey day = first;
  // The loop header does not advance i because each path below moves i and day on together.
  for (size_t i = 0; i < out.size();) {
    // Within the answered days and before the table's last start, a lunar month runs until the
    // next entry's first day; elsewhere each day is asked alone.
    const LunarMonthStart* start =
        day >= days.first && day <= days.last ? LunarMonthOf(day, table) : nullptr;
    // The last entry has no next one to end its month, and reading start[1] there would run past
    // the table.
    if (!start || start + 1 == table.data() + table.size()) {
      out[i++] = RokuyouOfDate(ToSerial(day), table, days);
      ++day;
      continue;
    }
    // The last answered day is included, so the cap is the day after it. The end is always later
    // than the day, so the inner loop fills at least one slot. From 2025-01-30 the run ends before
    // 02/28 and fills up to 29 slots from one search.
    const DateKey end = std::min(start[1].first_day, days.last + std::chrono::days{1});
    for (; i < out.size() && day < end; ++i, ++day) {
      out[i] = RokuyouOf(start->month, static_cast<int>((day - start->first_day).count()) + 1);
    }
  }
}

std::string_view RokuyouNameOf(int number) {
  // A negative number has to be turned away before the cast, which would make it a huge index.
  // Numbers outside 0 to 6 give an empty view.
  if (number < 0 || number >= static_cast<int>(kRokuyouNames.size())) return {};
  return kRokuyouNames[static_cast<size_t>(number)];
}

}  // namespace velkoro
