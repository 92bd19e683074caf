#pragma once
// The General page `VelkoroPp1` (全般): era, weekday labels, first weekday, page span, border and
// appearance, selection, move buttons, definition file, tooltip contents, tags in cells and the
// years of Rokuyou.

#include <string_view>
#include <utility>
#include <vector>

#include "propertypages/property_page.h"

namespace velkoro {

class VelkoroPp1 : public PropertyPage {
 public:
  // The page's caption on the property dialog's tab.
  static constexpr std::string_view kCaption = "全般";

  explicit VelkoroPp1(PropertyPageSite& site);

  void SelectionChanged() override;

  PageLabel Lbl_Reki;
  PageListControl cmbReki{"cmbReki", PageControlKind::kComboBox};
  PageLabel Lbl_Lang;
  PageListControl CmbYoubi{"CmbYoubi", PageControlKind::kComboBox};
  PageLabel Lbl_FirstYoubi;
  PageListControl CmbFirstYoubi{"CmbFirstYoubi", PageControlKind::kComboBox};
  PageLabel LblSpan;
  PageLabel Label2;
  PageTextBox txtSpanPrev{"txtSpanPrev"};
  PageLabel Label3;
  PageTextBox txtSpanFore{"txtSpanFore"};
  PageLabel Label4;
  PageLabel Label5;
  PageListControl CmbBorderStyle{"CmbBorderStyle", PageControlKind::kComboBox};
  PageLabel Label7;
  PageListControl CmbAppearance{"CmbAppearance", PageControlKind::kComboBox};
  PageCheckBox ChkMultiSel{"ChkMultiSel"};
  PageLabel LblSingleSel;
  PageCheckBox ChkUseMoveCmd{"ChkUseMoveCmd"};
  PageLabel LblUseMoveCmd;
  PageLabel Label1;
  PageTextBox TxtDateDefFile{"TxtDateDefFile"};
  PageFrame frTip{"frTip"};
  PageLabel Label6;
  PageCheckBox ChkTipHolyDay{"ChkTipHolyDay"};
  PageLabel Label9;
  PageCheckBox ChkTipUserDate{"ChkTipUserDate"};
  PageLabel Label10;
  PageCheckBox ChkTipTag{"ChkTipTag"};
  PageLabel Label11;
  PageCheckBox ChkTipRokuyou{"ChkTipRokuyou"};
  PageLabel Label12;
  PageCheckBox ChkDispTag{"ChkDispTag"};
  PageLabel Label8;
  PageTextBox txtDispTagLen{"txtDispTagLen"};
  PageLabel lblDispTagLen;
  PageCheckBox ChkRokuyouRange{"ChkRokuyouRange"};
  PageLabel LblRokuyouRange;

 private:
  // Each edited property with its control, in the order the page fills and applies them.
  std::vector<std::pair<std::string_view, PageControl*>> Bindings();
  void ApplyChanges() override;
  void ListComboEntries();
  void ShowTagLength(bool shown);
  void DispTagClicked();
  void TagLengthChanged();
};

}  // namespace velkoro
