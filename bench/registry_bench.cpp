// Members called by name through the dispatch interface against the same members called
// directly. Each benchmark times both in turns, in batches, and reports direct_ns, by_name_ns
// (per call, median over the repetitions) and their ratio by_name_ns / direct_ns.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "automation/registry.h"
#include "core/result_objects.h"
#include "core/velkoro.h"
#include "loaded_control.h"

namespace velkoro {
namespace {

using automation::Argument;
using automation::Invoke;
using automation::kCallOrGet;
using Clock = std::chrono::steady_clock;

constexpr int kRepetitions = 5;
// One iteration makes 256 direct and 256 by-name calls but reads the clock only three times, so
// the cost of the clock is spread thin over calls that may take a few nanoseconds.
constexpr int kBatch = 256;

// A loaded control with the year listing of 2024 made.
struct ListedControl : bench::LoadedControl {
  // The listing is made here, outside the timed loop, because the benchmarks read its count and
  // entries.
  ListedControl() { (*this)->GetYearHolyDays(2024); }
};

// Times `direct` and `by_name` kBatch times each per iteration and reports both per call.
template <typename Direct, typename ByName>
void Compare(benchmark::State& state, Direct direct, ByName by_name) {
  Clock::duration direct_time{}, by_name_time{};
  for (auto _ : state) {
    // The batches alternate within each iteration, so slow drift in machine speed falls on both
    // sides. `middle` ends one span and starts the other, and both callables see the same i, 0 to
    // 255.
    Clock::time_point start = Clock::now();
    for (int i = 0; i < kBatch; ++i) direct(i);
    Clock::time_point middle = Clock::now();
    for (int i = 0; i < kBatch; ++i) by_name(i);
    Clock::time_point end = Clock::now();
    direct_time += middle - start;
    by_name_time += end - middle;
  }
  // Valid only once the loop has ended. 1000 iterations, for example, give 256000 calls per side.
  const double calls = static_cast<double>(state.iterations()) * kBatch;
  const double direct_ns = std::chrono::duration<double, std::nano>(direct_time).count() / calls;
  const double by_name_ns = std::chrono::duration<double, std::nano>(by_name_time).count() / calls;
  state.counters["direct_ns"] = direct_ns;
  state.counters["by_name_ns"] = by_name_ns;
  // Taken per repetition, so the median ratio need not equal the quotient of the two median times.
  state.counters["ratio"] = by_name_ns / direct_ns;
}

void BM_CountProperty(benchmark::State& state) {
  ListedControl c;
  Compare(
      state, [&](int) { benchmark::DoNotOptimize((*c).YearHolyDaysCount()); },
      [&](int) {
        benchmark::DoNotOptimize(Invoke(*c, "YearHolyDaysCount", kCallOrGet, {}).ToI2());
      });
}
BENCHMARK(BM_CountProperty)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_IndexedResultObject(benchmark::State& state) {
  ListedControl c;
  // Read once, untimed. It must not be zero, since it is the divisor in `i % count`. With a count
  // of 20, i = 255 would ask for entry 15.
  const int16_t count = (*c).YearHolyDaysCount();
  Compare(
      state,
      [&](int i) {
        benchmark::DoNotOptimize((*c).YearHolyDays(static_cast<int16_t>(i % count)).get());
      },
      [&](int i) {
        // Building the argument is part of a call by name, so it stays inside the timed lambda.
        const Argument index[] = {Variant(static_cast<int16_t>(i % count))};
        benchmark::DoNotOptimize(Invoke(*c, "YearHolyDays", kCallOrGet, index).ToObject().get());
      });
}
BENCHMARK(BM_IndexedResultObject)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_ResultObjectProperty(benchmark::State& state) {
  ListedControl c;
  // Fetched once, so only the property read is timed.
  std::shared_ptr<TypeHolyDayList> entry = (*c).YearHolyDays(1);
  // The direct side wraps its result in a Variant too, so that both sides pay for making one.
  Compare(
      state, [&](int) { benchmark::DoNotOptimize(Variant(entry->HolyDayTag())); },
      [&](int) { benchmark::DoNotOptimize(Invoke(*entry, "HolyDayTag", kCallOrGet, {})); });
}
BENCHMARK(BM_ResultObjectProperty)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_MethodWithDateArgument(benchmark::State& state) {
  ListedControl c;
  // With `i % 7` added, the dates run from 3 to 9 May 2024.
  const double day = ToSerial(DateKey(std::chrono::year{2024} / 5 / 3));
  Compare(
      state, [&](int i) { benchmark::DoNotOptimize((*c).OnExists(day + i % 7)); },
      [&](int i) {
        const Argument date[] = {Variant::Date(day + i % 7)};
        benchmark::DoNotOptimize(Invoke(*c, "OnExists", kCallOrGet, date).ToBool());
      });
}
BENCHMARK(BM_MethodWithDateArgument)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_PersistedProperty(benchmark::State& state) {
  ListedControl c;
  // The direct side also passes the property's name as text, so the ratio compares two routes that
  // both start from a name.
  Compare(
      state, [&](int) { benchmark::DoNotOptimize((*c).GetProperty("FirstYoubi")); },
      [&](int) { benchmark::DoNotOptimize(Invoke(*c, "FirstYoubi", kCallOrGet, {})); });
}
BENCHMARK(BM_PersistedProperty)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
