/*
 * Builds the user-date page and moves the UserDate list between the selected controls and the list
 * editor. SelectionChanged fills the editor from the selection, and ApplyChanges writes the
 * editor's list back to each selected control.
 */
#include "propertypages/user_date_page.h"

#include "core/velkoro.h"

namespace velkoro {
namespace {

constexpr std::string_view kSpecLabel = "ﾕｰｻﾞｰ日付";
constexpr std::string_view kNameLabel = "ﾕｰｻﾞｰ日付の名前等";
constexpr std::string_view kPurpose = "誕生日、記念日等のｱﾌﾟﾘｹｰｼｮﾝ固有の年次日付を指定します。";
constexpr std::string_view kExplanation =
    "ﾕｰｻﾞｰ日付は以下の2通りの指定が可能です。\r\n"
    "①月日で指定：mm/dd\r\n"
    "②月と曜日指定：99-9-9(月-週-曜日) ※祝祭日の指定と同様\r\n"
    "※日付定義ﾌｧｲﾙ(ﾃｷｽﾄﾌｧｲﾙ)による指定も可能です。";

constexpr DefinitionListTexts kTexts = {
    .missing = "ﾕｰｻﾞｰ日付、名称を入力してください。",
    .bad_form = "ﾕｰｻﾞｰ日付の形式に誤りがあります。",
    .comma_in_name = "ﾕｰｻﾞｰ日付の名称に「,」は使用できません。",
    .warning_title = "ﾕｰｻﾞｰ日付の指定",
    .confirm_title = "ﾕｰｻﾞｰ日付の設定",
};

}  // namespace

// editor_ is declared after the controls in the class, so they are already constructed when it
// receives them; keep that order.
VelkoroPp3::VelkoroPp3(PropertyPageSite& site)
    : PropertyPage(site, std::string(kCaption)),
      Label2("Label2", std::string(kSpecLabel)),
      Label3("Label3", std::string(kNameLabel)),
      CmdUpd("CmdUpd", std::string(kUpdateCaption)),
      CmdDel("CmdDel", std::string(kDeleteCaption)),
      LblUseHolyDay("LblUseHolyDay", std::string(kPurpose)),
      Label1("Label1", std::string(kExplanation)),
      editor_(*this, {LstUserDay, TxtUserDay, LblUserDay, TxtUserDayName, CmdUpd, CmdDel}, kTexts) {
  AddControls({&LstUserDay, &Label2, &TxtUserDay, &LblUserDay, &Label3, &TxtUserDayName, &CmdUpd,
               &CmdDel, &LblUseHolyDay, &Label1});
}

void VelkoroPp3::SelectionChanged() {
  // Set around the filling, so that MarkChanged does nothing for changes raised by it.
  m_Loading = true;
  std::string user_dates;
  for (int i = 0; i < site().Count(); ++i) {
    // Each pass replaces the text, so the last selected control's list is shown; with nothing
    // selected the editor is filled with an empty text.
    user_dates = site().Item(i).GetProperty("UserDate").ToText();
  }
  editor_.Fill(user_dates);
  m_Loading = false;
}

void VelkoroPp3::ApplyChanges() {
  // Read once, so the selected controls get the same list. If two controls held different lists,
  // an apply without edits gives both the second one's.
  const Variant user_dates(editor_.DefinitionList());
  for (int i = 0; i < site().Count(); ++i) site().Item(i).SetProperty("UserDate", user_dates);
}

}  // namespace velkoro
