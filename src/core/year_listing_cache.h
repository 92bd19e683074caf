#pragma once
// The year listings GetYearHolyDays computed, kept for the holiday rules they were computed
// with, so that a year asked for again costs a look-up. Invariant: every list held was computed
// from the rules of generation() with holidays on or off as holidays_on(); a caller that finds
// either changed starts afresh with Reset.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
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

// The kept years sit in a table by their number modulo its size, one a slot, so that a year is
// found or kept without hashing or an allocation of its own. Consecutive years never share a
// slot: a year whose slot holds another doubles the table, up to kMaxSlots; at that size it takes
// the slot, and the other year is computed again when asked for (a host walking the whole date
// range would otherwise keep every year). Invariant: a slot's listing is its year's, and the
// table's size is zero or a power of two.
class YearListingCache {
 public:
  uint64_t generation() const { return generation_; }
  bool holidays_on() const { return holidays_on_; }
  void Reset(uint64_t generation, bool holidays_on) {
    slots_.clear();
    generation_ = generation;
    holidays_on_ = holidays_on;
  }
  // The list of a year kept before, or null.
  const YearHolidayListing* Find(int year) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[SlotOf(year)];
    return slot.year == year ? &slot.listing : nullptr;
  }
  void Keep(int year, const YearHolidayListing& list) {
    if (slots_.empty()) slots_.resize(kFirstSlots);
    while (slots_.size() < kMaxSlots && HoldsAnother(slots_[SlotOf(year)], year)) Grow();
    slots_[SlotOf(year)] = {year, list};
  }

 private:
  static constexpr int kNoYear = std::numeric_limits<int>::min();
  static constexpr size_t kFirstSlots = 128;  // a century at once, without growing
  static constexpr size_t kMaxSlots = 1024;
  struct Slot {
    int year = kNoYear;
    YearHolidayListing listing;
  };
  static bool HoldsAnother(const Slot& slot, int year) {
    return slot.year != kNoYear && slot.year != year;
  }
  size_t SlotOf(int year) const { return static_cast<size_t>(year) & (slots_.size() - 1); }
  // Years in different slots of a table lie in different slots of one twice its size.
  void Grow() {
    std::vector<Slot> kept(slots_.size() * 2);
    kept.swap(slots_);
    for (Slot& slot : kept) {
      if (slot.year != kNoYear) slots_[SlotOf(slot.year)] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;
  uint64_t generation_ = 0;
  bool holidays_on_ = true;
};

}  // namespace velkoro
