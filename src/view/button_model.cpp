/*
 * Holds what the move buttons and the label show, sends changes of it through Update so that
 * listeners hear only of real differences, and runs the installed click handler.
 */
#include "view/button_model.h"

#include "platform/errors.h"

namespace velkoro {

// Both pictures are drawn once here, so enabling or disabling later only switches which one
// CurrentPicture returns.
ButtonModel::ButtonModel(std::string name, ButtonGlyph glyph)
    : ConstituentModel(std::move(name)),
      glyph_(glyph),
      picture_(DrawButtonPicture(glyph, true)),
      disabled_picture_(DrawButtonPicture(glyph, false)) {}

void ButtonModel::SetEnabled(bool enabled) {
  Update(enabled_, enabled, Aspect::kEnabled);
}

void ButtonModel::OnClick(ClickHandler handler) {
  click_ = std::make_shared<ClickHandler>(std::move(handler));
}

void ButtonModel::Click() {
  if (enabled_ && Visible()) CallHandler(click_);
}

LabelModel::LabelModel(std::string name) : ConstituentModel(std::move(name)) {}

void LabelModel::SetCaption(std::string caption) {
  Update(caption_, std::move(caption), Aspect::kCaption);
}

void LabelModel::SetBackColor(OleColor color) {
  if (!IsValidOleColor(color)) Raise(PlatformError::kInvalidPropertyValue);
  Update(back_color_, color, Aspect::kBackColor);
}

}  // namespace velkoro
