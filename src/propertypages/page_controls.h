#pragma once
// The controls a property page is made of: labels, frames, text boxes, check boxes, combo and
// list boxes and buttons. They hold what a front end draws (caption, text, entries, selection,
// enabled and visible state) and raise the handlers the page installs, with the semantics of the
// classic form controls: assigning a text raises Change, assigning a check box's value or a
// list's selected entry raises Click, and a typed character goes through the key filter first.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/variant.h"

namespace velkoro {

enum class PageControlKind { kLabel, kFrame, kTextBox, kCheckBox, kComboBox, kListBox, kButton };

// "label", "frame", "textbox", "checkbox", "combo", "listbox", "button".
std::string_view KindName(PageControlKind kind);

class PageControl {
 public:
  using Handler = std::function<void()>;

  PageControl(std::string name, PageControlKind kind, std::string caption = {});
  virtual ~PageControl() = default;
  // Handlers refer to the control they were installed on; a copy would not be it.
  PageControl(const PageControl&) = delete;
  PageControl& operator=(const PageControl&) = delete;

  const std::string& name() const { return name_; }
  PageControlKind kind() const { return kind_; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  const std::string& ToolTipText() const { return tool_tip_text_; }
  void SetToolTipText(std::string text) { tool_tip_text_ = std::move(text); }
  // The frame the control sits in, empty for one placed on the page itself.
  const std::string& Container() const { return container_; }
  void SetContainer(std::string frame) { container_ = std::move(frame); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Only an enabled, visible control takes the user's input.
  bool TakesInput() const { return enabled_ && visible_; }

  // What the control edits: the text of a text box, 0 or 1 for a check box, the selected index
  // of a combo or list box (-1 for none). Controls that edit nothing hold Empty.
  virtual Variant Value() const { return {}; }
  // Assigns the value as code does, raising the control's change handler. A value the control
  // cannot take is refused with the platform's error. Controls that edit nothing refuse every
  // value with the invalid-property-value error.
  virtual void SetValue(const Variant& value);

  void OnLostFocus(Handler handler) { lost_focus_ = std::move(handler); }
  void LostFocus() const;

 protected:
  static void Call(const Handler& handler) {
    if (handler) handler();
  }

 private:
  std::string name_;
  PageControlKind kind_;
  std::string caption_;
  std::string tool_tip_text_;
  std::string container_;
  bool enabled_ = true;
  bool visible_ = true;
  Handler lost_focus_;
};

class PageLabel : public PageControl {
 public:
  PageLabel(std::string name, std::string caption = {})
      : PageControl(std::move(name), PageControlKind::kLabel, std::move(caption)) {}
};

class PageFrame : public PageControl {
 public:
  PageFrame(std::string name, std::string caption = {})
      : PageControl(std::move(name), PageControlKind::kFrame, std::move(caption)) {}
};

class PageButton : public PageControl {
 public:
  PageButton(std::string name, std::string caption)
      : PageControl(std::move(name), PageControlKind::kButton, std::move(caption)) {}

  void OnClick(Handler handler) { click_ = std::move(handler); }
  // A user's click; a control that takes no input ignores it.
  void Click() const;

 private:
  Handler click_;
};

// A single-line text box with the caret at the end of its text.
class PageTextBox : public PageControl {
 public:
  // True when a typed character may go on to the text.
  using KeyFilter = std::function<bool(char32_t code)>;
  static constexpr char32_t kBackspace = 8;

  explicit PageTextBox(std::string name)
      : PageControl(std::move(name), PageControlKind::kTextBox) {}

  const std::string& Text() const { return text_; }
  // Raises Change when the text differs from the one shown.
  void SetText(std::string text);
  Variant Value() const override { return Variant(text_); }
  // Takes the value's text form.
  void SetValue(const Variant& value) override { SetText(value.ToText()); }

  void OnChange(Handler handler) { change_ = std::move(handler); }
  void SetKeyFilter(KeyFilter filter) { key_filter_ = std::move(filter); }
  // One typed character (its UTF-8 bytes), after the key filter: backspace removes the last
  // character, other control characters add nothing to a single-line box, and any other
  // character is appended. Raises Change when the text changed.
  void KeyPress(std::string_view character);
  // Each character of the text typed in turn.
  void Type(std::string_view text);

 private:
  std::string text_;
  Handler change_;
  KeyFilter key_filter_;
};

class PageCheckBox : public PageControl {
 public:
  static constexpr int16_t kUnchecked = 0;
  static constexpr int16_t kChecked = 1;

  PageCheckBox(std::string name, std::string caption = {})
      : PageControl(std::move(name), PageControlKind::kCheckBox, std::move(caption)) {}

  int16_t Checked() const { return value_; }
  // 0 or 1; any other value is refused with the invalid-property-value error. Raises Click when
  // the value changes.
  void SetChecked(int16_t value);
  Variant Value() const override { return Variant(value_); }
  // Takes the value as a whole number.
  void SetValue(const Variant& value) override { SetChecked(value.ToI2()); }

  void OnClick(Handler handler) { click_ = std::move(handler); }
  // A user's click toggles the box; a control that takes no input ignores it.
  void Click();

 private:
  int16_t value_ = kUnchecked;
  Handler click_;
};

// A combo box of the drop-down-list style, or a list box: entries in order and the selected one.
class PageListControl : public PageControl {
 public:
  static constexpr int kNoSelection = -1;

  PageListControl(std::string name, PageControlKind kind) : PageControl(std::move(name), kind) {}

  void Clear();  // no entry and no selection, without raising Click
  void AddItem(std::string text);
  // Removes an entry; the selection stays on the entry it was on, or none when that one goes.
  void RemoveItem(int index);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& Items() const { return items_; }
  // An index outside 0 to ListCount() - 1 is refused with the invalid-property-value error.
  const std::string& List(int index) const;
  void SetList(int index, std::string text);

  int ListIndex() const { return list_index_; }
  // Selects an entry, or none with -1, and raises Click, even when it was selected already. An
  // index outside -1 to ListCount() - 1 is refused with the invalid-property-value error.
  void SetListIndex(int index);
  Variant Value() const override { return Variant(static_cast<int16_t>(list_index_)); }
  // Takes the value as a whole number.
  void SetValue(const Variant& value) override { SetListIndex(value.ToI2()); }

  void OnClick(Handler handler) { click_ = std::move(handler); }

 private:
  void RequireEntry(int index) const;

  std::vector<std::string> items_;
  int list_index_ = kNoSelection;
  Handler click_;
};

}  // namespace velkoro
