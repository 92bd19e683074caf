// The combo's page list: entries, the lookup of a month's page and the edge flags.

#include "pages/page_list.h"

namespace velkoro {

std::optional<int> PageList::IndexOf(DateKey first_day) const {
  auto it = position_.find(first_day);
  if (it == position_.end()) return std::nullopt;
  return it->second;
}

void PageList::Clear() {
  combo_.Clear();
  position_.clear();
}

void PageList::Append(DateKey first_day, std::string caption) {
  combo_.AddItem(std::move(caption));
  const int index = combo_.ListCount() - 1;
  combo_.SetItemData(index, first_day.SerialDay());
  position_.try_emplace(first_day, index);
}

void PageList::UpdateEdgeFlags() {
  const int count = Count();
  const int index = Selected();
  // A list of one page is at both ends; a longer one at most at one of them.
  at_first_ = count <= 1 || index == 0;
  at_last_ = count <= 1 || index + 1 == count;
}

}  // namespace velkoro
