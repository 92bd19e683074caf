/*
 * Covers the list of disabled dates: adding, removing, clearing, looking up and indexing them, and
 * what this does to the text colour of the cells and to clicks. Tests load a control, change the
 * list through its methods, then find cells by day through the fixture helpers. A day of the page
 * shown is recoloured at once, and other pages take their colours from the list when they are
 * painted. Disabling blocks clicks but neither deselects a day nor stops AddOnDate and
 * RemoveOnDate.
 */
#include <gtest/gtest.h>

#include "state/date_state_fixture.h"
#include "support/bag_key.h"
#include "support/expect_raises.h"

namespace velkoro {
namespace {

using namespace test;  // NOLINT: the fixture's constants and helpers

using DisabledDatesTest = DateStateTest;

TEST_F(DisabledDatesTest, ADisabledDayOfThePageShownTakesTheDisabledColourAtOnce) {
  Velkoro& c = Loaded();
  // 15:00 on the 14th is stored as the whole day, so the lookup finds the day at midnight but not
  // the time that was passed in.
  c.AddDisableDate(At(May(14), 15));
  EXPECT_EQ(Fore(14), kDisabledColor);
  EXPECT_EQ(std::pair(grid().Row(), grid().Col()), CellOf(14));
  EXPECT_TRUE(c.DisableExists(May(14)));
  EXPECT_FALSE(c.DisableExists(At(May(14), 15)));  // only the whole day is a key
  RepaintByMoving();
  EXPECT_EQ(Fore(14), kDisabledColor);
}

TEST_F(DisabledDatesTest, ADayOfAnotherPageIsPaintedWhenItsPageIsShown) {
  Velkoro& c = Loaded();
  std::vector<int32_t> before;
  for (int i = 0; i < GridModel::kCellCount; ++i)
    before.push_back(grid().CellForeColorAt(i / 7, i % 7));
  c.AddDisableDate(ToSerial(DateKey(std::chrono::year{2024} / 6 / 12)));
  int i = 0;
  for (int32_t color : before) {
    EXPECT_EQ(grid().CellForeColorAt(i / 7, i % 7), color) << "cell " << i;
    ++i;
  }
  c.MoveNextCal();
  EXPECT_EQ(Fore(12), kDisabledColor);
}

TEST_F(DisabledDatesTest, FailuresNameTheDayAndLeaveTheListAlone) {
  Velkoro& c = Loaded();
  const double far = At(ToSerial(DateKey(std::chrono::year{2040} / 1 / 1)), 12);
  // The lookup names the time of day in its message because it takes the date as passed, whereas
  // the messages of adding and removing below name the whole day.
  EXPECT_RAISES(c.DisableExists(far), ErrorCode::kNotInPages,
                kMsgNotInPages + "( 2040/01/01 12:00:00 )");  // even with nothing disabled
  c.AddDisableDate(May(14));
  struct Case {
    std::function<void()> call;
    ErrorCode code;
    std::string description;
  };
  for (const Case& k : {
           Case{[&] { c.AddDisableDate(far); }, ErrorCode::kNotInPages,
                kMsgNotInPages + "( 2040/01/01 )"},
           Case{[&] { c.AddDisableDate(At(May(14), 8)); }, ErrorCode::kAlreadyInList,
                kMsgAlreadyInList + "( 2024/05/14 )"},
           Case{[&] { c.RemoveDisableDate(At(May(15), 8)); }, ErrorCode::kNotInList,
                kMsgNotInList + "( 2024/05/15 )"},
           Case{[&] { c.DisableDays(1); }, ErrorCode::kBadArgumentValue,
                kMsgBadValue + "\r\n(ﾌﾟﾛﾊﾟﾃｨ：' DisableDays' , 値：1 )"},
           Case{[&] { c.DisableDays(-1); }, ErrorCode::kBadArgumentValue,
                kMsgBadValue + "\r\n(ﾌﾟﾛﾊﾟﾃｨ：' DisableDays' , 値：-1 )"},
       }) {
    EXPECT_RAISES(k.call(), k.code, k.description);
    EXPECT_EQ(ErrNum(), static_cast<int16_t>(k.code));
    // The 14th stays the one entry through all failures, which also makes 1 the first index past
    // the end of the list.
    EXPECT_EQ(c.DisableDaysCount(), 1);
  }
}

TEST_F(DisabledDatesTest, DisableDaysListsInTheOrderOfAdding) {
  Velkoro& c = Loaded();
  for (int day : {20, 3, 14}) c.AddDisableDate(May(day));
  c.RemoveDisableDate(May(3));
  EXPECT_EQ(c.DisableDaysCount(), 2);
  EXPECT_EQ(c.DisableDays(0)->DisableDate(), May(20));
  EXPECT_EQ(c.DisableDays(1)->DisableDate(), May(14));
  EXPECT_EQ(ErrNum(), 0);
}

TEST_F(DisabledDatesTest, ClicksIgnoreADisabledDayWhichTheMethodsStillSelect) {
  Velkoro& c = Loaded();
  Click(14);
  c.AddDisableDate(May(14));
  events.clear();
  Click(14);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(CurOnDate(), May(14));  // disabling left it selected
  EXPECT_EQ(Back(14), kOnDateColor);
  c.RemoveOnDate(May(14));
  EXPECT_EQ(c.OnDaysCount(), 0);
  // The 14th is now unselected, so this click would select it if the disabled list did not stop
  // it.
  Click(14);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(c.OnDaysCount(), 0);
  c.AddOnDate(May(14));
  EXPECT_TRUE(c.OnExists(May(14)));
  EXPECT_EQ(Fore(14), kDisabledColor);
}

// May 2024: Fri 3 憲法記念日, Sat 4 みどりの日, Mon 6 振替休日, Sat 11, Sun 12, Tue 14, and a
// user date on Saturday the 18th. Both week layouts, so the weekday comes from the column's
// weekday and not from the column number.
TEST_F(DisabledDatesTest, ReEnablingGivesBackTheColourByPrecedence) {
  host.bag().Set(BagKey("UserDate"), Variant("05/18:記念日"));
  struct Case {
    int day;
    int32_t color;
  };
  for (int16_t first_youbi : {int16_t{0}, int16_t{1}}) {
    host.bag().Set(BagKey("FirstYoubi"), first_youbi);
    Velkoro& c = Loaded();
    // The 18th and the 4th are both Saturdays: the user date colour wins on the 18th and the
    // holiday colour on the 4th, while the plain 11th gets the Saturday colour.
    for (const Case& k : {Case{18, kUserDateColor}, Case{3, kSundayColor}, Case{4, kSundayColor},
                          Case{6, kSundayColor}, Case{11, kSaturdayColor}, Case{12, kSundayColor},
                          Case{14, kWeekdayColor}}) {
      c.AddDisableDate(May(k.day));
      ASSERT_EQ(Fore(k.day), kDisabledColor);
      c.RemoveDisableDate(At(May(k.day), 6));
      EXPECT_EQ(Fore(k.day), k.color) << "day " << k.day << ", FirstYoubi " << first_youbi;
      EXPECT_EQ(std::pair(grid().Row(), grid().Col()), CellOf(k.day));
    }
  }
}

TEST_F(DisabledDatesTest, ClearDisableDaysRepaintsAndLetsClicksThrough) {
  Velkoro& c = Loaded();
  for (int day : {11, 14}) c.AddDisableDate(May(day));
  c.AddDisableDate(ToSerial(DateKey(std::chrono::year{2024} / 6 / 12)));
  // Leaves an error behind, so that the zero read after ClearDisableDays shows that clearing the
  // list also resets the error state.
  EXPECT_RAISES(c.RemoveDisableDate(May(1)), ErrorCode::kNotInList,
                kMsgNotInList + "( 2024/05/01 )");
  c.ClearDisableDays();
  EXPECT_EQ(ErrNum(), 0);
  EXPECT_EQ(c.DisableDaysCount(), 0);
  EXPECT_EQ(Fore(11), kSaturdayColor);
  EXPECT_EQ(Fore(14), kWeekdayColor);
  Click(14);
  EXPECT_EQ(CurOnDate(), May(14));
  // 12 June was disabled while May was on the page, so its weekday colour shows that entries of
  // other pages were cleared too.
  c.MoveNextCal();
  EXPECT_EQ(Fore(12), kWeekdayColor);
}

}  // namespace
}  // namespace velkoro
