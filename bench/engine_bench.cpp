// The calendar engine's two hot paths: every holiday of two centuries with the default holiday
// list, and the Rokuyou of every day the lunar table covers. Each benchmark reports, besides the
// time of a whole sweep, the time per holiday or per day (median over the repetitions).

#include <benchmark/benchmark.h>

#include "dates/annual_rules.h"
#include "holidays/month_holidays.h"
#include "platform/ole_date.h"
#include "rokuyou/rokuyou.h"

namespace velkoro {
namespace {

constexpr int kFirstHolidayYear = 1900;
constexpr int kLastHolidayYear = 2099;
constexpr int kRepetitions = 15;

// Seconds per item, shown by the reporter in its own time unit.
benchmark::Counter PerItem(double items) {
  return benchmark::Counter(
      items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_HolidaysOfEveryYear1900To2099(benchmark::State& state) {
  const RuleSet rules(ParseDefinitionList(kDefaultHolidayList));
  const EquinoxDays no_fixed_equinoxes;
  HolidayInputs inputs;
  inputs.rules = &rules;
  inputs.vernal = &no_fixed_equinoxes;
  inputs.autumn = &no_fixed_equinoxes;

  size_t holidays = 0;
  for (auto _ : state) {
    holidays = 0;
    for (int year = kFirstHolidayYear; year <= kLastHolidayYear; ++year) {
      for (int month = 1; month <= 12; ++month) {
        HolidayList list = MonthHolidays(CalendarMonth(year, month), inputs);
        holidays += list.size();
        benchmark::DoNotOptimize(list.data());
      }
    }
  }
  state.counters["holidays"] = static_cast<double>(holidays);
  state.counters["per_holiday"] = PerItem(static_cast<double>(holidays));
}
BENCHMARK(BM_HolidaysOfEveryYear1900To2099)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_RokuyouOfEveryDay1997To2025(benchmark::State& state) {
  LunarTable table;
  SetLunarTable(table);
  const DateKey first = DateKey(std::chrono::year{1997} / 1 / 1);
  const DateKey last = DateKey(std::chrono::year{2025} / 12 / 31);

  for (auto _ : state) {
    int sum = 0;
    for (DateKey day = first; day <= last; ++day) sum += RokuyouOfDate(ToSerial(day), table);
    benchmark::DoNotOptimize(sum);
  }
  const double days = static_cast<double>((last - first).count() + 1);
  state.counters["days"] = days;
  state.counters["per_day"] = PerItem(days);
}
BENCHMARK(BM_RokuyouOfEveryDay1997To2025)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
