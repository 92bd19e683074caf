// How selection, disabled dates, own colours and tags meet on one day.

#include <gtest/gtest.h>

#include "state/date_state_fixture.h"
#include "support/bag_key.h"

namespace velkoro {
namespace {

using test::DateStateTest;
using test::May;
using namespace velkoro::test;

// Adds nothing to DateStateTest; the subclass exists because TEST_F takes its suite name from the
// fixture class, so these tests are reported under a suite of their own.
class StateInterplayTest : public DateStateTest {};

TEST_F(StateInterplayTest, ASelectedDateKeepsItsSelectionColourOverItsOwnBackColour) {
  Velkoro& c = MultiSel();
  c.AddOnDate(May(7));
  c.SetDBColor(May(7), kGreen);
  EXPECT_EQ(Back(7), kOnDateColor);  // stored, not shown while selected
  // The colour is checked again after RepaintByMoving, so it has to hold there as well as straight
  // after SetDBColor.
  RepaintByMoving();
  EXPECT_EQ(Back(7), kOnDateColor);
  c.RemoveOnDate(May(7));
  EXPECT_EQ(Back(7), kGreen);  // deselected: the own colour shows
  c.AddOnDate(May(8));
  c.SetDBColor(May(8), kGreen);
  c.ReSetDBColor(May(8));
  EXPECT_EQ(Back(8), kOnDateColor);  // a selected date is left alone
}

// A colour keyed with a time of day still belongs to its day when the cell is painted: the
// selection colour stays, and resetting it brings back the day's own colour.
TEST_F(StateInterplayTest, AnOwnBackColourWithATimeOfDayIsPaintedByItsWholeDay) {
  Velkoro& c = MultiSel();
  const double nine = At(May(9), 9);
  c.AddOnDate(May(9));
  c.SetDBColor(nine, kGreen);
  EXPECT_EQ(Back(9), kOnDateColor);
  c.ReSetDBColor(nine);
  EXPECT_EQ(Back(9), kOnDateColor);

  const int32_t kRed = 255;
  c.SetDBColor(May(10), kGreen);
  c.SetDBColor(At(May(10), 9), kRed);
  EXPECT_EQ(Back(10), kRed);
  c.ReSetDBColor(At(May(10), 9));
  EXPECT_EQ(Back(10), kGreen);
}

TEST_F(StateInterplayTest, SingleSelectionGivesTheDroppedDateItsOwnBackColourBack) {
  Velkoro& c = Loaded();
  c.SetDBColor(May(7), kGreen);
  Click(7);
  EXPECT_EQ(Back(7), kOnDateColor);
  // With single selection this click selects the 9th and drops the 7th, so the colour stored for
  // the 7th has to come back without another SetDBColor.
  Click(9);
  EXPECT_EQ(Back(7), kGreen);
  EXPECT_EQ(Back(9), kOnDateColor);
  EXPECT_EQ(c.OnDaysCount(), 1);
}

TEST_F(StateInterplayTest, AnOwnForeColourBeatsTheDisabledColourBothWays) {
  Velkoro& c = Loaded();
  c.SetDFColor(May(7), kGreen);
  c.AddDisableDate(May(7));
  EXPECT_EQ(Fore(7), kGreen);
  c.RemoveDisableDate(May(7));
  EXPECT_EQ(Fore(7), kGreen);

  // The 7th got its own colour before it was disabled; the 8th takes the two steps in the other
  // order, so neither the later call nor the earlier one may decide the result.
  c.AddDisableDate(May(8));
  c.SetDFColor(May(8), kGreen);
  EXPECT_EQ(Fore(8), kGreen);
  // The date is still disabled here, so dropping its own colour must fall back to the disabled
  // colour and not to that of an ordinary day.
  c.ReSetDFColor(May(8));
  EXPECT_EQ(Fore(8), kDisabledColor);
  RepaintByMoving();
  EXPECT_EQ(Fore(8), kDisabledColor);
}

TEST_F(StateInterplayTest, ATagRegisteredByTheBeforeEventReachesTheAfterEvent) {
  Velkoro& c = Loaded();
  // The handler has to be in place before Click, since it registers the tag while the first event
  // is being raised. That event still shows an empty tag field; the second one shows the new tag.
  on_event = [&](EventId id, std::vector<Variant>&) {
    if (id == EventId::kBeforeOnDate) c.RegDateTag(May(7), Variant("会議"));
  };
  Click(7);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_TRUE(events[0].starts_with("BeforeOnDate(2024/05/07,,False,")) << events[0];
  EXPECT_TRUE(events[1].starts_with("AfterOnDate(2024/05/07,会議,False,")) << events[1];
  EXPECT_EQ(c.DateInfo(May(7))->Tag(), Variant("会議"));
  EXPECT_TRUE(c.DateInfo(May(7))->blnOnDate());
}

TEST_F(StateInterplayTest, DateInfoSeesTheSelectionAndTheDisabledState) {
  Velkoro& c = Loaded();
  c.AddOnDate(May(6));
  c.AddDisableDate(May(6));
  auto info = c.DateInfo(May(6));  // 振替休日 after こどもの日 on a Sunday
  EXPECT_TRUE(info->blnOnDate());
  EXPECT_TRUE(info->blnDisableDate());
  EXPECT_TRUE(info->blnHolyDay());
  EXPECT_TRUE(info->blnFurikae());
  EXPECT_EQ(info->TagHolyDay(), Variant("振替休日"));
  // The 6th was selected before it was disabled, and it stays selected: the count below is still
  // 1.
  Click(6);  // disabled: the click changes nothing
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(c.OnDaysCount(), 1);
}

TEST_F(StateInterplayTest, AControlSavedBeforeItWasLoadedSelectsInTheDefaultColour) {
  // The empty value has to be in the bag before Loaded() so that loading meets it.
  host.bag().Set(BagKey("BColorOnDate"), Variant());  // what a never-loaded control saves
  Velkoro& c = Loaded();
  EXPECT_EQ(c.GetProperty("BColorOnDate"), Variant(kOnDateColor));
  Click(7);
  EXPECT_EQ(Back(7), kOnDateColor);
  EXPECT_TRUE(events.back().ends_with(",-2147483633)")) << events.back();
  c.AddOnDate(May(8));
  EXPECT_EQ(Back(8), kOnDateColor);
}

TEST_F(StateInterplayTest, AClickWithARefusedSelectionColourStillReports9010) {
  Velkoro& c = Loaded();
  // The setter throws, yet the value stays in force: the click below fails with this same number
  // in its message.
  EXPECT_THROW(c.SetProperty("BColorOnDate", kNotAColor), AutomationError);
  EXPECT_RAISES(Click(7), ErrorCode::kBadArgumentValue,
                kMsgBadValue + "プロパティ: 'BColorOnDate/DBColor' , 値：" +
                    std::to_string(kNotAColor) + " )");
  EXPECT_EQ(c.CalError()->Num(), 9010);
  EXPECT_EQ(c.OnDaysCount(), 1);  // the selection change stands
}

}  // namespace
}  // namespace velkoro
