// How costs grow: each operation at three sizes, 1k, 10k and 50k days or 10, 50 and 200 years,
// with the cost per item (per_day, per_year, per_move, per_read) as a counter, so that a flat
// column reads as "grows with the item count and nothing else". Figures are medians over the
// repetitions.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "dates/annual_rules.h"
#include "holidays/month_holidays.h"
#include "loaded_control.h"
#include "platform/ordered_dict.h"

namespace velkoro {
namespace {

constexpr int kRepetitions = 5;
constexpr int kFirstYear = 1900;

benchmark::Counter PerItem(double items) {
  return benchmark::Counter(
      items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A control of 1900 with multiple selection and tags shown in the cells.
class Control : public bench::LoadedControl {
 public:
  Control() : LoadedControl(std::chrono::year{kFirstYear} / 6 / 15, bench::MultiSelectWithTags) {}

  // Pages of whole years from kFirstYear, enough to hold `days` days after the first year.
  void PagesFor(int days) {
    (*this)->RestrictPage(kFirstYear, 1, static_cast<int16_t>(kFirstYear + 1 + days / 365), 12);
  }
  // Every day from the second year on selected, disabled, coloured both ways and tagged, so
  // that the first year's months carry no mark.
  void MarkDays(int days) {
    PagesFor(days);
    const double first = ToSerial(DateKey(std::chrono::year{kFirstYear + 1} / 1 / 1));
    for (int i = 0; i < days; ++i) {
      const double day = first + i;
      (*this)->AddOnDate(day);
      (*this)->AddDisableDate(day);
      (*this)->SetDFColor(day, 0x0000FF);
      (*this)->SetDBColor(day, 0x00FFFF);
      (*this)->RegDateTag(day, Variant(int32_t{i}));
    }
  }
  void SelectDays(int days) {
    PagesFor(days);
    const double first = ToSerial(DateKey(std::chrono::year{kFirstYear + 1} / 1 / 1));
    for (int i = 0; i < days; ++i) (*this)->AddOnDate(first + i);
  }
};

void DaySizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(50000)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}
void MoveSizes(benchmark::internal::Benchmark* b) {
  b->Arg(0)->Arg(1000)->Arg(10000)->Arg(50000);
  b->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}
void YearSizes(benchmark::internal::Benchmark* b) {
  b->Arg(10)->Arg(50)->Arg(200)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}

// ---- Sizes in days ----

// Page moves over the twelve months of a year without marks, while N other days are selected,
// disabled, coloured and tagged: a flat per_move means the move does not look at them.
void BM_PageMoveWhileDaysAreMarked(benchmark::State& state) {
  Control c;
  c.MarkDays(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    c->MoveFirstCal();
    for (int move = 0; move < 11; ++move) c->MoveNextCal();
  }
  state.counters["per_move"] = PerItem(12);
}
BENCHMARK(BM_PageMoveWhileDaysAreMarked)->Apply(MoveSizes)->Unit(benchmark::kMicrosecond);

void BM_SelectDays(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<Control>();
    (*c)->RestrictPage(kFirstYear, 1, static_cast<int16_t>(kFirstYear + 1 + days / 365), 12);
    state.ResumeTiming();
    const double first = ToSerial(DateKey(std::chrono::year{kFirstYear + 1} / 1 / 1));
    for (int i = 0; i < days; ++i) (*c)->AddOnDate(first + i);
    state.PauseTiming();
    c.reset();
    state.ResumeTiming();
  }
  state.counters["per_day"] = PerItem(days);
}
BENCHMARK(BM_SelectDays)->Apply(DaySizes)->Unit(benchmark::kMillisecond);

// Deselects the oldest selected day, read by position, until none is left.
void BM_EmptySelectionFrontToBack(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0));
  Control c;
  for (auto _ : state) {
    state.PauseTiming();
    c.SelectDays(days);
    state.ResumeTiming();
    for (int i = 0; i < days; ++i) c->RemoveOnDate(c->OnDays(0)->OnDate());
  }
  state.counters["per_day"] = PerItem(days);
}
BENCHMARK(BM_EmptySelectionFrontToBack)->Apply(DaySizes)->Unit(benchmark::kMillisecond);

// Deselects a day in the middle, then reads the first and the last position, for a quarter of
// the days, from the middle outwards.
void BM_RemoveInTheMiddleThenReadByPosition(benchmark::State& state) {
  const int days = static_cast<int>(state.range(0));
  const int kRemovals = days / 4;
  Control c;
  for (auto _ : state) {
    state.PauseTiming();
    c->ClearOnDays();
    c.SelectDays(days);
    const double middle = ToSerial(DateKey(std::chrono::year{kFirstYear + 1} / 1 / 1)) + days / 2;
    state.ResumeTiming();
    for (int i = 0; i < kRemovals; ++i) {
      c->RemoveOnDate(middle + (i % 2 ? i / 2 + 1 : -(i / 2)));
      benchmark::DoNotOptimize(c->OnDays(0)->OnDate());
      benchmark::DoNotOptimize(
          c->OnDays(static_cast<int16_t>(std::min(days - i - 2, 32766)))->OnDate());
    }
  }
  state.counters["per_removal"] = PerItem(kRemovals);
}
BENCHMARK(BM_RemoveInTheMiddleThenReadByPosition)->Apply(DaySizes)->Unit(benchmark::kMillisecond);

