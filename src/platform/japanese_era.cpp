#include "platform/japanese_era.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <mutex>

namespace velkoro {
namespace {

namespace chr = std::chrono;

constexpr std::array<Era, 5> kBuiltInEras = {{
    {"明治", 'M', 1, DateKey(chr::year{1868} / 1 / 1)},
    {"大正", 'T', 2, DateKey(chr::year{1912} / 7 / 30)},
    {"昭和", 'S', 3, DateKey(chr::year{1926} / 12 / 25)},
    {"平成", 'H', 4, DateKey(chr::year{1989} / 1 / 8)},
    {"令和", 'R', 5, DateKey(chr::year{2019} / 5 / 1)},
}};

struct AddedEras {
  std::mutex mutex;
  std::vector<Era> eras;
  // The names' text lives as long as the process, so that an Era or EraYear handed out keeps
  // its name even after the table forgets the era.
  std::deque<std::string> names;
};

AddedEras& Added() {
  static AddedEras added;
  return added;
}

// The whole table; the caller holds the mutex.
std::vector<Era> AllEras(const AddedEras& added) {
  std::vector<Era> out(kBuiltInEras.begin(), kBuiltInEras.end());
  out.insert(out.end(), added.eras.begin(), added.eras.end());
  return out;
}

}  // namespace

std::vector<Era> Eras() {
  AddedEras& added = Added();
  std::lock_guard lock(added.mutex);
  return AllEras(added);
}

std::optional<Era> EraOn(DateKey day) {
  const std::vector<Era> eras = Eras();
  for (auto it = eras.rbegin(); it != eras.rend(); ++it) {
    if (day >= it->first_day) return *it;
  }
  return std::nullopt;
}

std::optional<DateKey> EraEnd(const Era& era) {
  const std::vector<Era> eras = Eras();
  for (const Era& e : eras) {
    if (e.first_day > era.first_day) return e.first_day;
  }
  return std::nullopt;
}

std::optional<EraYear> JapaneseEra(DateKey day) {
  const std::optional<Era> era = EraOn(day);
  if (!era) return std::nullopt;
  return EraYear{era->name, YearNumber(day.YearMonthDay().year()) -
                                YearNumber(era->first_day.YearMonthDay().year()) + 1};
}

EraAdded AddEra(DateKey first_day, std::string_view name, char letter) {
  if (name.empty() || letter < 'A' || letter > 'Z') return EraAdded::kMalformed;
  AddedEras& added = Added();
  std::lock_guard lock(added.mutex);
  const bool known = std::any_of(added.eras.begin(), added.eras.end(), [&](const Era& e) {
    return e.first_day == first_day && e.name == name && e.letter == letter;
  });
  if (known) return EraAdded::kAdded;
  const std::vector<Era> eras = AllEras(added);
  if (first_day <= eras.back().first_day) return EraAdded::kNotAfterTheLast;
  for (const Era& e : eras) {
    if (e.name == name || e.letter == letter) return EraAdded::kNameOrLetterTaken;
  }
  added.names.emplace_back(name);
  added.eras.push_back({added.names.back(), letter, eras.back().code + 1, first_day});
  return EraAdded::kAdded;
}

void ClearAddedEras() {
  AddedEras& added = Added();
  std::lock_guard lock(added.mutex);
  added.eras.clear();
}

}  // namespace velkoro
