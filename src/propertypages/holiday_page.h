#pragma once
// The holiday page `VelkoroPp2` (祝祭日): the holiday rules of HolyDay, one a line, with the
// switch UseHolyDay and a way back to the default list.

#include "propertypages/definition_list_editor.h"
#include "propertypages/property_page.h"

namespace velkoro {

class VelkoroPp2 : public PropertyPage {
 public:
  // The page's caption on the property dialog's tab.
  static constexpr std::string_view kCaption = "祝祭日";

  explicit VelkoroPp2(PropertyPageSite& site);

  void SelectionChanged() override;

  PageListControl LstHolyday{"LstHolyday", PageControlKind::kListBox};
  PageLabel Label2;
  PageTextBox TxtHolyDay{"TxtHolyDay"};
  PageLabel LblHolyday{"LblHolyday"};
  PageLabel Label3;
  PageTextBox TxtHolyDayName{"TxtHolyDayName"};
  PageButton CmdUpd;
  PageButton CmdDel;
  PageButton cmdReset;
  PageCheckBox ChkUseHolyDay{"ChkUseHolyDay"};
  PageLabel LblUseHolyDay;
  PageLabel Label1;
  // Shown while HolidayLaw is 1: the law decides the national holidays, not the list.
  PageLabel LblHolidayLaw;

 private:
  void ApplyChanges() override;
  // The list and its edit controls work only while holidays are switched on and the list is
  // the one that names them.
  void EnableControls();
  void ResetToDefaults();

  DefinitionListEditor editor_;
  bool by_law_ = false;  // HolidayLaw of the control the page shows
};

}  // namespace velkoro