// The dictionary alone: remove the front entry, read position 0, until it is empty.
void BM_OrderedDictRemoveFrontReadFirst(benchmark::State& state) {
  const int entries = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    OrderedDict<DateKey, std::string> dict;
    for (int i = 0; i < entries; ++i) dict.Add(DateKey::FromSerialDay(i), std::string());
    state.ResumeTiming();
    for (int i = 0; i < entries; ++i) {
      const DateKey first = dict.KeyAt(0);
      dict.Remove(first);
    }
  }
  state.counters["per_entry"] = PerItem(entries);
}
BENCHMARK(BM_OrderedDictRemoveFrontReadFirst)->Apply(DaySizes)->Unit(benchmark::kMillisecond);

// A click on and off a day of the shown month while N other days are selected.
void BM_ClickWhileDaysAreSelected(benchmark::State& state) {
  Control c;
  c.SelectDays(static_cast<int>(state.range(0)));
  c->MoveFirstCal();
  GridModel& grid = c->constituents().GridCal;
  for (auto _ : state) {
    grid.ClickCell(3, 3);
    grid.ClickCell(3, 3);
  }
  state.counters["per_click"] = PerItem(2);
}
BENCHMARK(BM_ClickWhileDaysAreSelected)->Apply(DaySizes)->Unit(benchmark::kMicrosecond);

// The date information of a day without marks while N other days are marked.
void BM_DateInfoWhileDaysAreMarked(benchmark::State& state) {
  Control c;
  c.MarkDays(static_cast<int>(state.range(0)));
  const double day = ToSerial(DateKey(std::chrono::year{kFirstYear} / 5 / 5));
  for (auto _ : state) benchmark::DoNotOptimize(c->DateInfo(day)->RokuyouName().size());
}
BENCHMARK(BM_DateInfoWhileDaysAreMarked)->Apply(DaySizes)->Unit(benchmark::kNanosecond);

// ---- Sizes in years ----

void BM_EngineYearHolidays(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  const RuleSet rules(ParseDefinitionList(kDefaultHolidayList));
  HolidayInputs inputs;
  inputs.rules = &rules;
  HolidayDays days;
  for (auto _ : state) {
    size_t holidays = 0;
    for (int year = kFirstYear; year < kFirstYear + years; ++year) {
      YearHolidays(std::chrono::year{year}, inputs, days);
      holidays += days.size();
    }
    benchmark::DoNotOptimize(holidays);
  }
  state.counters["per_year"] = PerItem(years);
}
BENCHMARK(BM_EngineYearHolidays)->Apply(YearSizes)->Unit(benchmark::kMicrosecond);

void BM_YearHolyDaysListed(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  Control c;
  for (auto _ : state) {
    size_t holidays = 0;
    for (int year = kFirstYear; year < kFirstYear + years; ++year) {
      c->GetYearHolyDays(static_cast<int16_t>(year));
      for (int16_t i = 0, n = c->YearHolyDaysCount(); i < n; ++i) {
        holidays += c->YearHolyDays(i)->HolyDayTag().AsString()->size();
      }
    }
    benchmark::DoNotOptimize(holidays);
  }
  state.counters["per_year"] = PerItem(years);
}
BENCHMARK(BM_YearHolyDaysListed)->Apply(YearSizes)->Unit(benchmark::kMicrosecond);

void BM_CalExportYears(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  Control c;
  for (int year = 1997; year < 1997 + 5; ++year) {
    c->RegDateTag(ToSerial(DateKey(std::chrono::year{year} / 1 / 1)), 1);
  }
  const auto path = std::filesystem::temp_directory_path() / "velkoro_growth_export.csv";
  const double from = ToSerial(DateKey(std::chrono::year{kFirstYear} / 1 / 1));
  const double to = ToSerial(DateKey(std::chrono::year{kFirstYear + years - 1} / 12 / 31));
  for (auto _ : state) c->CalExport(from, to, path.string(), true, "V");
  std::filesystem::remove(path);
  state.counters["per_day"] = PerItem(to - from + 1);
}
BENCHMARK(BM_CalExportYears)->Apply(YearSizes)->Unit(benchmark::kMillisecond);

// A page list of N years around the start month, the list the combo box shows.
void BM_RestrictPageYears(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  Control c;
  for (auto _ : state) {
    c->RestrictPage(kFirstYear, 1, static_cast<int16_t>(kFirstYear + years - 1), 12);
  }
  state.counters["per_page"] = PerItem(years * 12);
}
BENCHMARK(BM_RestrictPageYears)->Apply(YearSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velkoro
