#pragma once
// A picture button of the control's form (`CmdFirst`, `CmdBack`, `CmdFore`, `CmdLast`) and the
// label (`lblColorCheck`, kept hidden, whose back colour doubles as the control's colour check).

#include <functional>
#include <memory>
#include <string>

#include "platform/ole_color.h"
#include "view/button_picture.h"
#include "view/constituent_model.h"

namespace velkoro {

class ButtonModel : public ConstituentModel {
 public:
  using ClickHandler = std::function<void()>;

  ButtonModel(std::string name, ButtonGlyph glyph);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  ButtonGlyph Glyph() const { return glyph_; }
  // The picture to show now: the dark one while enabled, the grey one while disabled.
  const Picture& CurrentPicture() const { return enabled_ ? picture_ : disabled_picture_; }
  const Picture& EnabledPicture() const { return picture_; }
  const Picture& DisabledPicture() const { return disabled_picture_; }

  void OnClick(ClickHandler handler);
  // A front end forwards a user's click; a disabled or hidden button ignores it.
  void Click();

 private:
  ButtonGlyph glyph_;
  Picture picture_;
  Picture disabled_picture_;
  bool enabled_ = true;
  std::shared_ptr<ClickHandler> click_;
};

class LabelModel : public ConstituentModel {
 public:
  explicit LabelModel(std::string name);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  OleColor BackColor() const { return back_color_; }
  // A value that is not a valid OLE colour is refused with the invalid-property-value error.
  void SetBackColor(OleColor color);

 private:
  std::string caption_;
  OleColor back_color_ = kButtonFace;
};

}  // namespace velkoro
