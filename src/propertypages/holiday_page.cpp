/*
 * Edits the holiday list of the selected calendar controls and the switch that turns holidays on.
 * The list work is left to the shared DefinitionListEditor; this page loads the list into it,
 * reads it back on apply and offers a reset to the default list. EnableControls derives the state
 * of the page from the check box and by_law_, so it runs after either may have changed.
 */
#include "propertypages/holiday_page.h"

#include "core/velkoro.h"
#include "dates/annual_rules.h"

namespace velkoro {
namespace {

constexpr std::string_view kSpecLabel = "祝祭日";
constexpr std::string_view kNameLabel = "祝祭日の名前";
constexpr std::string_view kResetCaption = "規定値に戻す(&K)";
constexpr std::string_view kUseHolyDayTip =
    "ﾁｪｯｸﾎﾞｯｸｽをはずすと祝祭日の表示や関連ﾌﾟﾛﾊﾟﾃｨは無効になります。";
constexpr std::string_view kUseHolyDayLabel = "祝祭日を有効にする。";
constexpr std::string_view kExplanation =
    "祝祭日は以下の2通りの指定が可能です。\r\n"
    "①月日で指定：mm/dd\r\n"
    "②月と曜日指定：99-9-9(月-週-曜日) ※曜日は 1(日)～ 7 (土)\r\n"
    "                (例 1月の第2月曜日 01-2-2:成人の日)\r\n"
    "※春分の日、秋分の日は自動計算されるので指定しないで下さい。\r\n"
    "※日付定義ﾌｧｲﾙ(ﾃｷｽﾄﾌｧｲﾙ)による指定も可能です。";
constexpr std::string_view kResetQuestion = "祝祭日を規定の設定に戻します。";
constexpr std::string_view kHolidayLawLabel =
    "HolidayLawが1のため、国民の祝日は「国民の祝日に関する法律」に従って各年の祝日が決まります。"
    "この一覧は使用されません。";

// The editor keeps a reference to these texts, so they live at namespace scope and outlast every
// page.
constexpr DefinitionListTexts kTexts = {
    .missing = "祝祭日、名称を入力してください。",
    .bad_form = "祝祭日の形式に誤りがあります。",
    .comma_in_name = "祝祭日の名称に「,」は使用できません。",
    .warning_title = "祝祭日の指定",
    .confirm_title = "祝祭日の設定",
};

}  // namespace

VelkoroPp2::VelkoroPp2(PropertyPageSite& site)
    : PropertyPage(site, std::string(kCaption)),
      Label2("Label2", std::string(kSpecLabel)),
      Label3("Label3", std::string(kNameLabel)),
      CmdUpd("CmdUpd", std::string(kUpdateCaption)),
      CmdDel("CmdDel", std::string(kDeleteCaption)),
      cmdReset("cmdReset", std::string(kResetCaption)),
      LblUseHolyDay("LblUseHolyDay", std::string(kUseHolyDayLabel)),
      Label1("Label1", std::string(kExplanation)),
      LblHolidayLaw("LblHolidayLaw", std::string(kHolidayLawLabel)),
      editor_(*this, {LstHolyday, TxtHolyDay, LblHolyday, TxtHolyDayName, CmdUpd, CmdDel}, kTexts) {
  AddControls({&LstHolyday, &Label2, &TxtHolyDay, &LblHolyday, &Label3, &TxtHolyDayName, &CmdUpd,
               &CmdDel, &cmdReset, &ChkUseHolyDay, &LblUseHolyDay, &Label1, &LblHolidayLaw});
  ChkUseHolyDay.SetToolTipText(std::string(kUseHolyDayTip));
  LblHolidayLaw.SetVisible(false);
  // The list and its boxes follow the switch at once, before anything is applied.
  ChkUseHolyDay.OnClick([this] {
    MarkChanged();
    EnableControls();
  });
  cmdReset.OnClick([this] { ResetToDefaults(); });
}

void VelkoroPp2::SelectionChanged() {
  m_Loading = true;
  std::string holidays;
  for (int i = 0; i < site().Count(); ++i) {
    Velkoro& control = site().Item(i);
    holidays = control.GetProperty("HolyDay").ToText();
    ChkUseHolyDay.SetValue(control.GetProperty("UseHolyDay"));
    // Remembered for EnableControls, which must therefore run after this loop. The page reads
    // HolidayLaw but does not write it.
    by_law_ = Velkoro::IsOn(control.GetProperty("HolidayLaw"));
  }
  // The list is filled once, from the last selected control; with none selected it ends up empty.
  editor_.Fill(holidays);
  EnableControls();
  m_Loading = false;
}

void VelkoroPp2::ApplyChanges() {
  // Built once before the loop, so every selected control receives the same list. It is written
  // even when the list is disabled.
  const Variant holidays(editor_.DefinitionList());
  const Variant use_holidays(ChkUseHolyDay.Checked());
  for (int i = 0; i < site().Count(); ++i) {
    Velkoro& control = site().Item(i);
    control.SetProperty("HolyDay", holidays);
    control.SetProperty("UseHolyDay", use_holidays);
  }
}

void VelkoroPp2::EnableControls() {
  // The list can be edited only when holidays are switched on and not decided by law.
  // ChkUseHolyDay is not among the controls disabled below, or it could not be ticked again.
  const bool on = ChkUseHolyDay.Checked() == PageCheckBox::kChecked && !by_law_;
  LblHolidayLaw.SetVisible(by_law_);
  for (PageControl* control : std::initializer_list<PageControl*>{
           &TxtHolyDay, &TxtHolyDayName, &CmdUpd, &CmdDel, &LstHolyday, &cmdReset}) {
    control->SetEnabled(on);
  }
}

// The reset leaves m_Loading set: the page is already marked changed, and it stays so until the
// next fill, whatever is edited after the reset.
void VelkoroPp2::ResetToDefaults() {
  if (!Confirm(std::string(kResetQuestion) + TxtHolyDayName.Text(), kTexts.confirm_title)) return;
  MarkChanged();
  // Only the list on the page is replaced; the calendar controls keep theirs until ApplyChanges
  // runs.
  editor_.Fill(kDefaultHolidayList);
  EnableControls();
  // The boxes may still show an entry that the default list does not contain.
  editor_.ClearEdits(true);
  m_Loading = true;
}

}  // namespace velkoro
