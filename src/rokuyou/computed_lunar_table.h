#pragma once
// The lunar month starts computed for 1873 to 2100 (tools/lunisolar): the table the control
// uses instead of the built-in one when it is asked for Rokuyou over that whole range.

#include "dates/date_primitives.h"
#include "rokuyou/rokuyou.h"

namespace velkoro {

// The days the computed table answers for: 1873-01-01 to 2100-12-31.
inline constexpr RokuyouDays kComputedRokuyouDays{DateKey::FromSerialDay(-9859),
                                                  DateKey::FromSerialDay(73415)};

// Empties the table and fills it with the computed entries, from the month holding 1873-01-01
// to the first month starting after 2100-12-31, in ascending order.
void SetComputedLunarTable(LunarTable& table);

}  // namespace velkoro
