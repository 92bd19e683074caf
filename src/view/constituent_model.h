#pragma once
// What every constituent of the control's form has in common: a listener list through which a
// front end learns what changed, and the properties the container gives each placed control
// (placement in twips, visibility, tooltip).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/font.h"

namespace velkoro {

// Fonts are shared by reference: whoever holds the object sees and makes the same changes.
using FontRef = std::shared_ptr<Font>;

class ConstituentModel;

// The kind of state a change note is about. `Change::index` names the cell (row * 7 + column),
// column, row or list entry the note is about, or is -1 when the aspect has no index.
enum class Aspect {
  kPlacement,  // Left, Top, Width, Height
  kVisible,
  kToolTip,
  kFont,
  kCurrentCell,      // grid Row or Col
  kCellText,         // index: cell
  kCellColor,        // index: cell
  kCellAlignment,    // index: cell
  kColumnWidth,      // index: column
  kColumnAlignment,  // index: column
  kRowHeight,        // index: row
  kBackColor,        // grid area outside the cells, label back colour
  kBorderStyle,
  kItems,  // combo entries added, removed or renamed (index: entry, -1 for all)
  kListIndex,
  kEnabled,
  kCaption,
};

struct Change {
  const ConstituentModel* source;
  Aspect aspect;
  int index = -1;
};

using ChangeListener = std::function<void(const Change&)>;
using SubscriptionId = uint64_t;

class ConstituentModel {
 public:
  explicit ConstituentModel(std::string name);
  virtual ~ConstituentModel() = default;
  // Listeners and handlers refer to the model they were given to; a copy would not be it.
  ConstituentModel(const ConstituentModel&) = delete;
  ConstituentModel& operator=(const ConstituentModel&) = delete;

  // The constituent's name on the control's form, such as "GridCal".
  const std::string& name() const { return name_; }

  // Ids are unique in the process, so one id can stand for a listener on several models.
  SubscriptionId Subscribe(ChangeListener listener);
  void Subscribe(SubscriptionId id, ChangeListener listener);
  void Unsubscribe(SubscriptionId id);
  static SubscriptionId NewSubscriptionId();

  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t left);
  void SetTop(int32_t top);
  // A negative size is refused with the invalid-property-value error.
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  const std::string& ToolTipText() const { return tool_tip_text_; }
  void SetToolTipText(std::string text);

  const FontRef& Font() const { return font_; }
  // The model shares the object it is given; a null font is refused.
  void SetFont(FontRef font);
  // Font objects do not report changes; whoever changes a shared font's attributes calls this.
  void FontChanged() const { Notify(Aspect::kFont); }

 protected:
  void Notify(Aspect aspect, int index = -1) const;
  // Assigns value to field and tells the listeners, when it differs.
  template <typename T, typename Value>
  void Update(T& field, Value&& value, Aspect aspect, int index = -1) {
    if (field == value) return;
    field = std::forward<Value>(value);
    Notify(aspect, index);
  }

 private:
  struct Listener {
    SubscriptionId id;
    ChangeListener call;
    bool active = true;
  };

  std::string name_;
  // Shared so that a listener that subscribes or unsubscribes while being told stays valid.
  std::vector<std::shared_ptr<Listener>> listeners_;
  int32_t left_ = 0;
  int32_t top_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool visible_ = true;
  std::string tool_tip_text_;
  FontRef font_ = std::make_shared<velkoro::Font>();
};

// Calls a handler the owner installed, on a copy, so that the handler may replace itself.
template <typename Handler, typename... Args>
void CallHandler(const std::shared_ptr<Handler>& handler, Args&&... args) {
  if (!handler || !*handler) return;
  auto keep = handler;
  (*keep)(std::forward<Args>(args)...);
}

}  // namespace velkoro
