// Creating a control and loading it in run mode, as an application starts: the lunar table, the
// equinox tables, the page list of 121 months and the first paint. The pieces are timed on their
// own as well, so that a reader sees which one the whole is made of. Figures are medians.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/velkoro.h"
#include "headless_host.h"
#include "rokuyou/rokuyou.h"

namespace velkoro {
namespace {

constexpr int kRepetitions = 9;

// A host as an application is: run mode, a fixed today.
struct RunModeHost : HeadlessHost {
  RunModeHost() {
    set_today(DateKey(std::chrono::year{2024} / 5 / 15));
    set_user_mode(UserMode::kRun);
  }
};

void BM_CreateAndLoadInRunMode(benchmark::State& state) {
  RunModeHost host;
  for (auto _ : state) {
    Velkoro control(host);
    control.Load();
    benchmark::DoNotOptimize(control.CalPageCount());
  }
}
BENCHMARK(BM_CreateAndLoadInRunMode)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// The same with the holidays by the law and the computed lunar table, as the hosts load it.
void BM_CreateAndLoadInRunModeByTheLaw(benchmark::State& state) {
  RunModeHost host;
  host.bag().Set("HolidayLaw", int16_t{1});
  host.bag().Set("RokuyouRange", int16_t{1});
  for (auto _ : state) {
    Velkoro control(host);
    control.Load();
    benchmark::DoNotOptimize(control.CalPageCount());
  }
}
BENCHMARK(BM_CreateAndLoadInRunModeByTheLaw)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_CreateOnly(benchmark::State& state) {
  RunModeHost host;
  for (auto _ : state) {
    Velkoro control(host);
    benchmark::DoNotOptimize(control.CalPageCount());
  }
}
BENCHMARK(BM_CreateOnly)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_LunarTable(benchmark::State& state) {
  for (auto _ : state) {
    LunarTable table;
    SetLunarTable(table);
    benchmark::DoNotOptimize(&table);
  }
}
BENCHMARK(BM_LunarTable)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

// A page move of a loaded control: one paint of a month.
void BM_PaintOneMonth(benchmark::State& state) {
  RunModeHost host;
  Velkoro control(host);
  control.Load();
  for (auto _ : state) {
    control.MoveNextCal();
    control.MovePrevCal();
  }
  state.counters["per_paint"] = benchmark::Counter(
      2, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PaintOneMonth)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
