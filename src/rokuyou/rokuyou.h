#pragma once
// Rokuyou (六曜) from the built-in table of lunar month starts, 1997 to 2025.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "dates/date_primitives.h"

namespace velkoro {

struct LunarMonthStart {
  DateKey first_day;
  int16_t month;  // 1-12; an intercalary month repeats the number of the month before it
};
// First days of lunar months in ascending order.
using LunarTable = std::vector<LunarMonthStart>;

// The days a lunar table answers for, whatever entries it holds.
struct RokuyouDays {
  DateKey first;
  DateKey last;
};
// The built-in table's: 1997-01-01 to 2025-12-31.
inline constexpr RokuyouDays kBuiltInRokuyouDays{DateKey::FromSerialDay(35431),
                                                 DateKey::FromSerialDay(46022)};

// Empties the table and fills it with the built-in 359 entries.
void SetLunarTable(LunarTable& table);
// 1 (先勝) to 6 (赤口), or 0 outside the table or outside the days it answers for (by default
// the built-in table's).
int16_t RokuyouOfDate(double date, const LunarTable& table);
int16_t RokuyouOfDate(double date, const LunarTable& table, const RokuyouDays& days);
// RokuyouOfDate of each of out.size() days from `first`, in order: the lunar month is looked up
// once and the names run on day by day, for a month's or a listing's days at once.
void RokuyouOfDays(DateKey first, const LunarTable& table, const RokuyouDays& days,
                   std::span<int16_t> out);
// The name of 0-6 (the empty text for 0); an empty text for any other number.
std::string_view RokuyouNameOf(int number);

}  // namespace velkoro
