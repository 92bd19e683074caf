/*
 * Keeps eras in ascending order of first day and numbers a day's year within its era. EraOn,
 * EraEnd and Add all rest on that order: Add only appends after the last entry, so no sorting is
 * needed. JapaneseEra finds the era through EraOn and derives the year from the two calendar
 * years.
 */
#include "platform/japanese_era.h"

#include <algorithm>
#include <chrono>

namespace velkoro {
namespace {

namespace chr = std::chrono;

std::vector<Era> BuiltInEraList() {
  return {
      {"明治", 'M', 1, DateKey(chr::year{1868} / 1 / 1)},
      {"大正", 'T', 2, DateKey(chr::year{1912} / 7 / 30)},
      {"昭和", 'S', 3, DateKey(chr::year{1926} / 12 / 25)},
      {"平成", 'H', 4, DateKey(chr::year{1989} / 1 / 8)},
      {"令和", 'R', 5, DateKey(chr::year{2019} / 5 / 1)},
  };
}

}  // namespace

EraTable::EraTable() : eras_(BuiltInEraList()) {}

const EraTable& BuiltInEras() {
  static const EraTable built_in;
  return built_in;
}

const Era* EraTable::EraOn(DateKey day) const {
  // Walking back from the latest era, the first one begun by this day is in force: 1989-01-07
  // passes over 平成 and stops at 昭和.
  for (auto it = eras_.rbegin(); it != eras_.rend(); ++it) {
    if (day >= it->first_day) return &*it;
  }
  return nullptr;
}

std::optional<DateKey> EraTable::EraEnd(const Era& era) const {
  for (const Era& e : eras_) {
    if (e.first_day > era.first_day) return e.first_day;
  }
  return std::nullopt;
}

EraAdded EraTable::Add(DateKey first_day, std::string_view name, char letter) {
  if (name.empty() || letter < 'A' || letter > 'Z') return EraAdded::kMalformed;
  const Era& last = eras_.back();
  // Must precede the order check, which would refuse an equal first day.
  if (last.first_day == first_day && last.name == name && last.letter == letter) {
    return EraAdded::kAdded;
  }
  if (first_day <= last.first_day) return EraAdded::kNotAfterTheLast;
  const bool taken = std::any_of(eras_.begin(), eras_.end(), [&](const Era& e) {
    return e.name == name || e.letter == letter;
  });
  if (taken) return EraAdded::kNameOrLetterTaken;
  eras_.push_back({std::string(name), letter, last.code + 1, first_day});
  return EraAdded::kAdded;
}

std::optional<EraYear> JapaneseEra(DateKey day, const EraTable& eras) {
  const Era* era = eras.EraOn(day);
  if (!era) return std::nullopt;
  // Era years change on January 1, not on the anniversary: 2019-05-01 gives 1 and 2020-01-01
  // already gives 2.
  return EraYear{era->name, YearNumber(day.YearMonthDay().year()) -
                                YearNumber(era->first_day.YearMonthDay().year()) + 1};
}

}  // namespace velkoro
