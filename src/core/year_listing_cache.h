#pragma once
// The year listings GetYearHolyDays computed, kept for the holiday rules they were computed
// with, so that a year asked for again costs a look-up. Invariant: every list held was computed
// from the rules of generation() with holidays on or off as holidays_on(); a caller that finds
// either changed starts afresh with Reset.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dates/date_primitives.h"
#include "holidays/month_holidays.h"

namespace velkoro {

// User-date entries in date order, each the day and its entry text.
using DateTextList = std::vector<std::pair<DateKey, std::string>>;

// The inputs GetYearHolyDays computes years from, made once for each generation of the holiday
// rules, with its own copy of the rule set. The listings computed from it keep it: their names
// are views into its rules and derived-holiday names (or into the law's static table), so a
// listing copies no name and stays valid after the rules change. Invariant: inputs().rules is
// the source's own rule set; the source is never copied or moved.
class YearHolidaySource {
 public:
  YearHolidaySource(HolidayInputs inputs, const RuleSet& rules)
      : rules_(rules), inputs_(std::move(inputs)) {
    inputs_.rules = &rules_;
    inputs_.on_conflict = [this, show = std::move(inputs_.on_conflict)](const std::string& message) {
      ++conflicts_shown_;
      show(message);
    };
  }
  YearHolidaySource(const YearHolidaySource&) = delete;
  YearHolidaySource& operator=(const YearHolidaySource&) = delete;

  const HolidayInputs& inputs() const { return inputs_; }
  // How many conflict messages computing from these inputs has shown so far.
  size_t conflicts_shown() const { return conflicts_shown_; }

 private:
  RuleSet rules_;
  HolidayInputs inputs_;
  size_t conflicts_shown_ = 0;
};

// A year's holidays in date order, with the source their names are views into. Copies share the
// entries: the listing GetYearHolyDays shows and the cache's are one, made in one allocation.
class YearHolidayListing {
 public:
  YearHolidayListing() = default;
  YearHolidayListing(std::shared_ptr<const YearHolidaySource> source,
                     std::span<const HolidayDay> days)
      : source_(std::move(source)),
        days_(std::make_shared_for_overwrite<HolidayDay[]>(days.size())),
        count_(days.size()) {
    std::copy(days.begin(), days.end(), days_.get());
  }

  size_t size() const { return count_; }
  const HolidayDay& operator[](size_t index) const { return days_.get()[index]; }

 private:
  std::shared_ptr<const YearHolidaySource> source_;
  std::shared_ptr<HolidayDay[]> days_;
  size_t count_ = 0;
};

class YearListingCache {
 public:
  uint64_t generation() const { return generation_; }
  bool holidays_on() const { return holidays_on_; }
  void Reset(uint64_t generation, bool holidays_on) {
    lists_.clear();
    generation_ = generation;
    holidays_on_ = holidays_on;
  }
  // The list of a year kept before, or null.
  const YearHolidayListing* Find(int year) const {
    auto it = lists_.find(year);
    return it == lists_.end() ? nullptr : &it->second;
  }
  void Keep(int year, const YearHolidayListing& list) {
    if (lists_.size() >= kMaxYears) lists_.clear();
    lists_.emplace(year, list);
  }

 private:
  // A host walking the whole date range would otherwise keep every year.
  static constexpr size_t kMaxYears = 1024;
  std::unordered_map<int, YearHolidayListing> lists_;
  uint64_t generation_ = 0;
  bool holidays_on_ = true;
};

}  // namespace velkoro
