#pragma once
// The page list: the months a host can move between, one page per month, in the order the list
// was made or extended. The entries are the year-month combo's: each shows the month's caption
// and carries the month's first day as its datum, so the combo a user picks from is the list
// itself. PageList is the only writer of those entries; it keeps beside them a lookup from a
// first day to its position and the page last committed.
//
// Invariants:
// - the lookup holds exactly the entries' first days, each with its position; no month is
//   listed twice (a second entry of a month would never be found);
// - current() is 0 until a move is first committed, then the 1-based number of the page last
//   committed; while a host is asked whether a move may go ahead, the selected entry is the one
//   asked for and current() still the one shown;
// - at_first() and at_last() describe the entry selected when UpdateEdgeFlags last ran: both
//   true for a list of one page, at most one of them otherwise.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/ole_date.h"
#include "view/combo_model.h"

namespace velkoro {

class PageList {
 public:
  explicit PageList(ComboModel& combo) : combo_(combo) {}
  PageList(const PageList&) = delete;
  PageList& operator=(const PageList&) = delete;

  int Count() const { return combo_.ListCount(); }
  // The first day of the month at a 0-based position; outside the list the subscript error.
  // (The combo's item data holds the day's serial.)
  DateKey FirstDayAt(int index) const { return DateKey::FromSerialDay(combo_.ItemData(index)); }
  // The 0-based position of the month starting on first_day, without a scan.
  std::optional<int> IndexOf(DateKey first_day) const;
  bool Contains(DateKey first_day) const { return position_.contains(first_day); }

  void Clear();
  // Appends the month starting on first_day with its caption.
  void Append(DateKey first_day, std::string caption);
  void SetCaption(int index, std::string caption) { combo_.SetList(index, std::move(caption)); }

  // The selected entry's 0-based position, -1 when none is.
  int Selected() const { return combo_.ListIndex(); }
  // Selecting raises the combo's Click, which is where a move is asked for and committed.
  void Select(int index) { combo_.SetListIndex(index); }

  int16_t current() const { return current_; }
  void set_current(int16_t page) { current_ = page; }

  bool at_first() const { return at_first_; }
  bool at_last() const { return at_last_; }
  void UpdateEdgeFlags();

 private:
  ComboModel& combo_;
  std::unordered_map<DateKey, int> position_;
  int16_t current_ = 0;
  bool at_first_ = false;
  bool at_last_ = false;
};

}  // namespace velkoro
