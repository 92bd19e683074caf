/*
 * Implements how the page's controls change state and raise their handlers. A setter stores the
 * new state first and calls the handler afterwards, so a handler that reads its control sees the
 * new value. Simulated typing runs through Type, KeyPress and SetText, while button and check-box
 * clicks are dropped unless the control takes input. Text is held as UTF-8, so typing and deleting
 * work on whole characters, not bytes.
 */
#include "propertypages/page_controls.h"

#include "platform/errors.h"
#include "platform/text.h"

namespace velkoro {
namespace {

// The code of one character given as its UTF-8 bytes; a stray byte stands for itself.
char32_t CodeOf(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character.front());
  if (lead < 0x80 || character.size() == 1) return lead;
  const unsigned char lead_mask = character.size() == 2   ? 0x1F
                                  : character.size() == 3 ? 0x0F
                                                          : 0x07;
  // Keeps the payload bits of the lead byte, then takes six bits from each following byte. For "あ"
  // (E3 81 82) the lead gives 3, the next byte 0xC1 and the last 0x3042.
  char32_t code = lead & lead_mask;
  for (char c : character.substr(1)) code = (code << 6) | (static_cast<unsigned char>(c) & 0x3F);
  // An overlong form is no character; it must not pass for a control character.
  return code < 0x80 ? lead : code;
}

constexpr char32_t kFirstPrintable = 0x20;

void RemoveLastCharacter(std::string& text) {
  if (text.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, so "aあ", four bytes long, is
  // cut at index 1 and leaves "a".
  size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.erase(end);
}

}  // namespace

std::string_view KindName(PageControlKind kind) {
  switch (kind) {
    case PageControlKind::kLabel:
      return "label";
    case PageControlKind::kFrame:
      return "frame";
    case PageControlKind::kTextBox:
      return "textbox";
    case PageControlKind::kCheckBox:
      return "checkbox";
    case PageControlKind::kComboBox:
      return "combo";
    case PageControlKind::kListBox:
      return "listbox";
    case PageControlKind::kButton:
      return "button";
  }
  return "control";
}

PageControl::PageControl(std::string name, PageControlKind kind, std::string caption)
    : name_(std::move(name)), kind_(kind), caption_(std::move(caption)) {}

void PageControl::SetValue(const Variant&) {
  Raise(PlatformError::kInvalidPropertyValue);
}

void PageControl::LostFocus() const {
  Call(lost_focus_);
}

void PageButton::Click() const {
  if (TakesInput()) Call(click_);
}

void PageTextBox::SetText(std::string text) {
  // An equal text ends here, so a Change handler that assigns the same text again does not call
  // itself endlessly.
  if (text == text_) return;
  text_ = std::move(text);
  Call(change_);
}

void PageTextBox::KeyPress(std::string_view character) {
  if (character.empty()) return;
  const char32_t code = CodeOf(character);
  if (key_filter_ && !key_filter_(code)) return;
  // Edits a copy, because SetText compares it with text_ to decide on Change: a backspace in an
  // empty box or an ignored control character leaves both equal and raises nothing.
  std::string text = text_;
  if (code == kBackspace) {
    RemoveLastCharacter(text);
  } else if (code >= kFirstPrintable) {
    text += character;
  }
  SetText(std::move(text));
}

void PageTextBox::Type(std::string_view text) {
  while (!text.empty()) {
    std::string_view character = CodePointAt(text, 1);
    KeyPress(character);
    text.remove_prefix(character.size());
  }
}

void PageCheckBox::SetChecked(int16_t value) {
  if (value != kUnchecked && value != kChecked) Raise(PlatformError::kInvalidPropertyValue);
  if (value == value_) return;
  value_ = value;
  Call(click_);
}

void PageCheckBox::Click() {
  if (TakesInput()) SetChecked(value_ == kChecked ? kUnchecked : kChecked);
}

void PageListControl::Clear() {
  items_.clear();
  list_index_ = kNoSelection;
}

void PageListControl::AddItem(std::string text) {
  items_.push_back(std::move(text));
}

void PageListControl::RemoveItem(int index) {
  RequireEntry(index);
  items_.erase(items_.begin() + index);
  if (list_index_ == index) {
    list_index_ = kNoSelection;
  } else if (list_index_ > index) {
    // The entries behind the removed one move up by one: with entry 3 selected, removing entry 1
    // makes the index 2. No Click is raised, as the selected entry is the same.
    --list_index_;
  }
}

const std::string& PageListControl::List(int index) const {
  RequireEntry(index);
  return items_[static_cast<size_t>(index)];
}

void PageListControl::SetList(int index, std::string text) {
  RequireEntry(index);
  items_[static_cast<size_t>(index)] = std::move(text);
}

void PageListControl::SetListIndex(int index) {
  // Checked before the assignment, so a refused index leaves the selection as it was and raises no
  // Click.
  if (index != kNoSelection) RequireEntry(index);
  list_index_ = index;
  Call(click_);
}

void PageListControl::RequireEntry(int index) const {
  if (index < 0 || index >= ListCount()) Raise(PlatformError::kInvalidPropertyValue);
}

}  // namespace velkoro
