// Members called through the dispatch interface against the same members called directly, in
// two ways: by name on every call (a look-up each time, as a script that resolves nothing), and
// through the member or property found once by name (as an automation client calls by the DISPID
// it resolved). Each benchmark times the three in turns, in batches, and reports direct_ns,
// by_name_ns and found_ns (per call, median over the repetitions) and their ratios to direct_ns.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "automation/registry.h"
#include "core/result_objects.h"
#include "core/velkoro.h"
#include "loaded_control.h"

namespace velkoro {
namespace {

using automation::Argument;
using automation::BoundProperty;
using automation::FindMember;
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

const automation::Member& Found(std::string_view name) {
  const automation::Member* member = FindMember(name, kCallOrGet);
  if (!member) std::abort();
  return *member;
}

// Times `direct`, `by_name` and `found` kBatch times each per iteration and reports each per call.
template <typename Direct, typename ByName, typename Found>
void Compare(benchmark::State& state, Direct direct, ByName by_name, Found found) {
  Clock::duration direct_time{}, by_name_time{}, found_time{};
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kBatch; ++i) direct(i);
    const Clock::time_point after_direct = Clock::now();
    for (int i = 0; i < kBatch; ++i) by_name(i);
    const Clock::time_point after_by_name = Clock::now();
    for (int i = 0; i < kBatch; ++i) found(i);
    const Clock::time_point end = Clock::now();
    direct_time += after_direct - start;
    by_name_time += after_by_name - after_direct;
    found_time += end - after_by_name;
  }
  const double calls = static_cast<double>(state.iterations()) * kBatch;
  const auto per_call = [&](Clock::duration time) {
    return std::chrono::duration<double, std::nano>(time).count() / calls;
  };
  const double direct_ns = per_call(direct_time);
  state.counters["direct_ns"] = direct_ns;
  state.counters["by_name_ns"] = per_call(by_name_time);
  state.counters["found_ns"] = per_call(found_time);
  state.counters["ratio"] = per_call(by_name_time) / direct_ns;
  state.counters["found_ratio"] = per_call(found_time) / direct_ns;
}

void BM_CountProperty(benchmark::State& state) {
  ListedControl c;
  Compare(
      state, [&](int) { benchmark::DoNotOptimize((*c).YearHolyDaysCount()); },
      [&](int) {
        benchmark::DoNotOptimize(Invoke(*c, "YearHolyDaysCount", kCallOrGet, {}).ToI2());
      },
      [&, &count = Found("YearHolyDaysCount")](int) {
        benchmark::DoNotOptimize(Invoke(*c, count, {}).ToI2());
      });
}
BENCHMARK(BM_CountProperty)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_IndexedResultObject(benchmark::State& state) {
  ListedControl c;
  const int16_t count = (*c).YearHolyDaysCount();
  Compare(
      state,
      [&](int i) {
        benchmark::DoNotOptimize((*c).YearHolyDays(static_cast<int16_t>(i % count)).get());
      },
      [&](int i) {
        const Argument index[] = {Variant(static_cast<int16_t>(i % count))};
        benchmark::DoNotOptimize(Invoke(*c, "YearHolyDays", kCallOrGet, index).ToObject().get());
      },
      [&, &entries = Found("YearHolyDays")](int i) {
        const Argument index[] = {Variant(static_cast<int16_t>(i % count))};
        benchmark::DoNotOptimize(Invoke(*c, entries, index).AsObject());
      });
}
BENCHMARK(BM_IndexedResultObject)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_ResultObjectProperty(benchmark::State& state) {
  ListedControl c;
  std::shared_ptr<TypeHolyDayList> entry = (*c).YearHolyDays(1);
  const Variant held{std::shared_ptr<AutomationObject>(entry)};
  const BoundProperty tag = *BoundProperty::Find(TypeHolyDayList::kClassName, "HolyDayTag");
  Variant scratch;
  // Each reads the tag's length, so that no way copies the text where another only reads it.
  Compare(
      state, [&](int) { benchmark::DoNotOptimize(entry->HolyDayTag().AsString()->size()); },
      [&](int) {
        benchmark::DoNotOptimize(Invoke(*entry, "HolyDayTag", kCallOrGet, {}).AsString()->size());
      },
      [&](int) { benchmark::DoNotOptimize(tag.Read(held, scratch).AsString()->size()); });
}
BENCHMARK(BM_ResultObjectProperty)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_MethodWithDateArgument(benchmark::State& state) {
  ListedControl c;
  const double day = ToSerial(DateKey(std::chrono::year{2024} / 5 / 3));
  Compare(
      state, [&](int i) { benchmark::DoNotOptimize((*c).OnExists(day + i % 7)); },
      [&](int i) {
        const Argument date[] = {Variant::Date(day + i % 7)};
        benchmark::DoNotOptimize(Invoke(*c, "OnExists", kCallOrGet, date).ToBool());
      },
      [&, &on_exists = Found("OnExists")](int i) {
        const Argument date[] = {Variant::Date(day + i % 7)};
        benchmark::DoNotOptimize(Invoke(*c, on_exists, date).ToBool());
      });
}
BENCHMARK(BM_MethodWithDateArgument)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

void BM_PersistedProperty(benchmark::State& state) {
  ListedControl c;
  Compare(
      state, [&](int) { benchmark::DoNotOptimize((*c).GetProperty("FirstYoubi")); },
      [&](int) { benchmark::DoNotOptimize(Invoke(*c, "FirstYoubi", kCallOrGet, {})); },
      [&, &first_youbi = Found("FirstYoubi")](int) {
        benchmark::DoNotOptimize(Invoke(*c, first_youbi, {}));
      });
}
BENCHMARK(BM_PersistedProperty)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
