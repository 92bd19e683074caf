/*
 * Carries the user's input from the front end to a page's controls and keeps track of the focus
 * and the changed flag. Type, Enter and Click first drop input for a control that takes none, then
 * move the focus, then act on the control. The lost-focus handler of the control being left
 * therefore runs before the new input arrives.
 */
#include "propertypages/property_page.h"

namespace velkoro {
namespace {

constexpr char32_t kLastControlCode = 26;

}  // namespace

PageTextBox::KeyFilter KeyFilterAllowing(std::string_view characters) {
  // The filter owns a copy of the characters, since it is kept by the text box and may outlive the
  // view passed in.
  return [allowed = std::string(characters)](char32_t code) {
    if (code <= kLastControlCode) return true;
    // The range test must come before the cast: cut to one byte, U+0130 would become 0x30 and pass
    // as the digit 0.
    return code < 0x80 && allowed.find(static_cast<char>(code)) != std::string::npos;
  };
}

PropertyPage::PropertyPage(PropertyPageSite& site, std::string caption)
    : site_(site), caption_(std::move(caption)) {}

PageControl* PropertyPage::FindControl(std::string_view name) const {
  for (PageControl* control : controls_) {
    if (control->name() == name) return control;
  }
  return nullptr;
}

void PropertyPage::Apply() {
  ApplyChanges();
  site_.SetChanged(false);
}

void PropertyPage::Type(PageTextBox& box, std::string_view text) {
  if (!box.TakesInput()) return;
  SetFocus(box);
  box.Type(text);
}

void PropertyPage::Enter(PageControl& control, const Variant& value) {
  if (!control.TakesInput()) return;
  SetFocus(control);
  control.SetValue(value);
}

void PropertyPage::Click(PageControl& control) {
  if (!control.TakesInput()) return;
  if (auto* button = dynamic_cast<PageButton*>(&control)) {
    SetFocus(control);
    // Click tests TakesInput again, so a lost-focus handler that has just disabled the button
    // still stops the click.
    button->Click();
  } else if (auto* check = dynamic_cast<PageCheckBox*>(&control)) {
    SetFocus(control);
    check->Click();
  }
}

void PropertyPage::LeaveFocus(PageControl& control) {
  if (focus_ == &control) focus_ = nullptr;
  control.LostFocus();
}

void PropertyPage::MarkChanged() {
  if (!m_Loading) site_.SetChanged(true);
}

void PropertyPage::SetFocus(PageControl& control) {
  if (focus_ == &control) return;
  PageControl* previous = focus_;
  // The new focus is set before the old control's handler runs, so if that handler moves the focus
  // itself, its choice stands.
  focus_ = &control;
  if (previous) previous->LostFocus();
}

void PropertyPage::Warn(std::string_view text, std::string_view title) {
  site_.ShowMessage(text, MessageButtons::kOk, MessageIcon::kWarning, title);
}

bool PropertyPage::Confirm(std::string_view text, std::string_view title) {
  return site_.ShowMessage(text, MessageButtons::kYesNo, MessageIcon::kNone, title) ==
         MessageAnswer::kYes;
}

void PropertyPage::AddControls(std::initializer_list<PageControl*> controls) {
  controls_.insert(controls_.end(), controls);
}

}  // namespace velkoro
