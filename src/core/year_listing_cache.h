#pragma once
// The year listings GetYearHolyDays computed, kept for the holiday rules they were computed
// with, so that a year asked for again costs a look-up. Invariant: every list held was computed
// from the rules of generation() with holidays on or off as holidays_on(); a caller that finds
// either changed starts afresh with Reset.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dates/date_primitives.h"

namespace velkoro {

// Holiday entries in date order, each the day and its entry text.
using DateTextList = std::vector<std::pair<DateKey, std::string>>;

class YearListingCache {
 public:
  using List = std::shared_ptr<const DateTextList>;

  uint64_t generation() const { return generation_; }
  bool holidays_on() const { return holidays_on_; }
  void Reset(uint64_t generation, bool holidays_on) {
    lists_.clear();
    generation_ = generation;
    holidays_on_ = holidays_on;
  }
  // The list of a year kept before, or null.
  List Find(int year) const {
    auto it = lists_.find(year);
    return it == lists_.end() ? nullptr : it->second;
  }
  void Keep(int year, List list) {
    if (lists_.size() >= kMaxYears) lists_.clear();
    lists_.emplace(year, std::move(list));
  }

 private:
  // A host walking the whole date range would otherwise keep every year.
  static constexpr size_t kMaxYears = 1024;
  std::unordered_map<int, List> lists_;
  uint64_t generation_ = 0;
  bool holidays_on_ = true;
};

}  // namespace velkoro
