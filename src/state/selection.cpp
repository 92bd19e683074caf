// The selected days' bookkeeping: insertion order, the date-ordered index, own colours, the
// sorted listing the host reads and the last selected day.

#include "state/selection.h"

namespace velkoro {

void Selection::Add(DateKey day) {
  AddUnlisted(day);
  Relist();
}

void Selection::AddUnlisted(DateKey day) {
  days_->Add(day, "");
  by_date_.Add(day);
}

void Selection::Add(DateKey day, int32_t own_color) {
  AddUnlisted(day);
  own_colors_.Set(day, own_color);
  Relist();
}

void Selection::SetOwnColor(DateKey day, int32_t color) {
  if (Contains(day)) own_colors_.Set(day, color);
}

void Selection::Remove(DateKey day) {
  RemoveUnlisted(day);
  Relist();
}

void Selection::RemoveUnlisted(DateKey day) {
  days_->Remove(day);
  by_date_.Remove(day);
  own_colors_.Remove(day);
}

void Selection::Clear() {
  ClearUnlisted();
  Relist();
}

void Selection::ClearUnlisted() {
  days_->RemoveAll();
  by_date_.Clear();
  own_colors_.RemoveAll();
  if (listing_ != days_) listing_ = std::make_shared<const Days>();
}

void Selection::ListSorted(std::string_view order) {
  if (days_->Empty()) return;
  // A snapshot: the next change of the selection goes back to selection order.
  auto sorted = std::make_shared<Days>(*listing_);
  SortDateDict(order, *sorted);
  listing_ = std::move(sorted);
}

void Selection::Relist() {
  listing_ = days_;
  last_ = days_->Empty() ? Variant::Null() : Variant::Date(ToSerial(days_->Last().first));
}

}  // namespace velkoro
