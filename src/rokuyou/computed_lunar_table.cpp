#include "rokuyou/computed_lunar_table.h"

#include "rokuyou/computed_lunar_months.h"
#include "rokuyou/lunar_table_text.h"

namespace velkoro {
namespace {

constexpr auto kComputedTable =
    lunar_text::Parse<kComputedLunarMonthCount>(kComputedLunarMonthStarts);
static_assert(lunar_text::IsConsistent(kComputedTable));
// The table brackets its range: a month starts on or before the first day and after the last.
static_assert(kComputedRokuyouDays.first == DateKey(std::chrono::year{1873} / 1 / 1));
static_assert(kComputedRokuyouDays.last == DateKey(std::chrono::year{2100} / 12 / 31));
static_assert(kComputedTable.front().first_day <= kComputedRokuyouDays.first);
static_assert(kComputedTable[1].first_day > kComputedRokuyouDays.first);
static_assert(kComputedTable.back().first_day > kComputedRokuyouDays.last);
static_assert(kComputedTable[kComputedTable.size() - 2].first_day <= kComputedRokuyouDays.last);

}  // namespace

void SetComputedLunarTable(LunarTable& table) {
  table.assign(kComputedTable.begin(), kComputedTable.end());
}

}  // namespace velkoro
