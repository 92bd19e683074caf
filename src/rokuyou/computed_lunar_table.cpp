#include "rokuyou/computed_lunar_table.h"

#include "rokuyou/computed_lunar_months.h"
#include "rokuyou/lunar_table_text.h"

namespace velkoro {
namespace {

constexpr int32_t Serial(CivilDate d) { return lunar_text::DaySerial(d.year, d.month, d.day); }

constexpr auto kComputedTable =
    lunar_text::Parse<kComputedLunarMonthCount>(kComputedLunarMonthStarts);
static_assert(lunar_text::IsConsistent(kComputedTable));
// The table brackets its range: a month starts on or before the first day and after the last.
static_assert(kComputedTable.front().first_day <= Serial(kComputedRokuyouFirst));
static_assert(kComputedTable[1].first_day > Serial(kComputedRokuyouFirst));
static_assert(kComputedTable.back().first_day > Serial(kComputedRokuyouLast));
static_assert(kComputedTable[kComputedTable.size() - 2].first_day <= Serial(kComputedRokuyouLast));

}  // namespace

void SetComputedLunarTable(LunarTable& table) {
  table.assign(kComputedTable.begin(), kComputedTable.end());
}

}  // namespace velkoro
