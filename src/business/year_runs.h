#pragma once
// Runs of consecutive years, each with the running count of business days from its own anchor,
// so that the business days of any whole years inside one run are one subtraction. A question
// about a far year starts a run there instead of counting every year between it and the years
// asked before; a question that spans two runs joins them, with the years between, into one.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace velkoro {

// Consecutive years first()..last() and their business days. Invariant: starts_ from head_ on
// holds one entry more than the run has years; starts_[head_ + k] is the count of business days
// from the anchor's 1 January to 1 January of year first() + k (negative before the anchor), so
// that the last entry is where the last year ends. The entries before head_ are room for the
// years the run grows back over, so that growing at either end costs a year's entry, and a
// search runs over contiguous memory.
class YearRun {
 public:
  YearRun(int year, int total) : first_(year), starts_{0, total} {}

  int first() const { return first_; }
  int last() const { return first_ + static_cast<int>(years()) - 1; }
  bool Holds(int year) const { return first_ <= year && year <= last(); }
  // The business days from the anchor's 1 January to the year's; first() <= year <= last() + 1.
  int64_t Start(int year) const { return starts_[head_ + static_cast<size_t>(year - first_)]; }
  int Total(int year) const { return static_cast<int>(Start(year + 1) - Start(year)); }
  // The year that holds the business day of the given rank (counted as Start is): the last year
  // that starts at or below it, so that a year without business days is passed over.
  // Requires Start(first()) <= rank < Start(last() + 1).
  int YearOfRank(int64_t rank) const;

  // The year after last(), or the year before first(), with its business days.
  void Append(int total) { starts_.push_back(starts_.back() + total); }
  void Prepend(int total);
  size_t years() const { return starts_.size() - head_ - 1; }

 private:
  int first_;
  std::vector<int64_t> starts_;
  size_t head_ = 0;
};

// Runs that never overlap. A run is kept under its anchor, the year it was started at, which
// stays inside it as it grows, so that the runs sorted by anchor are sorted by their years.
class YearRuns {
 public:
  // The business days of one year, for the years a run must take in.
  using TotalOf = std::function<int(int year)>;

  // The run that holds every year of first..last (first <= last): the one that holds first,
  // grown year by year and joined with the runs it meets, or a new one.
  const YearRun& Covering(int first, int last, const TotalOf& total_of);
  // The run that holds the year; nullptr when none does.
  const YearRun* Holding(int year) const;
  size_t size() const { return runs_.size(); }

 private:
  using Runs = std::map<int, YearRun>;
  Runs::iterator Find(int year);
  // Joins the run that ends just before `later` begins and `later` into one, the smaller copied
  // into the larger, and returns where the joined run is kept.
  Runs::iterator Join(Runs::iterator earlier, Runs::iterator later);

  Runs runs_;
};

}  // namespace velkoro
