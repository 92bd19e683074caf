#pragma once
// The selected days: which days are selected and in what order, the listing hosts read through
// OnDays, the colours a host gave single days, and the day selected last.
//
// Invariants, kept by every operation below:
// - days() holds each selected day once, in the order the days were selected, and the date
//   index the same days;
// - listing() is days() itself, or a copy of it sorted by ListSorted; any change of the
//   selection lists it in selection order again;
// - a day has an own colour only while it is selected, and the colour passed the colour check;
// - last() is the last of days() as a date, Null when nothing is selected.
// A click is the one exception to the last two: it changes days() with the Unlisted operations,
// raises its after-event and only then calls Relist, so that event's handler still reads the
// listing and the last day as they were before the click.

#include <cstdint>
#include <memory>
#include <string_view>

#include "dates/date_primitives.h"
#include "platform/ordered_dict.h"
#include "platform/variant.h"
#include "state/date_index.h"

namespace velkoro {

class Selection {
 public:
  // Whole days -> empty text: the shape of every other set of days the control keeps.
  using Days = OrderedDict<DateKey, std::string>;

  Selection() : days_(std::make_shared<Days>()), listing_(days_) {}
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

  const Days& days() const { return *days_; }
  const Days& listing() const { return *listing_; }
  bool Contains(DateKey day) const { return days_->Exists(day); }
  bool Empty() const { return days_->Empty(); }
  size_t Count() const { return days_->Count(); }
  const Variant& last() const { return last_; }
  // The colour a host gave the day, nothing when it follows BColorOnDate.
  const int32_t* OwnColor(DateKey day) const { return own_colors_.Find(day); }
  // Calls f(day) for each selected day from first to last, in date order.
  template <typename F>
  void ForEachDayIn(DateKey first, DateKey last, F&& f) const {
    by_date_.ForEachIn(first, last, f);
  }

  // Selects a day that is not selected.
  void Add(DateKey day);
  void Add(DateKey day, int32_t own_color);
  // Gives a selected day its own colour.
  void SetOwnColor(DateKey day, int32_t color);
  // Deselects a day and forgets its colour; a day not selected changes nothing.
  void Remove(DateKey day);
  void Clear();

  // As Add, Remove and Clear, but listing() and last() stay as they are until Relist. Clearing
  // empties a sorted listing too, as it no longer lists anything selected.
  void AddUnlisted(DateKey day);
  void RemoveUnlisted(DateKey day);
  void ClearUnlisted();
  // Lists days() in selection order again and takes last() from it.
  void Relist();

  // Every selected day follows BColorOnDate again.
  void ForgetOwnColors() { own_colors_.RemoveAll(); }

  void ListInSelectionOrder() { listing_ = days_; }
  // Lists a copy sorted by date, "ASC" or "DESC" in any letter case (SortDateDict's options).
  void ListSorted(std::string_view order);

 private:
  std::shared_ptr<Days> days_;
  DateIndex<DateKey> by_date_;  // the keys of days_
  std::shared_ptr<const Days> listing_;
  OrderedDict<DateKey, int32_t> own_colors_;
  Variant last_ = Variant::Null();
};

}  // namespace velkoro
