#pragma once
// What the three property pages have in common: their controls, the `m_Loading` flag that keeps
// filling from marking the page changed, the dialog's fill and apply requests, the focus, and the
// user's input as a front end forwards it. A page reaches the selected controls only through
// their public properties, so one page edits every selected control alike.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "propertypages/page_controls.h"
#include "propertypages/property_page_site.h"

namespace velkoro {

// A key filter that lets control characters (codes 0 to 26, backspace among them) and the given
// characters through and discards every other typed character.
PageTextBox::KeyFilter KeyFilterAllowing(std::string_view characters);

class PropertyPage {
 public:
  PropertyPage(PropertyPageSite& site, std::string caption);
  virtual ~PropertyPage() = default;
  PropertyPage(const PropertyPage&) = delete;
  PropertyPage& operator=(const PropertyPage&) = delete;

  // The caption of the page's tab in the dialog.
  const std::string& Caption() const { return caption_; }
  // Every control, in the order the page lays them out.
  const std::vector<PageControl*>& Controls() const { return controls_; }
  PageControl* FindControl(std::string_view name) const;  // null when the page has none

  // ---- Requests of the property dialog ----
  // The page is shown or the selection changed: the controls show the selected controls'
  // properties, the last selected control's where they differ.
  virtual void SelectionChanged() = 0;
  // OK or Apply: the page's values go to every selected control, in selection order. The
  // changed flag is cleared once all are written; a property that refuses its value raises its
  // error to the dialog and the flag stays set.
  void Apply();
  bool Changed() const { return site_.Changed(); }
  bool Loading() const { return m_Loading; }

  // ---- The user's input ----
  // The control gets the focus first (the one that had it loses it); a control that is disabled
  // or hidden takes no input at all.
  void Type(PageTextBox& box, std::string_view text);
  // A new text, check-box value or selected entry, as the user makes it; a text arrives whole,
  // as pasted, so the key filter does not see it.
  void Enter(PageControl& control, const Variant& value);
  // A click on a button or a check box.
  void Click(PageControl& control);
  // The focus leaves the control.
  void LeaveFocus(PageControl& control);
  const PageControl* Focus() const { return focus_; }

  // ---- For the page's handlers ----
  // Marks the page changed, which enables the dialog's Apply, unless the page is filling.
  void MarkChanged();
  // Code moves the focus; the control that had it loses it.
  void SetFocus(PageControl& control);
  void Warn(std::string_view text, std::string_view title);
  bool Confirm(std::string_view text, std::string_view title);
  PropertyPageSite& site() const { return site_; }

 protected:
  virtual void ApplyChanges() = 0;
  void AddControls(std::initializer_list<PageControl*> controls);

  bool m_Loading = false;

 private:
  PropertyPageSite& site_;
  std::string caption_;
  std::vector<PageControl*> controls_;
  PageControl* focus_ = nullptr;
};

}  // namespace velkoro
