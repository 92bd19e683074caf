// Business days: AddBusinessDays for n = 1, 250 and 10,000 and BusinessDaysBetween over 1, 10 and
// 100 years, each beside the naive day-by-day walk it replaces. The calendar's per-year counts are
// built by the first call and kept, as the control keeps them until a rule changes, so the loop
// measures the answer itself: it should not grow with n or the span.

#include <benchmark/benchmark.h>

#include "business/business_calendar.h"
#include "holidays/holiday_law.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

constexpr int kRepetitions = 9;
const DateKey kStart{chr::year{2026} / 5 / 7};

HolidayList LawHolidays(chr::year_month month) { return MonthHolidaysByLaw(month, {}); }

BusinessRules CompanyRules() {
  BusinessRules rules;
  rules.closed.AddList("12/29..01/03:年末年始,08/13..08/15:夏季休業", NameRule::kRequired);
  return rules;
}

// Steps through the start dates of a year so that no answer is the previous one repeated.
DateKey StartOf(int64_t i) { return kStart + chr::days{i % 365}; }

void BM_AddBusinessDays(benchmark::State& state) {
  const BusinessCalendar calendar(CompanyRules(), LawHolidays);
  const int64_t n = state.range(0);
  benchmark::DoNotOptimize(calendar.AddBusinessDays(kStart, n));  // builds the years it reaches
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(calendar.AddBusinessDays(StartOf(i++), n));
}
BENCHMARK(BM_AddBusinessDays)->Arg(1)->Arg(250)->Arg(10000)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_BusinessDaysBetween(benchmark::State& state) {
  const BusinessCalendar calendar(CompanyRules(), LawHolidays);
  const chr::days span{state.range(0) * 365};
  benchmark::DoNotOptimize(calendar.BusinessDaysBetween(kStart, kStart + span + chr::days{365}));
  int64_t i = 0;
  for (auto _ : state) {
    const DateKey from = StartOf(i++);
    benchmark::DoNotOptimize(calendar.BusinessDaysBetween(from, from + span));
  }
}
BENCHMARK(BM_BusinessDaysBetween)->Arg(1)->Arg(10)->Arg(100)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The walk a wrapper writes: one IsBusinessDay per day (on the same cached calendar, so the
// difference is the walk alone).
void BM_NaiveAddBusinessDays(benchmark::State& state) {
  const BusinessCalendar calendar(CompanyRules(), LawHolidays);
  const int64_t n = state.range(0);
  benchmark::DoNotOptimize(calendar.AddBusinessDays(kStart, n));
  int64_t i = 0;
  for (auto _ : state) {
    DateKey day = StartOf(i++);
    for (int64_t left = n; left > 0;) {
      ++day;
      if (calendar.IsBusinessDay(day)) --left;
    }
    benchmark::DoNotOptimize(day);
  }
}
BENCHMARK(BM_NaiveAddBusinessDays)->Arg(1)->Arg(250)->Arg(10000)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_NaiveBusinessDaysBetween(benchmark::State& state) {
  const BusinessCalendar calendar(CompanyRules(), LawHolidays);
  const chr::days span{state.range(0) * 365};
  benchmark::DoNotOptimize(calendar.BusinessDaysBetween(kStart, kStart + span + chr::days{365}));
  int64_t i = 0;
  for (auto _ : state) {
    const DateKey from = StartOf(i++);
    int64_t count = 0;
    for (DateKey day = from; day <= from + span; ++day) count += calendar.IsBusinessDay(day);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_NaiveBusinessDaysBetween)->Arg(1)->Arg(10)->Arg(100)->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
