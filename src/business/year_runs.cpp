#include "business/year_runs.h"

#include <algorithm>
#include <iterator>

namespace velkoro {

int YearRun::YearOfRank(int64_t rank) const {
  const auto first = starts_.begin() + static_cast<std::ptrdiff_t>(head_);
  const auto after = std::upper_bound(first, starts_.end(), rank);
  return first_ + static_cast<int>(std::prev(after) - first);
}

void YearRun::Prepend(int total) {
  if (head_ == 0) {
    // Room for as many years again as the run holds, so that growing back year by year copies
    // each entry a few times in all.
    const size_t room = std::max<size_t>(starts_.size(), 8);
    starts_.insert(starts_.begin(), room, 0);
    head_ = room;
  }
  --head_;
  starts_[head_] = starts_[head_ + 1] - total;
  --first_;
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
