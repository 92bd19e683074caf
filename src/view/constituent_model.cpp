/*
 * Stores the properties the form's parts share and reports their changes. Setters other than
 * SetFont go through Update, which compares, assigns and then calls Notify, so a listener already
 * reads the new value from the model. Listeners are kept as shared entries whose active flag lets
 * Unsubscribe take effect even inside a running notification.
 */
#include "view/constituent_model.h"

#include <algorithm>
#include <atomic>

#include "platform/errors.h"

namespace velkoro {

ConstituentModel::ConstituentModel(std::string name) : name_(std::move(name)) {}

SubscriptionId ConstituentModel::NewSubscriptionId() {
  static std::atomic<SubscriptionId> next{1};
  // The atomic increment gives concurrent callers different ids, beginning with 1.
  return next++;
}

SubscriptionId ConstituentModel::Subscribe(ChangeListener listener) {
  const SubscriptionId id = NewSubscriptionId();
  Subscribe(id, std::move(listener));
  return id;
}

void ConstituentModel::Subscribe(SubscriptionId id, ChangeListener listener) {
  listeners_.push_back(std::make_shared<Listener>(Listener{id, std::move(listener)}));
}

void ConstituentModel::Unsubscribe(SubscriptionId id) {
  std::erase_if(listeners_, [id](const std::shared_ptr<Listener>& listener) {
    if (listener->id != id) return false;
    listener->active = false;  // a notification under way skips it from now on
    return true;
  });
}

void ConstituentModel::Notify(Aspect aspect, int index) const {
  if (listeners_.empty()) return;
  const Change change{this, aspect, index};
  // The loop walks a copy because a listener may change listeners_ while it runs; one added
  // meanwhile hears only later changes.
  const auto snapshot = listeners_;
  for (const auto& listener : snapshot) {
    if (listener->active) listener->call(change);
  }
}

void ConstituentModel::SetLeft(int32_t left) {
  Update(left_, left, Aspect::kPlacement);
}

void ConstituentModel::SetTop(int32_t top) {
  Update(top_, top, Aspect::kPlacement);
}

void ConstituentModel::SetWidth(int32_t width) {
  if (width < 0) Raise(PlatformError::kInvalidPropertyValue);
  Update(width_, width, Aspect::kPlacement);
}

void ConstituentModel::SetHeight(int32_t height) {
  if (height < 0) Raise(PlatformError::kInvalidPropertyValue);
  Update(height_, height, Aspect::kPlacement);
}

void ConstituentModel::SetVisible(bool visible) {
  Update(visible_, visible, Aspect::kVisible);
}

void ConstituentModel::SetToolTipText(std::string text) {
  Update(tool_tip_text_, std::move(text), Aspect::kToolTip);
}

void ConstituentModel::SetFont(FontRef font) {
  if (!font) Raise(PlatformError::kInvalidPropertyValue);
  // Unlike Update, this notifies even when the same font object is given again, since its
  // attributes may have changed.
  font_ = std::move(font);
  Notify(Aspect::kFont);
}

}  // namespace velkoro
