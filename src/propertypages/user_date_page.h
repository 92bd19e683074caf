#pragma once
// The user-date page `VelkoroPp3` (ﾕｰｻﾞｰ日付): the application's own annual dates of UserDate
// (birthdays, anniversaries), one a line.

#include "propertypages/definition_list_editor.h"
#include "propertypages/property_page.h"

namespace velkoro {

class VelkoroPp3 : public PropertyPage {
 public:
  // The page's caption on the property dialog's tab.
  static constexpr std::string_view kCaption = "ﾕｰｻﾞｰ日付";

  explicit VelkoroPp3(PropertyPageSite& site);

  void SelectionChanged() override;

  PageListControl LstUserDay{"LstUserDay", PageControlKind::kListBox};
  PageLabel Label2;
  PageTextBox TxtUserDay{"TxtUserDay"};
  PageLabel LblUserDay{"LblUserDay"};
  PageLabel Label3;
  PageTextBox TxtUserDayName{"TxtUserDayName"};
  PageButton CmdUpd;
  PageButton CmdDel;
  PageLabel LblUseHolyDay;
  PageLabel Label1;

 private:
  void ApplyChanges() override;

  DefinitionListEditor editor_;
};

}  // namespace velkoro
