// Runs of years: whatever order the questions come in, a run holds the years asked, its starts
// add up the years' totals, and runs that a question spans become one.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "business/year_runs.h"

namespace velkoro {
namespace {

// Totals that differ from year to year, zero included, as a year closed throughout has.
int TotalOf(int year) { return (year * 37) % 11 * 23; }

int64_t Sum(int first, int last) {
  int64_t sum = 0;
  for (int year = first; year <= last; ++year) sum += TotalOf(year);
  return sum;
}

TEST(YearRuns, HoldTheYearsAskedAndJoinWhenAQuestionSpansTwo) {
  struct Step {
    int first, last;
    size_t runs_after;  // the runs kept once the step is done
  };
  const Step steps[] = {
      {2027, 2027, 1},  // a first run
      {9990, 9999, 2},  // a far one of its own, not grown from the first
      {100, 103, 3},
      {2020, 2030, 3},  // grows the first run at both ends
      {104, 110, 4},    // starts where the 100s end and stays apart until asked across
      {102, 105, 3},    // a smaller run joined onto the larger one after it
      {108, 2025, 2},
      {150, 9995, 1},   // joins everything
      {100, 9999, 1},
  };
  YearRuns runs;
  int calls = 0;
  const YearRuns::TotalOf counted = [&calls](int year) {
    ++calls;
    return TotalOf(year);
  };
  for (const Step& step : steps) {
    const YearRun& run = runs.Covering(step.first, step.last, counted);
    EXPECT_LE(run.first(), step.first);
    EXPECT_GE(run.last(), step.last);
    EXPECT_EQ(run.Start(step.last + 1) - run.Start(step.first), Sum(step.first, step.last))
        << step.first << ".." << step.last;
    for (int year = step.first; year <= step.last; year += 97) {
      EXPECT_EQ(run.Total(year), TotalOf(year)) << year;
      EXPECT_EQ(runs.Holding(year), &run) << year;
    }
    EXPECT_EQ(runs.size(), step.runs_after) << step.first << ".." << step.last;
  }
  // Each year's total was asked once: joins copy what the runs already know.
  EXPECT_EQ(calls, 9999 - 100 + 1);
  EXPECT_EQ(runs.Holding(99), nullptr);
}

TEST(YearRun, FindsTheYearOfARankPassingOverYearsWithoutBusinessDays) {
  YearRun run(2000, 5);
  run.Append(0);
  run.Append(0);
  run.Append(3);
  run.Prepend(2);  // 1999
  const std::pair<int64_t, int> cases[] = {{-2, 1999}, {-1, 1999}, {0, 2000}, {4, 2000},
                                           {5, 2003}, {7, 2003}};
  for (auto [rank, year] : cases) EXPECT_EQ(run.YearOfRank(rank), year) << rank;
  EXPECT_EQ(run.first(), 1999);
  EXPECT_EQ(run.last(), 2003);
  EXPECT_EQ(run.Start(2004) - run.Start(1999), 10);
}

}  // namespace
}  // namespace velkoro
