// The holidays of the law of each day beside the rule-based holidays of the default list, month by
// month as painting and the listings ask for them: every holiday of two centuries, and of the years
// 1970-2050 the peer comparison counts. Each prints the time per year, per month and per holiday
// (median over the repetitions).

#include <benchmark/benchmark.h>

#include "dates/annual_rules.h"
#include "holidays/holiday_law.h"
#include "holidays/month_holidays.h"

namespace velkoro {
namespace {

constexpr int kRepetitions = 15;

benchmark::Counter PerItem(double items) {
  return benchmark::Counter(
      items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every month of the years state.range(0) to state.range(1).
template <HolidayList (*Compute)(std::chrono::year_month, const HolidayInputs&)>
void BM_EveryMonth(benchmark::State& state) {
  const int first_year = static_cast<int>(state.range(0));
  const int last_year = static_cast<int>(state.range(1));
  const RuleSet rules(ParseDefinitionList(kDefaultHolidayList));
  const RuleSet no_rules;
  const EquinoxDays no_fixed_equinoxes;
  HolidayInputs inputs;
  inputs.rules = Compute == &MonthHolidays ? &rules : &no_rules;
  inputs.vernal = &no_fixed_equinoxes;
  inputs.autumn = &no_fixed_equinoxes;
  size_t holidays = 0;
  for (auto _ : state) {
    holidays = 0;
    for (int year = first_year; year <= last_year; ++year) {
      for (int month = 1; month <= 12; ++month) {
        HolidayList list = Compute(CalendarMonth(year, month), inputs);
        holidays += list.size();
        benchmark::DoNotOptimize(list.data());
      }
    }
  }
  const int years = last_year - first_year + 1;
  state.counters["holidays"] = static_cast<double>(holidays);
  state.counters["per_year"] = PerItem(years);
  state.counters["per_month"] = PerItem(years * 12);
  state.counters["per_holiday"] = PerItem(static_cast<double>(holidays));
}
BENCHMARK(BM_EveryMonth<&MonthHolidays>)
    ->Name("RuleHolidays")
    ->Args({1900, 2099})
    ->Args({1970, 2050})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EveryMonth<&MonthHolidaysByLaw>)
    ->Name("LawHolidays")
    ->Args({1900, 2099})
    ->Args({1970, 2050})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
