/*
 * Drives the holiday page VelkoroPp2 the way a designer would and compares the page, the selected
 * controls and the host afterwards. Designed() has to select a control first, then
 * SelectionChanged() fills the page from the selection, simulated clicks and typing edit the page,
 * and Apply() writes the result back to the selected controls. Two page flags tie the tests
 * together: Changed(), which tells whether there are edits to apply, and Loading(), during which
 * edits do not set it.
 */
#include "propertypages/holiday_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dates/annual_rules.h"
#include "propertypages/page_fixture.h"

namespace velkoro {
namespace {

using testing::PageTest;

class HolidayPageTest : public PageTest {
 protected:
  std::vector<PageControl*> Switched() {
    // ChkUseHolyDay is left out on purpose: it stays enabled when these six are switched off,
    // since it is the way to switch them on again. The pointers refer to members of page and hold
    // as long as the fixture does.
    return {&page.TxtHolyDay, &page.TxtHolyDayName, &page.CmdUpd,
            &page.CmdDel,     &page.LstHolyday,     &page.cmdReset};
  }

  VelkoroPp2 page{site};
};

TEST_F(HolidayPageTest, ANewControlShowsTheDefaultHolidaysSwitchedOn) {
  Designed();
  page.SelectionChanged();
  EXPECT_EQ(page.Caption(), "祝祭日");
  ASSERT_EQ(page.LstHolyday.ListCount(), 13);
  EXPECT_EQ(page.LstHolyday.List(0), "01/01:元旦");
  EXPECT_EQ(page.LstHolyday.List(12), "12/23:天皇誕生日");
  EXPECT_EQ(page.ChkUseHolyDay.Checked(), 1);
  for (PageControl* control : Switched()) EXPECT_TRUE(control->Enabled()) << control->name();
  // Filling the boxes and the check from the control must not count as an edit.
  EXPECT_FALSE(page.Changed());
}

TEST_F(HolidayPageTest, SwitchingHolidaysOffDisablesTheListAndItsEditing) {
  Velkoro& c = Designed();
  page.SelectionChanged();
  // The fill left the check at 1, so this one click takes it to 0.
  page.Click(page.ChkUseHolyDay);
  for (PageControl* control : Switched()) EXPECT_FALSE(control->Enabled()) << control->name();
  EXPECT_TRUE(page.ChkUseHolyDay.Enabled());
  EXPECT_TRUE(page.Changed());
  page.Type(page.TxtHolyDay, "1/5");  // a disabled box takes nothing
  EXPECT_EQ(page.TxtHolyDay.Text(), "");
  page.Apply();
  EXPECT_EQ(c.GetProperty("UseHolyDay"), Variant(int16_t{0}));
  // Switching holidays off writes 0 to the switch but leaves the stored list whole.
  EXPECT_EQ(c.GetProperty("HolyDay"), Variant(kDefaultHolidayList));

  // Filled again from the control, the page shows the switch off and the list disabled.
  page.SelectionChanged();
  EXPECT_EQ(page.ChkUseHolyDay.Checked(), 0);
  EXPECT_FALSE(page.LstHolyday.Enabled());
}

TEST_F(HolidayPageTest, WhileTheLawDecidesTheListIsDisabledWithALabelSayingSo) {
  Velkoro& c = Designed();
  page.SelectionChanged();
  EXPECT_FALSE(page.LblHolidayLaw.Visible());
  // This goes straight to the control behind the page, so the page is filled again to pick it up.
  c.SetProperty("HolidayLaw", int16_t{1});
  page.SelectionChanged();
  EXPECT_TRUE(page.LblHolidayLaw.Visible());
  EXPECT_NE(page.LblHolidayLaw.Caption().find("国民の祝日に関する法律"), std::string::npos);
  for (PageControl* control : Switched()) EXPECT_FALSE(control->Enabled()) << control->name();
  // UseHolyDay still turns every holiday off, by the law as by the list.
  EXPECT_TRUE(page.ChkUseHolyDay.Enabled());
  // Off and on again ends at 1, the state that would normally enable the list; the law has to keep
  // it disabled.
  page.Click(page.ChkUseHolyDay);
  page.Click(page.ChkUseHolyDay);
  EXPECT_FALSE(page.LstHolyday.Enabled());
  page.Apply();
  EXPECT_EQ(c.GetProperty("HolyDay"), Variant(kDefaultHolidayList));

  c.SetProperty("HolidayLaw", int16_t{0});
  page.SelectionChanged();
  EXPECT_FALSE(page.LblHolidayLaw.Visible());
  EXPECT_TRUE(page.LstHolyday.Enabled());
}

TEST_F(HolidayPageTest, ResetAsksThenRestoresTheDefaultList) {
  Velkoro& c = Designed();
  // A list of one line makes the outcome visible: it still has 1 line after No and 13 after Yes.
  c.SetProperty("HolyDay", "07/07:七夕");
  page.SelectionChanged();
  page.Enter(page.LstHolyday, int16_t{0});  // the boxes and the description show the line
  host.set_answer(MessageAnswer::kNo);
  page.Click(page.cmdReset);
  auto shown = NewMessages();
  // A fatal check, because shown[0] below needs an element to read.
  ASSERT_EQ(shown.size(), 1u);
  // The question ends with whatever the name box holds.
  EXPECT_EQ(shown[0].text, "祝祭日を規定の設定に戻します。七夕");
  EXPECT_EQ(shown[0].title, "祝祭日の設定");
  EXPECT_EQ(shown[0].buttons, MessageButtons::kYesNo);
  EXPECT_EQ(shown[0].icon, MessageIcon::kNone);
  EXPECT_EQ(page.LstHolyday.Items(), (std::vector<std::string>{"07/07:七夕"}));
  EXPECT_FALSE(page.Changed());
  EXPECT_FALSE(page.Loading());

  host.set_answer(MessageAnswer::kYes);
  page.Click(page.cmdReset);
  EXPECT_EQ(page.LstHolyday.ListCount(), 13);
  EXPECT_EQ(page.TxtHolyDay.Text(), "");
  EXPECT_EQ(page.TxtHolyDayName.Text(), "");
  EXPECT_EQ(page.LblHolyday.Caption(), "");
  EXPECT_TRUE(page.Changed());
  page.Apply();
  EXPECT_EQ(c.GetProperty("HolyDay"), Variant(kDefaultHolidayList));
}

TEST_F(HolidayPageTest, AfterAResetEditsDoNotMarkThePageUntilTheNextFill) {
  Velkoro& c = Designed();
  page.SelectionChanged();
  page.Click(page.cmdReset);
  // A confirmed reset leaves Loading() on, and Apply() does not end it; the next
  // SelectionChanged() does.
  EXPECT_TRUE(page.Loading());
  page.Apply();
  EXPECT_FALSE(page.Changed());

  // The date typed as 7/7 is stored as 07/07, and the new line goes after the 13 defaults rather
  // than into date order, which gives 14.
  page.Enter(page.TxtHolyDay, "7/7");
  page.Enter(page.TxtHolyDayName, "七夕");
  page.Click(page.CmdUpd);
  page.Click(page.ChkUseHolyDay);
  EXPECT_EQ(page.LstHolyday.ListCount(), 14);
  EXPECT_FALSE(page.Changed());
  // The edits are still there for an apply the dialog makes anyway.
  page.Apply();
  EXPECT_EQ(c.GetProperty("HolyDay"), Variant(std::string(kDefaultHolidayList) + ",07/07:七夕"));
  EXPECT_EQ(c.GetProperty("UseHolyDay"), Variant(int16_t{0}));

  page.SelectionChanged();
  EXPECT_FALSE(page.Loading());
  page.Click(page.ChkUseHolyDay);
  EXPECT_TRUE(page.Changed());
}

TEST_F(HolidayPageTest, TheLastSelectedControlsSwitchIsShownAndBothAreWritten) {
  Velkoro& first = Designed();
  // The two controls differ in both properties, so the page shows which one it read: the second,
  // with the switch at 1 and one holiday.
  first.SetProperty("UseHolyDay", int16_t{0});
  Velkoro& second = AlsoSelected();
  second.SetProperty("HolyDay", "05/05:こどもの日");
  page.SelectionChanged();
  EXPECT_EQ(page.ChkUseHolyDay.Checked(), 1);
  EXPECT_EQ(page.LstHolyday.Items(), (std::vector<std::string>{"05/05:こどもの日"}));
  // Nothing was edited, yet applying overwrites the first control's 0 and its default list with
  // what the page shows.
  page.Apply();
  for (Velkoro* c : {&first, &second}) {
    EXPECT_EQ(c->GetProperty("HolyDay"), Variant("05/05:こどもの日"));
    EXPECT_EQ(c->GetProperty("UseHolyDay"), Variant(int16_t{1}));
  }
}

}  // namespace
}  // namespace velkoro
