// The holidays of the law of each day beside the rule-based holidays of the default list: every
// holiday of two centuries, month by month as painting and the listings ask for them, with the
// time per holiday (median over the repetitions).

#include <benchmark/benchmark.h>

#include "dates/annual_rules.h"
#include "holidays/holiday_law.h"
#include "holidays/month_holidays.h"

namespace velkoro {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2099;
constexpr int kRepetitions = 15;

benchmark::Counter PerItem(double items) {
  return benchmark::Counter(
      items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <HolidayList (*Compute)(std::chrono::year_month, const HolidayInputs&)>
void BM_EveryMonth1900To2099(benchmark::State& state) {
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
    for (int year = kFirstYear; year <= kLastYear; ++year) {
      for (int month = 1; month <= 12; ++month) {
        HolidayList list = Compute(CalendarMonth(year, month), inputs);
        holidays += list.size();
        benchmark::DoNotOptimize(list.data());
      }
    }
  }
  state.counters["holidays"] = static_cast<double>(holidays);
  state.counters["per_holiday"] = PerItem(static_cast<double>(holidays));
}
BENCHMARK(BM_EveryMonth1900To2099<&MonthHolidays>)
    ->Name("RuleHolidays")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EveryMonth1900To2099<&MonthHolidaysByLaw>)
    ->Name("LawHolidays")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
