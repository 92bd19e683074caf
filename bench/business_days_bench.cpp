// Business days: AddBusinessDays for n = 1, 250 and 10,000 and BusinessDaysBetween over 1, 10 and
// 100 years, each beside the naive day-by-day walk it replaces. The calendar's per-year counts are
// built by the first call and kept, as the control keeps them until a rule changes, so the loop
// measures the answer itself: it should not grow with n or the span. The far rows time the other
// side: the first questions on a fresh calendar that reach the far end of the date range, which
// build what they need while they answer.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "business/business_calendar.h"
#include "holidays/holiday_law.h"

namespace velkoro {
namespace {

namespace chr = std::chrono;

constexpr int kRepetitions = 9;
const DateKey kStart{chr::year{2026} / 5 / 7};

HolidayList LawHolidays(chr::year_month month) { return MonthHolidaysByLaw(month, {}); }
// The days alone of a year by the law, as the control hands them to its calendar for counting.
void LawYearDates(chr::year year, std::vector<DateKey>& out) {
  static thread_local HolidayDays days;
  YearHolidaysByLaw(year, {}, days);
  out.clear();
  for (const HolidayDay& day : days) out.push_back(day.date);
}

BusinessRules CompanyRules() {
  BusinessRules rules;
  rules.closed.AddList("12/29..01/03:年末年始,08/13..08/15:夏季休業", NameRule::kRequired);
  return rules;
}

// Steps through the start dates of a year so that no answer is the previous one repeated.
DateKey StartOf(int64_t i) { return kStart + chr::days{i % 365}; }

DateKey Added(const BusinessCalendar& calendar, DateKey from, int64_t n) {
  return calendar.AddBusinessDays(from, n);
}

int64_t Counted(const BusinessCalendar& calendar, DateKey from, DateKey to) {
  return calendar.BusinessDaysBetween(from, to);
}

// The walks a wrapper writes: one IsBusinessDay per day (on the same cached calendar, so the
// difference is the walk alone).
DateKey Walked(const BusinessCalendar& calendar, DateKey day, int64_t n) {
  for (int64_t left = n; left > 0;) {
    ++day;
    if (calendar.IsBusinessDay(day)) --left;
  }
  return day;
}

int64_t WalkCounted(const BusinessCalendar& calendar, DateKey from, DateKey to) {
  int64_t count = 0;
  for (DateKey day = from; day <= to; ++day) count += calendar.IsBusinessDay(day);
  return count;
}

template <DateKey (*Add)(const BusinessCalendar&, DateKey, int64_t)>
void BM_Add(benchmark::State& state) {
  const BusinessCalendar calendar(CompanyRules(), LawHolidays, LawYearDates);
  const int64_t n = state.range(0);
  benchmark::DoNotOptimize(calendar.AddBusinessDays(kStart, n));  // builds the years it reaches
  int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(Add(calendar, StartOf(i++), n));
}

template <int64_t (*Count)(const BusinessCalendar&, DateKey, DateKey)>
void BM_Count(benchmark::State& state) {
  const BusinessCalendar calendar(CompanyRules(), LawHolidays, LawYearDates);
  const chr::days span{state.range(0) * 365};
  benchmark::DoNotOptimize(calendar.BusinessDaysBetween(kStart, kStart + span + chr::days{365}));
  int64_t i = 0;
  for (auto _ : state) {
    const DateKey from = StartOf(i++);
    benchmark::DoNotOptimize(Count(calendar, from, from + span));
  }
}

// A calendar that has answered for this year (as a control has after painting a page or one
// question), then asked its first question about a far year. Only that question is timed: making
// and dropping a calendar costs more than the question now answers in.
template <typename Question>
void FirstFarQuestion(benchmark::State& state, Question question) {
  for (auto _ : state) {
    auto calendar = std::make_unique<BusinessCalendar>(CompanyRules(), LawHolidays, LawYearDates);
    benchmark::DoNotOptimize(calendar->IsBusinessDay(kStart));
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(question(*calendar));
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count());
  }
}

void BM_FirstFarIsBusinessDay(benchmark::State& state) {
  FirstFarQuestion(state, [](const BusinessCalendar& calendar) {
    return calendar.IsBusinessDay(DateKey(chr::year{9999} / 12 / 31));
  });
}

void BM_FirstFarBusinessDaysBetween(benchmark::State& state) {
  FirstFarQuestion(state, [](const BusinessCalendar& calendar) {
    return calendar.BusinessDaysBetween(DateKey(chr::year{2027} / 1 / 1),
                                        DateKey(chr::year{9999} / 12 / 31));
  });
}

BENCHMARK(BM_Add<Added>)->Name("BM_AddBusinessDays")->Arg(1)->Arg(250)->Arg(10000)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Count<Counted>)->Name("BM_BusinessDaysBetween")->Arg(1)->Arg(10)->Arg(100)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Add<Walked>)->Name("BM_NaiveAddBusinessDays")->Arg(1)->Arg(250)->Arg(10000)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_Count<WalkCounted>)->Name("BM_NaiveBusinessDaysBetween")->Arg(1)->Arg(10)->Arg(100)
    ->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstFarIsBusinessDay)->Unit(benchmark::kMicrosecond)->UseManualTime()
    ->Iterations(200)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstFarBusinessDaysBetween)->Unit(benchmark::kMicrosecond)->UseManualTime()
    ->Iterations(20)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
