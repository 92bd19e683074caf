/*
 * Fills a property page from the selected calendar controls and writes its values back to them.
 * Bindings pairs property names with page controls, and SelectionChanged and ApplyChanges both
 * walk that one list, so an entry there is both read and written. Filling goes through the
 * selection in turn, each control overwriting the one before, so the page ends up showing the
 * last. m_Loading is set for the length of a fill, so that DispTagClicked can tell it from a click
 * by the user.
 */
#include "propertypages/general_page.h"

#include <array>
#include <initializer_list>
#include <string>

#include "core/velkoro.h"
#include "props/property_table.h"

namespace velkoro {
namespace {

constexpr std::string_view kDigits = "0123456789";
// The tag length the box offers when tags are switched on, and the one that stands for none.
constexpr std::string_view kOfferedTagLength = "5";
constexpr std::string_view kNoTagLength = "0";
constexpr std::string_view kDateDefFileTip =
    "実行時に指定されたﾌｧｲﾙから祝祭日の追加情報を登録します。春分の日等の変動する祝祭日を登録して"
    "おきます。";

constexpr std::string_view kRokuyouRangeLabel =
    "六曜を1873年～2100年の旧暦で求める ( ﾁｪｯｸしないときは1997年～2025年 )";

// A choice's entries are its labels from the property table; the numbered ones show the value
// the property takes ("0 - 西暦"), the weekdays only their names.
enum class Numbered { kNo, kYes };

// Labels are taken to stand for consecutive values from domain.low upward, so their order in the
// property table decides which value each one shows. Clearing first keeps a second fill from
// doubling the entries.
void ListChoices(PageListControl& combo, PropertyId id, Numbered numbered) {
  const Domain& domain = RowOf(id).domain;
  combo.Clear();
  int value = domain.low;
  for (std::string_view label : domain.labels) {
    combo.AddItem(numbered == Numbered::kYes ? std::to_string(value) + " - " + std::string(label)
                                             : std::string(label));
    ++value;
  }
}

}  // namespace

VelkoroPp1::VelkoroPp1(PropertyPageSite& site)
    : PropertyPage(site, std::string(kCaption)),
      Lbl_Reki("Lbl_Reki", "暦："),
      Lbl_Lang("Lbl_Lang", "曜日表示："),
      Lbl_FirstYoubi("Lbl_FirstYoubi", "週の先頭曜日："),
      LblSpan("LblSpan", "ｶﾚﾝﾀﾞｰの期間："),
      Label2("Label2", "処理年月の前"),
      Label3("Label3", "ヶ月　後"),
      Label4("Label4", "ヶ月"),
      Label5("Label5", "BorderStyle："),
      Label7("Label7", "Appearance："),
      LblSingleSel("LblSingleSel", "複数日付選択 ( 同時に２つ以上の日付が選択できます )"),
      LblUseMoveCmd("LblUseMoveCmd", "年月の移動ﾎﾞﾀﾝを使用する"),
      Label1("Label1", "日付定義ﾌｧｲﾙﾊﾟｽ："),
      Label6("Label6", "ﾏｳｽを近づけた時に表示する日付情報をﾁｪｯｸします"),
      Label9("Label9", "祝祭日の名称"),
      Label10("Label10", "ﾕｰｻﾞｰ日付の名称"),
      Label11("Label11", "日付Tag値"),
      Label12("Label12", "六曜"),
      Label8("Label8", "Tag値をｶﾚﾝﾀﾞｰに表示する"),
      lblDispTagLen("lblDispTagLen", "表示する先頭からの文字数"),
      LblRokuyouRange("LblRokuyouRange", std::string(kRokuyouRangeLabel)) {
  AddControls({&Lbl_Reki,      &cmbReki,        &Lbl_Lang,     &CmbYoubi,       &Lbl_FirstYoubi,
               &CmbFirstYoubi, &LblSpan,        &Label2,       &txtSpanPrev,    &Label3,
               &txtSpanFore,   &Label4,         &Label5,       &CmbBorderStyle, &Label7,
               &CmbAppearance, &ChkMultiSel,    &LblSingleSel, &ChkUseMoveCmd,  &LblUseMoveCmd,
               &Label1,        &TxtDateDefFile, &frTip,        &Label6,         &ChkTipHolyDay,
               &Label9,        &ChkTipUserDate, &Label10,      &ChkTipTag,      &Label11,
               &ChkTipRokuyou, &Label12,        &ChkDispTag,   &Label8,         &txtDispTagLen,
               &lblDispTagLen, &ChkRokuyouRange, &LblRokuyouRange});
  // The frame's contents are members of the page like the rest; they are tied to the frame by its
  // name.
  for (PageControl* in_frame : std::initializer_list<PageControl*>{
           &Label6, &ChkTipHolyDay, &Label9, &ChkTipUserDate, &Label10, &ChkTipTag, &Label11,
           &ChkTipRokuyou, &Label12}) {
    in_frame->SetContainer(frTip.name());
  }
  TxtDateDefFile.SetToolTipText(std::string(kDateDefFileTip));

  auto mark_changed = [this] { MarkChanged(); };
  for (PageListControl* combo :
       {&cmbReki, &CmbYoubi, &CmbFirstYoubi, &CmbBorderStyle, &CmbAppearance}) {
    combo->OnClick(mark_changed);
  }
  for (PageCheckBox* check : {&ChkMultiSel, &ChkUseMoveCmd, &ChkTipHolyDay, &ChkTipUserDate,
                              &ChkTipTag, &ChkTipRokuyou, &ChkRokuyouRange}) {
    check->OnClick(mark_changed);
  }
  // ChkDispTag and txtDispTagLen are left out of the loops around them because their own handlers
  // do more; those handlers call MarkChanged themselves.
  ChkDispTag.OnClick([this] { DispTagClicked(); });
  for (PageTextBox* box : {&txtSpanPrev, &txtSpanFore, &TxtDateDefFile})
    box->OnChange(mark_changed);
  txtDispTagLen.OnChange([this] { TagLengthChanged(); });
  // These three boxes hold counts, so their key filter passes digits only. TxtDateDefFile takes a
  // path and gets no filter.
  for (PageTextBox* box : {&txtSpanPrev, &txtSpanFore, &txtDispTagLen}) {
    box->SetKeyFilter(KeyFilterAllowing(kDigits));
  }
}

// The names are passed as they stand to GetProperty and SetProperty, so they must be property
// names of the control. The pointers lead to members of this page and are valid only as long as it
// exists.
std::vector<std::pair<std::string_view, PageControl*>> VelkoroPp1::Bindings() {
  return {{"Reki", &cmbReki},
          {"Youbi", &CmbYoubi},
          {"FirstYoubi", &CmbFirstYoubi},
          {"SpanPrev", &txtSpanPrev},
          {"SpanFore", &txtSpanFore},
          {"CalBorderStyle", &CmbBorderStyle},
          {"CalAppearance", &CmbAppearance},
          {"MultiSel", &ChkMultiSel},
          {"UseMoveCmd", &ChkUseMoveCmd},
          {"DateDefFile", &TxtDateDefFile},
          {"TipRokuyou", &ChkTipRokuyou},
          {"TipHolyDay", &ChkTipHolyDay},
          {"TipUserDate", &ChkTipUserDate},
          {"TipTag", &ChkTipTag},
          {"DispTagLen", &txtDispTagLen},
          {"DispTag", &ChkDispTag},
          {"RokuyouRange", &ChkRokuyouRange}};
}

// A selected control whose value lies outside a combo box's entries stops the fill with the
// combo box's error.
void VelkoroPp1::SelectionChanged() {
  // Set before anything is filled: otherwise a click raised by filling ChkDispTag would replace
  // the tag length just read from the control with 5 or 0.
  m_Loading = true;
  // The entries must be there before the values are set, since a combo box refuses a value that is
  // not among them.
  ListComboEntries();
  const auto bindings = Bindings();
  for (int i = 0; i < site().Count(); ++i) {
    Velkoro& control = site().Item(i);
    for (const auto& [property, page_control] : bindings) {
      page_control->SetValue(control.GetProperty(property));
    }
    // DispTagClicked returns early during a fill, so the length box is shown or hidden here, once
    // the check box has its value.
    ShowTagLength(ChkDispTag.Checked() == PageCheckBox::kChecked);
  }
  m_Loading = false;
}

// Every property is written, edited or not; the span and length boxes go as text, which the
// control's properties store or convert.
void VelkoroPp1::ApplyChanges() {
  const auto bindings = Bindings();
  // Each selected control receives the same values, so properties that differed between them
  // before are alike afterwards.
  for (int i = 0; i < site().Count(); ++i) {
    Velkoro& control = site().Item(i);
    for (const auto& [property, page_control] : bindings) {
      control.SetProperty(property, page_control->Value());
    }
  }
}

void VelkoroPp1::ListComboEntries() {
  ListChoices(cmbReki, PropertyId::Reki, Numbered::kYes);
  ListChoices(CmbYoubi, PropertyId::Youbi, Numbered::kYes);
  ListChoices(CmbFirstYoubi, PropertyId::FirstYoubi, Numbered::kNo);
  ListChoices(CmbBorderStyle, PropertyId::CalBorderStyle, Numbered::kYes);
  ListChoices(CmbAppearance, PropertyId::CalAppearance, Numbered::kYes);
}

// Changes visibility only: a hidden length box keeps its text, and ApplyChanges still writes it as
// DispTagLen.
void VelkoroPp1::ShowTagLength(bool shown) {
  txtDispTagLen.SetVisible(shown);
  lblDispTagLen.SetVisible(shown);
}

// Filling sets the box from the control and shows the length the control has; only the
// designer's own click offers a length.
void VelkoroPp1::DispTagClicked() {
  // Called ahead of the m_Loading test, so it runs for clicks raised by a fill as well.
  MarkChanged();
  if (m_Loading) return;
  const bool shown = ChkDispTag.Checked() == PageCheckBox::kChecked;
  ShowTagLength(shown);
  // Ticking the box offers 5 and clearing it puts 0, so a length typed earlier is not kept: 8,
  // then off and on again, gives 5.
  txtDispTagLen.SetText(std::string(shown ? kOfferedTagLength : kNoTagLength));
}

// An emptied box is set to 0 at once, so that ApplyChanges has a number to write. If setting the
// text raises a further change, the box is no longer empty and the handler ends there.
void VelkoroPp1::TagLengthChanged() {
  MarkChanged();
  if (txtDispTagLen.Text().empty()) txtDispTagLen.SetText(std::string(kNoTagLength));
}

}  // namespace velkoro
