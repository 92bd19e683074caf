#include "business/year_runs.h"

#include <algorithm>
#include <iterator>

namespace velkoro {

int YearRun::YearOfRank(int64_t rank) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), rank);
  return first_ + static_cast<int>(std::prev(after) - starts_.begin());
}

namespace {

// The runs are sorted by their years: the one holding the year is the last anchored at or before
// it, or else the first anchored after it.
template <typename Runs>
auto RunHolding(Runs& runs, int year) {
  auto after = runs.upper_bound(year);
  if (after != runs.begin() && std::prev(after)->second.Holds(year)) return std::prev(after);
  if (after != runs.end() && after->second.Holds(year)) return after;
  return runs.end();
}

}  // namespace

YearRuns::Runs::iterator YearRuns::Find(int year) { return RunHolding(runs_, year); }

const YearRun* YearRuns::Holding(int year) const {
  auto found = RunHolding(runs_, year);
  return found == runs_.end() ? nullptr : &found->second;
}

YearRuns::Runs::iterator YearRuns::Join(Runs::iterator earlier, Runs::iterator later) {
  YearRun& a = earlier->second;
  YearRun& b = later->second;
  // Copying the smaller keeps the work of all joins to a few copies of each year.
  if (a.years() >= b.years()) {
    for (int year = b.first(); year <= b.last(); ++year) a.Append(b.Total(year));
    runs_.erase(later);
    return earlier;
  }
  for (int year = a.last(); year >= a.first(); --year) b.Prepend(a.Total(year));
  runs_.erase(earlier);
  return later;
}

const YearRun& YearRuns::Covering(int first, int last, const TotalOf& total_of) {
  auto run = Find(first);
  if (run == runs_.end()) run = runs_.emplace(first, YearRun(first, total_of(first))).first;
  while (run->second.last() < last) {
    const int next = run->second.last() + 1;
    if (auto met = Find(next); met != runs_.end()) {
      run = Join(run, met);
    } else {
      run->second.Append(total_of(next));
    }
  }
  return run->second;
}

}  // namespace velkoro
