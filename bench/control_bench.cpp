// The control under load: an export of two centuries, page moves and clicks while thousands of
// dates are selected and tagged. Figures are medians over the repetitions.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "loaded_control.h"

namespace velkoro {
namespace {

constexpr int kRepetitions = 5;
constexpr int kManyDates = 10000;

// A control with multiple selection and tags shown in the cells.
struct LoadedControl : bench::LoadedControl {
  LoadedControl()
      : bench::LoadedControl(std::chrono::year{2024} / 5 / 15, bench::MultiSelectWithTags) {}

  // Pages from January of the first year, long enough to hold `days` days, each day selected
  // and tagged.
  void SelectAndTagDays(int first_year, int days) {
    Velkoro& c = **this;
    int years = days / 365 + 1;
    c.RestrictPage(static_cast<int16_t>(first_year), 1,
                   static_cast<int16_t>(first_year + years - 1), 12);
    const double first = ToSerial(DateKey(std::chrono::year{first_year} / 1 / 1));
    for (int i = 0; i < days; ++i) {
      c.AddOnDate(first + i);
      c.RegDateTag(first + i, Variant(int32_t{i}));
    }
  }
};

void BM_CalExportVertical1900To2099(benchmark::State& state) {
  LoadedControl c;
  auto path = std::filesystem::temp_directory_path() / "velkoro_bench_export.csv";
  double from = ToSerial(DateKey(std::chrono::year{1900} / 1 / 1));
  double to = ToSerial(DateKey(std::chrono::year{2099} / 12 / 31));
  for (auto _ : state) c->CalExport(from, to, path.string(), true, "V");
  state.counters["days"] = to - from + 1;
  std::filesystem::remove(path);
}
BENCHMARK(BM_CalExportVertical1900To2099)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_120PageMovesWithManySelectedAndTaggedDates(benchmark::State& state) {
  LoadedControl c;
  c.SelectAndTagDays(2000, kManyDates);
  for (auto _ : state) {
    c->MoveFirstCal();
    for (int move = 0; move < 120; ++move) c->MoveNextCal();
  }
  state.counters["selected"] = c->OnDaysCount();
  state.counters["per_move"] = benchmark::Counter(
      121, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_120PageMovesWithManySelectedAndTaggedDates)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

void BM_1000ClicksWithMultipleSelection(benchmark::State& state) {
  LoadedControl c;
  c.SelectAndTagDays(2000, kManyDates);
  c->MoveLastCal();  // December 2027, after the last selected day
  GridModel& grid = c->constituents().GridCal;
  for (auto _ : state) {
    // Each cell of the five full weeks is clicked on and, on the next round, off again.
    for (int click = 0; click < 1000; ++click) {
      int cell = 7 + click % 28;
      grid.ClickCell(cell / 7 + 1, cell % 7);
    }
  }
  state.counters["per_click"] = benchmark::Counter(
      1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_1000ClicksWithMultipleSelection)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(kRepetitions)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace velkoro
