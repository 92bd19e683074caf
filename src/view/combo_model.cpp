/*
 * Keeps the combo's entries and selected index, checks the indexes callers pass in, and tells
 * listeners through Notify or Update, while the owner's click handler runs separately through
 * CallHandler.
 */
#include "view/combo_model.h"

#include "platform/errors.h"

namespace velkoro {

ComboModel::ComboModel() : ConstituentModel("CmbSelMonth") {}

void ComboModel::Clear() {
  items_.clear();
  Notify(Aspect::kItems);
  Update(list_index_, kNoSelection, Aspect::kListIndex);
}

void ComboModel::AddItem(std::string text) {
  items_.push_back(Item{std::move(text)});
  Notify(Aspect::kItems, ListCount() - 1);
}

// List, SetList, ItemData and SetItemData all pass through this check, so in an empty list even
// index 0 is refused.
size_t ComboModel::Entry(int index) const {
  if (index < 0 || index >= ListCount()) Raise(PlatformError::kSubscriptOutOfRange);
  return static_cast<size_t>(index);
}

const std::string& ComboModel::List(int index) const {
  return items_[Entry(index)].text;
}

void ComboModel::SetList(int index, std::string text) {
  Update(items_[Entry(index)].text, std::move(text), Aspect::kItems, index);
}

int32_t ComboModel::ItemData(int index) const {
  return items_[Entry(index)].data;
}

// The datum is not shown, so no listener needs to hear of it.
void ComboModel::SetItemData(int index, int32_t data) {
  items_[Entry(index)].data = data;
}

void ComboModel::SetListIndex(int index) {
  if (index < kNoSelection || index >= ListCount()) Raise(PlatformError::kInvalidPropertyValue);
  // Update stays silent when the index is unchanged, but the handler below still runs. It runs
  // last, so it reads the new index and may set another.
  Update(list_index_, index, Aspect::kListIndex);
  CallHandler(click_);
}

std::string ComboModel::Text() const {
  return list_index_ == kNoSelection ? std::string()
                                     : items_[static_cast<size_t>(list_index_)].text;
}

void ComboModel::OnClick(ClickHandler handler) {
  click_ = std::make_shared<ClickHandler>(std::move(handler));
}

}  // namespace velkoro
